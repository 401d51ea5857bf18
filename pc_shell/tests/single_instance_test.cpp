/*
 * Checks SingleInstanceGuard, which holds a name or a folder so that a second holder is refused
 * until the first guard is destroyed. It also checks BringLinkWindowForward, which reaches a link
 * server by its window title. Each test works in its own temporary directory, removed with
 * everything in it when TempDir goes out of scope.
 */
#include "pc_shell/single_instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include <stdlib.h>

#include "platform/link/link_transport.h"

using namespace kelvo::link;

namespace {
struct TempDir {
  std::string path;
  TempDir() {
    char tmpl[] = "/tmp/kelvo-guard-test-XXXXXX";
    // mkdtemp replaces the XXXXXX in tmpl with a unique suffix and creates the directory.
    path = mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};
}  // namespace

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstGoes) {
  TempDir tmp;
  {
    SingleInstanceGuard first;
    ASSERT_TRUE(first.TryAcquire(tmp.path, "KelvoVGA"));
    SingleInstanceGuard second;
    EXPECT_FALSE(second.TryAcquire(tmp.path, "KelvoVGA"));
    SingleInstanceGuard other;
    // Names are held apart, so a different name in the same directory is granted.
    EXPECT_TRUE(other.TryAcquire(tmp.path, "Other"));
  }
  SingleInstanceGuard again;
  // Leaving the block destroyed all three guards, which freed the name.
  EXPECT_TRUE(again.TryAcquire(tmp.path, "KelvoVGA"));
  SingleInstanceGuard bad;
  // A name with a path part is refused.
  EXPECT_FALSE(bad.TryAcquire(tmp.path, "../KelvoVGA"));
}

TEST(SingleInstance, BringsTheWindowWithThatTitleForward) {
  TempDir tmp;
  LinkThreadQueue queue;
  std::promise<std::pair<std::uint32_t, std::uint64_t>> got;
  auto server = LinkServer::Open(tmp.path, "Kelvo", "Kelvo Console", queue,
                                 [&](const LinkMessage& m) {
                                   got.set_value({m.message, m.wparam});
                                   // Quitting from the handler ends Run after the first message,
                                   // so the join below returns.
                                   queue.Quit(0);
                                   return std::int64_t{0};
                                 },
                                 LinkTimeouts{}, nullptr);
  ASSERT_TRUE(server);
  std::thread loop([&] { queue.Run(); });
  // "Console" matches the server titled "Kelvo Console"; "Panel" matches none, and nothing is
  // sent.
  EXPECT_FALSE(BringLinkWindowForward(tmp.path, "Panel"));
  EXPECT_TRUE(BringLinkWindowForward(tmp.path, "Console"));
  const auto [message, wparam] = got.get_future().get();
  EXPECT_EQ(message, 0x112u);
  EXPECT_EQ(wparam, 0xF120u);
  loop.join();
}

TEST(SingleInstance, AFolderIsHeldWhateverPathReachesIt) {
  TempDir tmp;
  const std::filesystem::path root = std::filesystem::path(tmp.path) / "root";
  const std::filesystem::path link = std::filesystem::path(tmp.path) / "link";
  {
    SingleInstanceGuard first;
    // The guard is held through the folder itself, so a path that reaches it any other way is
    // refused.
    ASSERT_TRUE(first.TryAcquireFolder(root)) << "a missing folder is made";
    std::filesystem::create_directory_symlink(root, link);
    SingleInstanceGuard second;
    EXPECT_FALSE(second.TryAcquireFolder(link));
    // Both the symlink and root/./ reach the same held folder, so each is refused.
    EXPECT_FALSE(second.TryAcquireFolder(root / "." / ""));
    EXPECT_TRUE(std::filesystem::is_empty(root)) << "no file is left in the folder";
  }
  SingleInstanceGuard again;
  EXPECT_TRUE(again.TryAcquireFolder(link));
}
