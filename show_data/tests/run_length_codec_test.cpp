/*
 * Tests RunLengthCodec, which stores data as (count, byte) pairs after a head of kHeadSize bytes.
 * Runs longer than 255 are split across pairs, and decoding can go in pieces or skip bytes with a
 * null target. Short reads and stored streams cut short are reported as errors. Encode is checked
 * never to write past its allocated block.
 */
#include "show_data/run_length_codec.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo {
namespace {

// Returns only the pair bytes, dropping the head; the range ends at DataSize, so it is empty when
// nothing has been encoded.
std::vector<std::uint8_t> Pairs(const RunLengthCodec& c) {
  return {c.Data() + RunLengthCodec::kHeadSize, c.Data() + c.DataSize()};
}

TEST(RunLengthCodec, LongRunsSplitAt255) {
  RunLengthCodec c;
  ASSERT_EQ(c.Allocate(64), msg::Done);
  std::vector<std::uint8_t> data(300, 7);
  ASSERT_EQ(c.Encode(data.data(), 300), msg::Done);
  // 300 = 255 + 45, so the one run of sevens needs two pairs.
  EXPECT_EQ(Pairs(c), (std::vector<std::uint8_t>{255, 7, 45, 7}));
  EXPECT_EQ(c.StoredSize(), 28u);
  EXPECT_EQ(c.BytesEncoded(), 300u);
}

TEST(RunLengthCodec, EncodesAndDecodesInPieces) {
  const std::uint8_t data[] = {1, 2, 2, 3};
  // 1, then 2 2, then 3 are three runs, so six bytes of pairs.
  EXPECT_EQ(RunLengthCodec::EncodedSize(data, 4), 6u);
  RunLengthCodec c;
  ASSERT_EQ(c.Allocate(64), msg::Done);
  ASSERT_EQ(c.Encode(data, 4), msg::Done);
  EXPECT_EQ(Pairs(c), (std::vector<std::uint8_t>{1, 1, 2, 2, 1, 3}));
  // Head fields are little-endian: pair count 3, bytes encoded 4.
  EXPECT_EQ(c.Data()[0], 3);
  EXPECT_EQ(c.Data()[16], 4);

  std::uint8_t out[3] = {};
  // Decode carries on where the last call stopped: three bytes use the first pair and the run of
  // two, one more byte takes the 3, and a third call finds the stream spent.
  ASSERT_EQ(c.Decode(out, 3), msg::Done);
  EXPECT_EQ(std::vector<std::uint8_t>(out, out + 3), (std::vector<std::uint8_t>{1, 2, 2}));
  ASSERT_EQ(c.Decode(out, 1), msg::Done);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(c.Decode(out, 1), msg::Error);

  c.Rewind();
  // A null target moves past bytes without writing them; BytesDecoded counts the two skipped bytes
  // plus the one read, 3.
  ASSERT_EQ(c.Decode(nullptr, 2), msg::Done);  // skipped
  ASSERT_EQ(c.Decode(out, 1), msg::Done);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(c.BytesDecoded(), 3u);
}

TEST(RunLengthCodec, TruncatedStreamsAreReportedNotTrusted) {
  const std::uint8_t data[] = {9, 9, 9, 4};
  RunLengthCodec c;
  ASSERT_EQ(c.Allocate(64), msg::Done);
  ASSERT_EQ(c.Encode(data, 4), msg::Done);
  std::uint8_t out[8] = {};
  // Asking for more than the stream holds: the bytes there are given, but the
  // short read is a failure.
  EXPECT_EQ(c.Decode(out, 6), msg::Error);
  EXPECT_EQ(out[3], 4);

  // A stored stream cut in the middle of its pairs is refused on load.
  RunLengthCodec cut;
  // Dropping one byte leaves half a pair, and 10 bytes stop inside the head, whose bytes-encoded
  // field sits at offset 16; only the full size loads.
  EXPECT_EQ(cut.Load(c.Data(), c.DataSize() - 1), msg::Error);
  EXPECT_EQ(cut.Load(c.Data(), 10), msg::Error);
  RunLengthCodec whole;
  ASSERT_EQ(whole.Load(c.Data(), c.DataSize()), msg::Done);
  whole.Rewind();
  ASSERT_EQ(whole.Decode(out, 4), msg::Done);
  EXPECT_EQ(out[0], 9);
}

TEST(RunLengthCodec, EncodeNeverWritesPastItsBlock) {
  RunLengthCodec c;
  ASSERT_EQ(c.Allocate(RunLengthCodec::kHeadSize + 4), msg::Done);  // room for 2 pairs
  const std::uint8_t three_runs[] = {1, 2, 3};
  // Three runs need three pairs, and the call fails as a whole rather than storing the two that
  // fit.
  EXPECT_EQ(c.Encode(three_runs, 3), msg::Error);
  EXPECT_EQ(c.PairCount(), 0u);  // unchanged
  ASSERT_EQ(c.Encode(three_runs, 2), msg::Done);
  // With both pair slots used, one more run fails and the two stored pairs stay.
  EXPECT_EQ(c.Encode(three_runs, 1), msg::Error);
  EXPECT_EQ(c.PairCount(), 2u);
  c.Reset();
  EXPECT_EQ(c.PairCount(), 0u);
  // After Reset there is nothing left, so even a one-byte skip fails.
  EXPECT_EQ(c.Decode(nullptr, 1), msg::Error);
}

}  // namespace
}  // namespace kelvo
