// Starts the real KelvoPanel beside a fake console and ends it with a
// signal, as a desktop session or a script would.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/link/link_transport.h"
#include "platform/link/panel_link.h"
#include "tests/e2e/panel_console.h"

extern char** environ;

namespace {

using namespace kelvo::link;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

fs::path ProgramDir() {
  if (const char* bin = std::getenv("KELVO_BIN_DIR")) return bin;
  return KELVO_BIN_DIR_DEFAULT;
}

// The console's "System" window: answers the attach from inside the send (or
// refuses it, as a console with another panel does) and remembers what came.
class FakeConsole {
 public:
  explicit FakeConsole(const fs::path& linkDir, bool refuse = false) {
    std::string error;
    server_ = LinkServer::Open(
        linkDir.string(), "System", "System", queue_,
        [this, refuse](const LinkMessage& m) {
          RemoteWindow lcd;
          {
            std::lock_guard lock(m_);
            messages_.push_back(m.message);
            if (m.message == panel_msg::AttachPanel)
              lcd = RemoteWindow{m.from, static_cast<std::uint32_t>(m.wparam)};
          }
          cv_.notify_all();
          if (lcd && refuse) return kAttachRefused;
          if (lcd) lcd.Send(panel_msg::Attached, 0, 0);
          return std::int64_t{0};
        },
        LinkTimeouts{5000ms, 15000ms}, &error);
    EXPECT_TRUE(server_) << error;
    loop_ = std::thread([this] { queue_.Run(); });
  }
  ~FakeConsole() {
    if (server_) server_->Close();
    queue_.Quit(0);
    loop_.join();
  }
  bool WaitFor(std::uint32_t message, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, timeout, [&] { return Count(message) > 0; });
  }
  std::size_t Seen(std::uint32_t message) {
    std::lock_guard lock(m_);
    return Count(message);
  }

 private:
  std::size_t Count(std::uint32_t message) const {
    return static_cast<std::size_t>(std::count(messages_.begin(), messages_.end(), message));
  }
  LinkThreadQueue queue_;
  std::unique_ptr<LinkServer> server_;
  std::thread loop_;
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::uint32_t> messages_;
};

class PanelQuitTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() /
            ("kelvo-panel-e2e-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
    fs::create_directories(base_ / "panel");
    fs::create_directories(base_ / "link");
    fs::permissions(base_ / "link", fs::perms::owner_all);
    // The panel's folder is its program's folder: a copy keeps the build's own clean.
    for (const auto& entry : fs::directory_iterator(ProgramDir())) {
      const std::string name = entry.path().filename().string();
      if (name == "KelvoPanel" || name.rfind("librotaxa.so", 0) == 0)
        fs::copy(entry.path(), base_ / "panel" / name, fs::copy_options::copy_symlinks);
    }
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(base_);
  }

  bool Start() {
    const std::string program = (base_ / "panel" / "KelvoPanel").string();
    std::vector<std::string> text;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("KELVO_", 0) != 0 && v.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
          v.rfind("XDG_DATA_HOME=", 0) != 0 && v.rfind("ASAN_OPTIONS=", 0) != 0)
        text.push_back(v);
    }
    text.push_back("KELVO_LINK_DIR=" + (base_ / "link").string());
    text.push_back("XDG_CONFIG_HOME=" + (base_ / "config").string());
    text.push_back("XDG_DATA_HOME=" + (base_ / "data").string());
    text.push_back("QT_QPA_PLATFORM=offscreen");
    text.push_back("ASAN_OPTIONS=detect_leaks=0");  // the window system's libraries keep caches
    std::vector<char*> env;
    for (auto& s : text) env.push_back(s.data());
    env.push_back(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};
    return posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, env.data()) == 0;
  }

  int WaitExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }

  // Sends the test's signal; the exit code, or -1 when the panel did not
  // end in time or ended by a signal.
  int SignalAndWait() {
    kill(pid_, GetParam());
    const int status = WaitExit(flow::kDeadline);
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path base_;
  pid_t pid_ = -1;
};

TEST_P(PanelQuitTest, SignalQuitsLikeTheCloseButtonAnsweredYes) {
  FakeConsole console(base_ / "link");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(console.WaitFor(panel_msg::AttachPanel, flow::kDeadline));
  EXPECT_EQ(SignalAndWait(), 0);
  EXPECT_EQ(console.Seen(wm::Close), 1u);

  // The fader file is kept beside the settings file, never in the program's folder.
  EXPECT_FALSE(fs::exists(base_ / "panel" / "Kelvo.ini"));
  std::ifstream ini(base_ / "config" / "kelvo" / "Kelvo.ini", std::ios::binary);
  std::stringstream text;
  text << ini.rdbuf();
  const std::string s = text.str();
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 53);
  EXPECT_EQ(s.substr(0, 7), "32767\r\n");

  // The root the console reads is the data folder's, not the panel's folder.
  std::ifstream conf(base_ / "config" / "kelvo" / "kelvo.conf");
  std::stringstream settings;
  settings << conf.rdbuf();
  EXPECT_NE(settings.str().find("KELVO_ROOT=" + (base_ / "data" / "kelvo").string() + "/"),
            std::string::npos)
      << settings.str();
}

// A panel refused by a console that has another panel waits at its box;
// the signal ends it there too, and it sends the console nothing more.
TEST_P(PanelQuitTest, SignalQuitsARefusedPanelAtItsBox) {
  FakeConsole console(base_ / "link", true);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(console.WaitFor(panel_msg::AttachPanel, flow::kDeadline));
  EXPECT_EQ(SignalAndWait(), 0);
  EXPECT_EQ(console.Seen(wm::Close), 0u);
}

INSTANTIATE_TEST_SUITE_P(QuitSignals, PanelQuitTest, ::testing::Values(SIGTERM, SIGINT));

}  // namespace
