// The settings file that stands in for the registry: an INI file at
// $XDG_CONFIG_HOME/kelvo/kelvo.conf, read and written by both programs.
// An environment variable of the same name as a setting overrides it.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// Keys are plain names (KELVO_ROOT) for the lines before any [section], or
// "section/name" for a line in a section. Values are one line of text;
// spaces around keys and values are not kept. The file holds the users'
// code hashes, so it is written for its owner alone (0600, folder 0700).
class Settings {
 public:
  // The file named by XDG_CONFIG_HOME (else ~/.config) at first use.
  static Settings& Instance();

  explicit Settings(std::filesystem::path file);

  // The environment variable `key` when set, else the file's value, else
  // `default_value`. The file is read again when another program changed it.
  std::string Get(std::string_view key, std::string_view default_value = {});
  // As Get, but tells a setting that is absent (nullopt) from one that is
  // present and empty.
  std::optional<std::string> Find(std::string_view key);
  // What the file says, whatever the environment says.
  std::optional<std::string> FindInFile(std::string_view key);
  // Stores the value and rewrites the file at once (atomically), keeping the
  // file's other lines and comments. False when the key or value cannot be
  // stored (empty key, '=', '[' or a line break in either) or the write failed.
  bool Set(std::string_view key, std::string_view value);

  const std::filesystem::path& File() const { return file_; }
  // Points the settings at the file the environment names now (for tests
  // that change XDG_CONFIG_HOME).
  void Reload();

 private:
  struct Stamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::time_t mtime = 0;
    long mtime_ns = 0;
    unsigned long inode = 0;
    bool operator==(const Stamp&) const = default;
  };
  Stamp ReadStamp() const;
  void RefreshLocked();
  bool FindLocked(std::string_view key, std::string* value) const;

  std::mutex m_;
  std::filesystem::path file_;
  std::vector<std::string> lines_;
  Stamp stamp_;
  bool loaded_ = false;
};

// The default file: $XDG_CONFIG_HOME/kelvo/kelvo.conf.
std::filesystem::path DefaultSettingsFile();

// Folders that the settings name.
// $XDG_DATA_HOME/kelvo (~/.local/share/kelvo): the root when none is set.
std::filesystem::path DefaultRootFolder();
// KELVO_ROOT, else $XDG_DATA_HOME/kelvo (~/.local/share/kelvo), which is
// created when it does not exist yet.
std::filesystem::path RootFolder();
// KELVO_MEDIUM, else <root>/floppy.
std::filesystem::path MediumFolder();
// KELVO_LINK_DIR, else $XDG_RUNTIME_DIR/kelvo, else /tmp/kelvo-<uid>.
std::filesystem::path LinkFolder();

// Serial devices: KELVO_SERIAL_PANEL (the front panel) and KELVO_SERIAL_UNIT
// (the sound-to-light and MIDI unit); empty (the port stays off) unless set.
std::string SerialPanelDevice();
std::string SerialUnitDevice();

// A UDP port setting (1..65535); the default when it is absent or not a port.
std::uint16_t PortSetting(std::string_view key, std::uint16_t default_port);
// True when the setting is "1".
bool FlagSetting(std::string_view key);

}  // namespace kelvo
