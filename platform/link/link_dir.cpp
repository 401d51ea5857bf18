/*
 * Creates or checks the folder that holds the link sockets and builds one window's socket path in
 * it. The path is made only from the folder and two names that cannot leave it. The path is also
 * kept short enough for a Unix socket address.
 */
#include "platform/link/link_dir.h"

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kelvo::link {

static bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

bool PrepareLinkDir(const std::string& dir, std::string* error) {
  if (dir.empty()) return Fail(error, "no link folder");
  // An existing folder (EEXIST) falls through to the checks below, which decide whether it can be
  // used; the mode 0700 applies only when mkdir creates it.
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return Fail(error, "cannot create link folder " + dir + ": " + std::strerror(errno));
  struct stat st {};
  // lstat does not follow a symlink, so a symlink at dir is caught below instead of its target
  // being checked.
  if (lstat(dir.c_str(), &st) != 0)
    return Fail(error, "cannot read link folder " + dir + ": " + std::strerror(errno));
  if (S_ISLNK(st.st_mode)) return Fail(error, "link folder " + dir + " is a symlink");
  if (!S_ISDIR(st.st_mode)) return Fail(error, "link folder " + dir + " is not a folder");
  if (st.st_uid != getuid()) return Fail(error, "link folder " + dir + " belongs to another user");
  return true;
}

static bool SafeName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string LinkSocketPath(const std::string& dir, std::string_view windowClass,
                           std::string_view caption) {
  if (!SafeName(windowClass) || !SafeName(caption)) return {};
  std::string path = dir + "/" + std::string(windowClass) + "." + std::string(caption) + ".sock";
  // sun_path must also hold the terminating NUL, so a path of sizeof(sun_path) - 1 characters is
  // the longest accepted.
  if (path.size() >= sizeof(sockaddr_un::sun_path)) return {};
  return path;
}

}  // namespace kelvo::link
