// The show's settings in the show header, apart from the console's own.
#pragma once

namespace kelvo {
struct ShowHeader;
}

// The show's settings back to their defaults; the console's own (the output
// protocols, the network DMX port numbers and the link roles) stay as they
// are, as they do through a whole show load.
void ResetShowSettings(kelvo::ShowHeader& header);
