// The link's socket folder (named by LinkFolder() of the settings) and how a
// window's socket in it is named.
#pragma once

#include <string>
#include <string_view>

namespace kelvo::link {

// Creates the folder with mode 0700 when it is missing. Refuses a folder that
// is a symlink, not a directory, or owned by another user: anyone who can put
// sockets there could pose as the console.
bool PrepareLinkDir(const std::string& dir, std::string* error);

// "<dir>/<class>.<caption>.sock"; empty when a name could leave the folder or
// the path does not fit a socket address.
std::string LinkSocketPath(const std::string& dir, std::string_view windowClass,
                           std::string_view caption);

}  // namespace kelvo::link
