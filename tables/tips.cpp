/*
 * Keeps a current index into TipTable and moves it by mode: random, one on, one back, or left as
 * it is for any other value. The generator is seeded once, on the first random pick. TipText joins
 * the did-you-know message, a line break and the tip, cut to the info text's capacity.
 */
#include "tables/tips.h"

#include <ctime>

#include "platform/random.h"
#include "tables/help_texts.h"
#include "tables/message_table.h"

namespace {

// Only the seconds field, 0 to 60, is used as the seed.
std::uint32_t LocalSeconds() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<std::uint32_t>(local.tm_sec);
}

}  // namespace

TipPicker::TipPicker() : TipPicker(LocalSeconds) {}

TipPicker::TipPicker(SecondsSource seconds) : seconds_(std::move(seconds)) {}

const char* TipPicker::PickTip(std::uint32_t mode) {
  switch (static_cast<TipPick>(mode)) {
    case TipPick::kRandom:
      if (!seeded_) {
        kelvo::SeedRand(seconds_());
        seeded_ = true;
      }
      index_ = static_cast<std::uint32_t>(kelvo::Rand()) % kTipCount;
      break;
    case TipPick::kNext:
      index_ = (index_ + 1) % kTipCount;
      break;
    case TipPick::kPrevious:
      // Adding kTipCount first keeps the unsigned sum from wrapping, so from 0 the index goes to
      // kTipCount - 1.
      index_ = (index_ + kTipCount - 1) % kTipCount;
      break;
    default:
      break;
  }
  return TipTable[index_];
}

std::string TipText(const char* tip) {
  std::string text = MessageText(msg::DidYouKnow);
  text += '\n';
  if (tip != nullptr) text += tip;
  if (text.size() > CInfoText::kCapacity) text.resize(CInfoText::kCapacity);
  return text;
}

void SetTipText(CInfoText& info_text, const char* tip) { info_text.SetText(TipText(tip).c_str()); }
