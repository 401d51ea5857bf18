// Where the link's sockets live and how a window's socket is named.
#pragma once

#include <string>
#include <string_view>

namespace kelvo::link {

// `configured` (the KELVO_LINK_DIR setting, already overridden by the
// environment) when not empty, else $XDG_RUNTIME_DIR/kelvo, else /tmp/kelvo-<uid>.
std::string ResolveLinkDir(std::string_view configured);

// The folder from the environment alone (KELVO_LINK_DIR, then the defaults).
std::string DefaultLinkDir();

// Creates the folder with mode 0700 when it is missing. Refuses a folder that
// is a symlink, not a directory, or owned by another user: anyone who can put
// sockets there could pose as the console.
bool PrepareLinkDir(const std::string& dir, std::string* error);

// "<dir>/<class>.<caption>.sock"; empty when a name could leave the folder or
// the path does not fit a socket address.
std::string LinkSocketPath(const std::string& dir, std::string_view windowClass,
                           std::string_view caption);

}  // namespace kelvo::link
