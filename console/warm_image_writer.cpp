#include "console/warm_image_writer.h"

#include <cstdio>

void CWarmImageWriter::NoteChange() {
  const std::uint32_t now = deps_.clock->TickCount();
  std::lock_guard lock(m_);
  if (!pending_) first_change_ = now;
  pending_ = true;
  last_change_ = now;
}

bool CWarmImageWriter::Check() {
  {
    std::lock_guard lock(m_);
    if (!pending_) return false;
    const std::uint32_t now = deps_.clock->TickCount();
    if (kelvo::TicksBetween(last_change_, now) < kQuietMs &&
        kelvo::TicksBetween(first_change_, now) < kLongestWaitMs)
      return false;
    // Changes from here on wait for the next image.
    pending_ = false;
  }
  kelvo::WarmSnapshot snapshot;
  if (!deps_.take(snapshot)) {
    NoteChange();  // busy: try again once it is quiet
    return false;
  }
  std::vector<std::uint8_t> image = kelvo::PackWarmImage(snapshot);
  if (image.empty() || image == last_image_) return false;
  if (!deps_.write(image)) {
    NoteChange();  // tried again once it is quiet
    // Said once while the writes keep failing (a full or read-only disk),
    // not at every try.
    if (!failing_)
      std::fprintf(stderr, "KelvoVGA: the warm-start image could not be written; the previous one is kept\n");
    failing_ = true;
    return false;
  }
  if (failing_) std::fprintf(stderr, "KelvoVGA: the warm-start image is written again\n");
  failing_ = false;
  last_image_ = std::move(image);
  written_.fetch_add(1);
  return true;
}

bool CWarmImageWriter::Start() {
  return timer_.Start("kelvo-warm", kCheckPeriodMs, [this] { Check(); }, kelvo::ThreadPriority::Normal);
}
