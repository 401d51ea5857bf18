// The entry of every test program. Each program runs in a world of its own: the
// caller's KELVO_* settings are dropped and the XDG folders point into a fresh
// temporary folder, so a user's kelvo.conf, root folder or link sockets never
// reach a test and a test never writes into them. Tests set what they need.
// Whatever a test sends over the network goes to this host unless the test
// names another target: nothing a test runs in its own process broadcasts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

extern char** environ;

namespace {

bool Starts(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// KELVO_BIN_DIR tells the tests where the programs under test are, and
// KELVO_TEST_* is what a test hands a child run of its own program.
bool TestOwn(const std::string& name) {
  return name == "KELVO_BIN_DIR" || Starts(name, "KELVO_TEST_");
}

void DropCallerSettings() {
  std::vector<std::string> names;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if ((Starts(name, "KELVO_") && !TestOwn(name)) || Starts(name, "XDG_"))
      names.push_back(name);
  }
  for (const auto& name : names) unsetenv(name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  DropCallerSettings();
  char pattern[] = "/tmp/kelvo-test-XXXXXX";
  const char* world = mkdtemp(pattern);
  if (world == nullptr) return 2;
  const std::filesystem::path base = world;
  for (const auto& [name, folder] : {std::pair{"XDG_CONFIG_HOME", "config"},
                                     std::pair{"XDG_DATA_HOME", "data"},
                                     std::pair{"XDG_RUNTIME_DIR", "run"}}) {
    std::filesystem::create_directories(base / folder);
    setenv(name, (base / folder).c_str(), 1);
  }
  setenv("KELVO_NET_TARGET", "127.0.0.1", 1);
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(base, ignored);
  return result;
}
