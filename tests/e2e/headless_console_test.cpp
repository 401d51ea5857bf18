// Starts the real KelvoVGA without windows and stops it as a service manager would.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/panel_console.h"

// The parent's environment, copied into the child's with KELVO_ROOT and KELVO_LINK_DIR left out
// and then set to the test's folder, so each of those names appears once.
extern char** environ;

namespace {

// The programs' folder: KELVO_BIN_DIR, else the build's own bin/.
std::filesystem::path BinDir() {
  // A set KELVO_BIN_DIR wins; otherwise the build's default path is used.
  if (const char* bin = std::getenv("KELVO_BIN_DIR")) return bin;
  return KELVO_BIN_DIR_DEFAULT;
}

class HeadlessConsole {
 public:
  // A program still running, for example after a failed assertion, is killed and reaped here;
  // StopWith sets pid_ to -1, so a program it stopped is not signalled again.
  ~HeadlessConsole() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (err_fd_ >= 0) close(err_fd_);
  }

  bool Start(const std::filesystem::path& root) {
    const std::string program = (BinDir() / "KelvoVGA").string();
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child except the copy on its stderr; closing the
    // write end after spawning lets reads see end of stream once the program exits.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("KELVO_ROOT=", 0) != 0 &&
          std::string(*e).rfind("KELVO_LINK_DIR=", 0) != 0)
        env_text.push_back(*e);
    env_text.push_back("KELVO_ROOT=" + root.string());
    // Its panel link sockets stay in the test's folder too.
    env_text.push_back("KELVO_LINK_DIR=" + (root / "link").string());
    // Qt's offscreen platform lets the program run with no display.
    env_text.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> env;
    for (auto& s : env_text) env.push_back(s.data());
    env.push_back(nullptr);
    std::string arg0 = program, arg1 = "--headless";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    err_fd_ = fds[0];
    return rc == 0;
  }

  // Reads the program's error output until `text` appears or the stream ends
  // (false then, or after `timeout_ms` without output).
  bool WaitForOutput(const std::string& text, int timeout_ms) {
    // Output already read is searched before each poll, so text that has arrived is found at once;
    // the timeout restarts with every chunk read.
    for (;;) {
      if (output_.find(text) != std::string::npos) return true;
      pollfd p{err_fd_, POLLIN, 0};
      if (poll(&p, 1, timeout_ms) <= 0) return false;
      char buf[512];
      const ssize_t n = read(err_fd_, buf, sizeof buf);
      if (n <= 0) return false;
      output_.append(buf, static_cast<std::size_t>(n));
    }
  }

  // Sends the signal and collects the exit status once the program has gone.
  int StopWith(int signal_number, int timeout_ms) {
    kill(pid_, signal_number);
    // The marker is not expected to appear, so this reads until the stream closes or output stops
    // for timeout_ms.
    WaitForOutput("\x01never", timeout_ms);  // drains until the stream closes
    int status = 0;
    // Returns -1 if waitpid fails.
    if (waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return status;
  }

  const std::string& Output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int err_fd_ = -1;
  std::string output_;
};

class HeadlessConsoleTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // The pid and the signal name the folder, so the two instantiations never share one.
    root_ = std::filesystem::temp_directory_path() /
            ("kelvo-e2e-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST_P(HeadlessConsoleTest, StartsAndStopsCleanlyOnSignal) {
  HeadlessConsole console;
  ASSERT_TRUE(console.Start(root_));
  // The deadline's count is passed to poll as milliseconds.
  const int patience = static_cast<int>(flow::kDeadline.count());
  ASSERT_TRUE(console.WaitForOutput("console running", patience)) << console.Output();
  const int status = console.StopWith(GetParam(), patience);
  // A clean stop is a normal exit with status 0, not death by the signal.
  ASSERT_TRUE(WIFEXITED(status)) << console.Output();
  EXPECT_EQ(WEXITSTATUS(status), 0) << console.Output();
  EXPECT_NE(console.Output().find("stopped"), std::string::npos) << console.Output();
}

INSTANTIATE_TEST_SUITE_P(QuitSignals, HeadlessConsoleTest, ::testing::Values(SIGTERM, SIGINT));

}  // namespace
