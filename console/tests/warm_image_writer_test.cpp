#include "console/warm_image_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A writer on a manual clock whose images are an arena slice of one byte
// value, taken unless the console is busy.
struct WriterRig {
  WriterRig()
      : writer({&clock,
                [this](kelvo::WarmSnapshot& s) {
                  if (busy) return false;
                  s.head.assign(8, 0);
                  s.arena.assign(kelvo::kWarmSliceSize, content);
                  return true;
                },
                [this](const std::vector<std::uint8_t>& image) {
                  images.push_back(image);
                  return !failing;
                }}) {}

  kelvo::ManualClock clock{1000};
  std::uint8_t content = 1;
  bool busy = false;
  bool failing = false;
  std::vector<std::vector<std::uint8_t>> images;
  CWarmImageWriter writer;
};

constexpr std::uint32_t kQuiet = CWarmImageWriter::kQuietMs;

TEST(WarmImageWriter, WritesOnceTheShowWasQuietForAWhile) {
  WriterRig r;
  EXPECT_FALSE(r.writer.Check()) << "nothing changed";
  r.writer.NoteChange();
  r.clock.Advance(kQuiet - 1);
  EXPECT_FALSE(r.writer.Check());
  r.writer.NoteChange();  // a change restarts the quiet time
  r.clock.Advance(kQuiet - 1);
  EXPECT_FALSE(r.writer.Check());
  r.clock.Advance(1);
  EXPECT_TRUE(r.writer.Check());
  ASSERT_EQ(r.images.size(), 1u);
  r.clock.Advance(kQuiet);
  EXPECT_FALSE(r.writer.Check()) << "written once per change";
  EXPECT_EQ(r.writer.ImagesWritten(), 1u);
}

TEST(WarmImageWriter, ChangesWithoutAPauseAreWrittenAfterTheLongestWait) {
  WriterRig r;
  std::uint32_t waited = 0;
  for (; waited < CWarmImageWriter::kLongestWaitMs; waited += kQuiet / 2) {
    r.writer.NoteChange();
    r.content = static_cast<std::uint8_t>(waited / 100);
    r.clock.Advance(kQuiet / 2);
    if (r.writer.Check()) break;
  }
  EXPECT_EQ(r.images.size(), 1u);
  EXPECT_GE(waited + kQuiet / 2, CWarmImageWriter::kLongestWaitMs);
}

TEST(WarmImageWriter, ABusyConsoleOrAFailedWriteIsTriedAgainAndTheSameImageIsNotRewritten) {
  WriterRig r;
  r.busy = true;
  r.writer.NoteChange();
  r.clock.Advance(kQuiet);
  EXPECT_FALSE(r.writer.Check());
  EXPECT_TRUE(r.images.empty());
  r.busy = false;
  r.failing = true;
  r.clock.Advance(kQuiet);
  EXPECT_FALSE(r.writer.Check());
  EXPECT_EQ(r.images.size(), 1u);
  r.failing = false;
  r.clock.Advance(kQuiet);
  EXPECT_TRUE(r.writer.Check());
  EXPECT_EQ(r.images.size(), 2u);
  // A change that leaves the show as it was writes nothing.
  r.writer.NoteChange();
  r.clock.Advance(kQuiet);
  EXPECT_FALSE(r.writer.Check());
  EXPECT_EQ(r.images.size(), 2u);
  r.content = 2;
  r.writer.NoteChange();
  r.clock.Advance(kQuiet);
  EXPECT_TRUE(r.writer.Check());
  EXPECT_EQ(r.images.size(), 3u);
}

// While the disk stays full or read-only the failure is said once, not at
// every try; the write that works again says so once, and the next failure
// is said anew.
TEST(WarmImageWriter, AFailureIsSaidOnceARunAndTheWriteThatWorksAgainSaysSo) {
  WriterRig r;
  auto tries = [&r](bool failing, int n) {
    r.failing = failing;
    testing::internal::CaptureStderr();
    for (int i = 0; i < n; ++i) {
      ++r.content;
      r.writer.NoteChange();
      r.clock.Advance(kQuiet);
      static_cast<void>(r.writer.Check());
    }
    return testing::internal::GetCapturedStderr();
  };
  const std::string failed = "KelvoVGA: the warm-start image could not be written; the previous one is kept\n";
  const std::string again = "KelvoVGA: the warm-start image is written again\n";
  EXPECT_EQ(tries(true, 4), failed);
  EXPECT_EQ(r.images.size(), 4u) << "every try writes";
  EXPECT_EQ(tries(false, 3), again);
  EXPECT_EQ(r.writer.ImagesWritten(), 3u);
  EXPECT_EQ(tries(true, 2), failed);
  EXPECT_EQ(tries(false, 1), again);
}

}  // namespace
