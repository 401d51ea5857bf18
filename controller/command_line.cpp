/*
 * Keeps one screen line as a terminated text buffer plus a list of steps, each the position and
 * length of a piece appended at once, so that Backspace can remove the last piece whole. Every
 * Append method checks the room first and drops a piece that does not fit, so neither the buffer
 * nor the step list overruns. A non-zero separator goes onto the end of the previous step, through
 * AppendToLastStep, before the new step starts. Clear rebuilds the prompt from the prompt source,
 * and each change reports bit 0x04 to the view-update sink.
 */
#include "controller/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tables/value_texts.h"

namespace {
constexpr std::uint32_t kCommandLineChanged = 0x04;  // view-update bit
constexpr std::size_t kTimeTextMax = 32;
}  // namespace

// Starts with the prompt, so a new line never shows empty.
CCommandLine::CCommandLine(const ICommandLinePrompt* prompt) : prompt_(prompt) { Clear(1); }

void CCommandLine::Changed() {
  if (view_updates_) view_updates_(kCommandLineChanged);
}

void CCommandLine::PushStep(const char* s, std::uint32_t n) {
  std::memcpy(text_ + length_, s, n);
  step_[steps_] = Step{static_cast<std::uint16_t>(length_), static_cast<std::uint16_t>(n)};
  ++steps_;
  length_ += n;
  // Keeps the text terminated; text_ has one byte more than kCapacity for this.
  text_[length_] = '\0';
}

void CCommandLine::Clear(std::uint8_t withPrompt, const char* text) {
  length_ = 0;
  steps_ = 0;
  std::memset(text_, 0, sizeof text_);
  // Any given text goes in before the prompt's steps.
  if (text) AppendText(text, 0);
  if (withPrompt) {
    if (prompt_ && prompt_->ScriptRunning()) AppendChar(static_cast<std::uint8_t>(kScriptGlyph));
    if (prompt_ && prompt_->OperatorLoggedIn())
      AppendChar(static_cast<std::uint8_t>(kOperatorGlyph));
    AppendChar('>');
  }
  Changed();
}

void CCommandLine::AppendText(const char* text, std::uint8_t separator) {
  if (steps_ >= kCapacity || !text || !*text) return;
  // With 250 characters on the line, a 5-character text is dropped, because 250 + 5 + 1 reaches
  // kCapacity.
  const std::size_t n = std::strlen(text);
  // One place is kept for the separator, given or not.
  if (length_ + n + 1 >= kCapacity) return;
  if (separator) AppendSeparator(separator);
  PushStep(text, static_cast<std::uint32_t>(n));
  Changed();
}

void CCommandLine::AppendChar(std::uint8_t c) {
  if (steps_ >= kCapacity || length_ + 1 >= kCapacity || c == 0) return;
  const char ch = static_cast<char>(c);
  PushStep(&ch, 1);
  Changed();
}

void CCommandLine::AppendNumber(std::int32_t value, std::uint8_t withSign,
                                std::uint8_t withPercent, std::uint8_t separator) {
  if (steps_ >= kCapacity) return;
  char digits[16];
  const char* sign = "";
  if (withSign && value > 0) sign = "+";
  if (withSign && value < 0) sign = "-";
  // The magnitude in 64 bits: -2147483648 has no 32-bit opposite.
  const long long magnitude = std::llabs(static_cast<long long>(value));
  const int n = std::snprintf(digits, sizeof digits, "%s%lld%s", sign, magnitude,
                              withPercent ? "%" : "");
  // The number and its separator go in together or not at all.
  const std::uint32_t need = static_cast<std::uint32_t>(n) + (separator ? 1 : 0);
  if (need > kCapacity - length_) return;
  if (separator) AppendSeparator(separator);
  PushStep(digits, static_cast<std::uint32_t>(n));
  Changed();
}

void CCommandLine::AppendFixedPoint(std::uint32_t value, std::uint32_t decimals,
                                    std::uint8_t separator) {
  if (steps_ >= kCapacity) return;
  char out[24];
  int n = std::snprintf(out, sizeof out, "%u", value / 10000);
  const std::uint32_t part = value % 10000;
  // With decimals 0, 12500 shows as "1.25" (trailing zeros cut) and 10000 as "1"; with decimals 4,
  // 12500 shows as "1.2500".
  if (part != 0 || decimals != 0) {
    char four[8];
    std::snprintf(four, sizeof four, "%04u", part);
    int digits = decimals > 4 ? 4 : static_cast<int>(decimals);
    if (digits == 0) {
      digits = 4;
      while (digits > 0 && four[digits - 1] == '0') --digits;
    }
    out[n++] = '.';
    std::memcpy(out + n, four, static_cast<std::size_t>(digits));
    n += digits;
  }
  // Half a number would read as another number: it goes in whole or not at all.
  const std::uint32_t need = static_cast<std::uint32_t>(n) + (separator ? 1 : 0);
  if (need > kCapacity - length_) return;
  if (separator) AppendSeparator(separator);
  PushStep(out, static_cast<std::uint32_t>(n));
  Changed();
}

void CCommandLine::AppendTime(std::uint32_t time, std::uint8_t separator) {
  char text[kTimeTextMax + 1] = {};
  TimeText(time, text, kTimeTextMax);
  AppendText(text, separator);
}

void CCommandLine::Backspace() {
  // A line of one step is cleared back to the prompt instead, so the prompt's own steps come back.
  if (steps_ == 0) return;
  if (steps_ == 1) {
    Clear(1);
    return;
  }
  const Step last = step_[--steps_];
  std::memset(text_ + last.Position, 0, last.Length);
  length_ -= last.Length;
  step_[steps_] = Step{};
  Changed();
}

void CCommandLine::RemoveLastChar() {
  if (length_ == 0 || steps_ == 0) return;
  Step& last = step_[steps_ - 1];
  // A one-character step goes whole, through Backspace, so no step is left with length 0.
  if (last.Length <= 1) {
    Backspace();
    return;
  }
  --last.Length;
  text_[--length_] = '\0';
  Changed();
}

void CCommandLine::AppendToLastStep(const char* text) {
  if (!text || !*text) return;
  const std::size_t n = std::strlen(text);
  // Unlike the appends, this may fill the line to exactly kCapacity; the terminator still fits in
  // text_'s extra byte.
  if (length_ + n > kCapacity) return;
  if (steps_ == 0) {
    PushStep(text, static_cast<std::uint32_t>(n));
  } else {
    std::memcpy(text_ + length_, text, n);
    length_ += static_cast<std::uint32_t>(n);
    text_[length_] = '\0';
    step_[steps_ - 1].Length = static_cast<std::uint16_t>(step_[steps_ - 1].Length + n);
  }
  Changed();
}

void CCommandLine::AppendSeparator(std::uint8_t c) {
  // Goes through AppendToLastStep, so the separator lengthens the previous step and Backspace
  // removes it along with that step.
  if (c == 0 || length_ + 1 > kCapacity) return;
  const char s[2] = {static_cast<char>(c), '\0'};
  AppendToLastStep(s);
}

void CCommandLine::Assign(const CCommandLine& other) {
  if (&other == this) return;
  // Copies the text and steps only; the prompt source and the view sink stay this line's own, and
  // the change is reported on this line's sink.
  std::memcpy(text_, other.text_, sizeof text_);
  length_ = other.length_;
  steps_ = other.steps_;
  std::memcpy(step_, other.step_, sizeof step_);
  Changed();
}
