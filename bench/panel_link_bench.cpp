// The panel link's share of every 100 ms console tick: packing the screen for
// the panel and the round trip of one synchronous message.
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include <sys/socket.h>

#include "platform/link/link_transport.h"
#include "platform/link/panel_link.h"

namespace {

using namespace kelvo::link;

LcdFrame TypicalScreen() {
  LcdFrame frame;
  for (std::size_t i = 0; i < kLcdPixelCount; ++i)
    frame.pixels[i] = static_cast<std::uint8_t>((i / 320) % 15 < 12 ? 8 : (i % 7 == 0 ? 2 : 8));
  return frame;
}

void BM_LcdFrameDeflate(benchmark::State& state) {
  const LcdFrame frame = TypicalScreen();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeLcdFrame(frame, true));
}
BENCHMARK(BM_LcdFrameDeflate);

void BM_LcdFrameInflate(benchmark::State& state) {
  const EncodedLcdFrame encoded = EncodeLcdFrame(TypicalScreen(), true);
  LcdFrame out;
  for (auto _ : state) benchmark::DoNotOptimize(DecodeLcdFrame(encoded.lparam, encoded.data, out));
}
BENCHMARK(BM_LcdFrameInflate);

// Send and wait for the reply, the peer handling it on its own thread.
void BM_LinkSendRoundTrip(benchmark::State& state) {
  int fds[2];
  socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
  LinkThreadQueue peerQueue;
  LinkConnection peer(std::make_shared<LinkChannel>(fds[0], LinkTimeouts{}), &peerQueue,
                      std::make_shared<const LinkHandler>(
                          [](const LinkMessage& m) { return static_cast<std::int64_t>(m.wparam); }));
  std::thread loop([&] { peerQueue.Run(); });
  LinkConnection self(std::make_shared<LinkChannel>(fds[1], LinkTimeouts{}), nullptr, nullptr);
  const std::vector<std::uint8_t> lamps(kLedRecordSize, 0);
  for (auto _ : state) benchmark::DoNotOptimize(self.Channel()->Send(3, wm::CopyData, 1, 0, lamps));
  peerQueue.Quit(0);
  loop.join();
}
BENCHMARK(BM_LinkSendRoundTrip);

}  // namespace
