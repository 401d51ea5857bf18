#include "platform/settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/paths.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view s) {
  const auto not_space = [](char c) { return c != ' ' && c != '\t' && c != '\r'; };
  while (!s.empty() && !not_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && !not_space(s.back())) s.remove_suffix(1);
  return s;
}

// An environment variable that is set and not empty.
const char* EnvValue(std::string_view name) {
  const char* v = std::getenv(std::string(name).c_str());
  return (v != nullptr && *v != '\0') ? v : nullptr;
}

// An XDG base folder: the variable when it holds an absolute path, else
// the fallback below the home folder.
fs::path XdgFolder(const char* var, const char* home_relative) {
  if (const char* v = EnvValue(var); v != nullptr && v[0] == '/') return v;
  const char* home = EnvValue("HOME");
  if (home == nullptr) {
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
      home = pw->pw_dir;
    }
  }
  return fs::path(home != nullptr ? home : "/") / home_relative;
}

// Section and name of a key ("a/b" is name b in section a).
void SplitKey(std::string_view key, std::string_view* section, std::string_view* name) {
  const auto slash = key.rfind('/');
  if (slash == std::string_view::npos) {
    *section = {};
    *name = key;
  } else {
    *section = key.substr(0, slash);
    *name = key.substr(slash + 1);
  }
}

// The section a header line opens, or false when the line is not a header.
bool SectionOf(std::string_view line, std::string_view* section) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
  *section = Trim(line.substr(1, line.size() - 2));
  return true;
}

// Name and value of a "name = value" line; false for blanks and comments.
bool EntryOf(std::string_view line, std::string_view* name, std::string_view* value) {
  line = Trim(line);
  if (line.empty() || line.front() == ';' || line.front() == '#') return false;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  *name = Trim(line.substr(0, eq));
  *value = Trim(line.substr(eq + 1));
  return true;
}

bool Storable(std::string_view s) {
  return s.find_first_of("\r\n") == std::string_view::npos &&
         s.find('\0') == std::string_view::npos;
}

// Holds an exclusive lock on the settings folder, so that the console and
// the panel never rewrite the file at the same time and lose a change.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

// The settings' own folder is made for its owner alone; the folders above it
// are ordinary ones. A folder that exists already is left as it is.
void CreatePrivateFolder(const fs::path& folder) {
  std::error_code ec;
  if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
  ::mkdir(folder.c_str(), 0700);
}

}  // namespace

fs::path DefaultSettingsFile() {
  return XdgFolder("XDG_CONFIG_HOME", ".config") / "kelvo" / "kelvo.conf";
}

Settings& Settings::Instance() {
  static Settings instance(DefaultSettingsFile());
  return instance;
}

Settings::Settings(fs::path file) : file_(std::move(file)) {}

void Settings::Reload() {
  std::lock_guard lock(m_);
  file_ = DefaultSettingsFile();
  loaded_ = false;
}

Settings::Stamp Settings::ReadStamp() const {
  Stamp s;
  struct stat st {};
  if (::stat(file_.c_str(), &st) != 0) return s;
  s.exists = true;
  s.size = static_cast<std::uintmax_t>(st.st_size);
  s.mtime = st.st_mtim.tv_sec;
  s.mtime_ns = st.st_mtim.tv_nsec;
  s.inode = static_cast<unsigned long>(st.st_ino);
  return s;
}

void Settings::RefreshLocked() {
  const Stamp now = ReadStamp();
  if (loaded_ && now == stamp_) return;
  lines_.clear();
  std::ifstream in(file_, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
  }
  stamp_ = now;
  loaded_ = true;
}

bool Settings::FindLocked(std::string_view key, std::string* value) const {
  std::string_view want_section, want_name;
  SplitKey(key, &want_section, &want_name);
  std::string_view section;
  bool found = false;
  for (const auto& line : lines_) {
    std::string_view name, v;
    if (SectionOf(line, &section)) continue;
    // A later line of the same name wins, as it does when the file is rewritten.
    if (section == want_section && EntryOf(line, &name, &v) && name == want_name) {
      *value = std::string(v);
      found = true;
    }
  }
  return found;
}

