// The did-you-know tips shown after start-up and on the tip screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tables/info_text.h"

// How PickTip chooses.
enum class TipPick : std::uint32_t { kRandom = 0, kNext = 1, kPrevious = 2, kCurrent = 3 };

// The console's current tip and whether the random generator has been seeded.
class TipPicker {
 public:
  // Seconds field of the local time, read once to seed the generator; tests
  // replace it.
  using SecondsSource = std::function<std::uint32_t()>;

  TipPicker();
  explicit TipPicker(SecondsSource seconds);

  // Returns the chosen tip's text and makes it the current one. Any mode other
  // than random, next or previous gives the current tip again.
  const char* PickTip(std::uint32_t mode);
  std::uint32_t Index() const { return index_; }

 private:
  SecondsSource seconds_;
  std::uint32_t index_ = 0;
  bool seeded_ = false;
};

// While a tip is shown the command line asks for questions and the extra line
// says where to send them.
constexpr const char* kTipCommandLine = "Questions?";
constexpr const char* kTipContactLine = "Write to support@kelvo.example";


// "DID YOU KNOW?", a line break and the tip, cut to the info area's room.
std::string TipText(const char* tip);
void SetTipText(CInfoText& info_text, const char* tip);