std::string Settings::Get(std::string_view key, std::string_view default_value) {
  return Find(key).value_or(std::string(default_value));
}

std::optional<std::string> Settings::Find(std::string_view key) {
  if (key.find('/') == std::string_view::npos) {
    if (const char* env = EnvValue(key)) return env;
  }
  return FindInFile(key);
}

std::optional<std::string> Settings::FindInFile(std::string_view key) {
  std::lock_guard lock(m_);
  RefreshLocked();
  std::string value;
  if (FindLocked(key, &value)) return value;
  return std::nullopt;
}

bool Settings::Set(std::string_view key, std::string_view value) {
  std::string_view want_section, want_name;
  SplitKey(key, &want_section, &want_name);
  value = Trim(value);
  if (want_name.empty() || !Storable(key) || !Storable(value) ||
      key.find_first_of("=[]") != std::string_view::npos || Trim(want_name) != want_name) {
    return false;
  }
  const std::string entry = std::string(want_name) + "=" + std::string(value);

  std::lock_guard lock(m_);
  CreatePrivateFolder(file_.parent_path());
  FolderLock folder_lock(file_.parent_path());
  // Read the file in full (not trusting the stamp, whose times may be too
  // coarse to tell two quick writes apart) to keep what another program wrote.
  loaded_ = false;
  RefreshLocked();
  std::vector<std::string> lines = lines_;
  std::string_view section;
  bool in_section = want_section.empty();
  bool section_seen = want_section.empty();
  std::size_t insert_at = std::string::npos;  // after the section's last entry
  std::size_t last_match = std::string::npos;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view name, v;
    if (SectionOf(lines[i], &section)) {
      in_section = section == want_section;
      if (in_section) {
        section_seen = true;
        insert_at = i + 1;
      }
      continue;
    }
    if (!in_section) continue;
    if (EntryOf(lines[i], &name, &v)) {
      insert_at = i + 1;
      if (name == want_name) last_match = i;
    }
  }
  if (last_match != std::string::npos) {
    lines[last_match] = entry;
  } else if (!section_seen) {
    if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
    lines.push_back("[" + std::string(want_section) + "]");
    lines.push_back(entry);
  } else {
    if (insert_at == std::string::npos) insert_at = 0;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry);
  }

  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += '\n';
  }
  if (!WriteFileAtomic(file_, text.data(), text.size(), 0600)) return false;
  lines_ = std::move(lines);
  stamp_ = ReadStamp();
  return true;
}

fs::path DefaultRootFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share") / "kelvo"; }

fs::path RootFolder() {
  const std::string configured = Settings::Instance().Get("KELVO_ROOT");
  if (!configured.empty()) return configured;
  fs::path root = DefaultRootFolder();
  std::error_code ec;
  fs::create_directories(root, ec);
  return root;
}

fs::path MediumFolder() {
  const std::string configured = Settings::Instance().Get("KELVO_MEDIUM");
  if (!configured.empty()) return configured;
  return RootFolder() / "floppy";
}

fs::path LinkFolder() {
  const std::string configured = Settings::Instance().Get("KELVO_LINK_DIR");
  if (!configured.empty()) return configured;
  if (const char* run = EnvValue("XDG_RUNTIME_DIR"); run != nullptr && run[0] == '/') {
    return fs::path(run) / "kelvo";
  }
  return fs::path("/tmp") / ("kelvo-" + std::to_string(getuid()));
}

std::string SerialPanelDevice() {
  return Settings::Instance().Get("KELVO_SERIAL_PANEL");
}

std::string SerialUnitDevice() {
  return Settings::Instance().Get("KELVO_SERIAL_UNIT");
}

}  // namespace kelvo

namespace kelvo {

std::uint16_t PortSetting(std::string_view key, std::uint16_t default_port) {
  const std::string text = Settings::Instance().Get(key);
  if (text.empty() || text.size() > 5) return default_port;
  std::uint32_t port = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return default_port;
    port = port * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return port >= 1 && port <= 65535 ? static_cast<std::uint16_t>(port) : default_port;
}

bool FlagSetting(std::string_view key) { return Settings::Instance().Get(key) == "1"; }

}  // namespace kelvo
