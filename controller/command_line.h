// One text line of the console screen, kept as the steps it was built from
// (a prompt character, a word, a number, a time), so that the line can be cut
// back one token at a time. The console core owns two: the command line and
// the extra line. Every change flags the command line for the views.
#pragma once

#include <cstdint>

#include "show_data/view_updates.h"

// What the prompt in front of a cleared line shows: a glyph while a keystroke
// script runs, a glyph while the Operator is logged in, then '>'.
class ICommandLinePrompt {
 public:
  virtual ~ICommandLinePrompt() = default;
  virtual bool ScriptRunning() const = 0;
  virtual bool OperatorLoggedIn() const = 0;
};

class CCommandLine {
 public:
  static constexpr std::uint32_t kCapacity = 256;  // characters and steps
  static constexpr char kScriptGlyph = static_cast<char>(140);
  static constexpr char kOperatorGlyph = static_cast<char>(147);

  struct Step {
    std::uint16_t Position = 0;
    std::uint16_t Length = 0;
  };

  // Without a prompt source the prompt is '>' alone.
  explicit CCommandLine(const ICommandLinePrompt* prompt = nullptr);
  // Where every change of the text is reported (bit 0x04); none: nowhere.
  void SetViewUpdateSink(kelvo::ViewUpdateSink sink) { view_updates_ = std::move(sink); }
  void SetPromptSource(const ICommandLinePrompt* prompt) { prompt_ = prompt; }

  // Empties the line, then appends the text (when given) and the prompt.
  void Clear(std::uint8_t withPrompt, const char* text = nullptr);
  // Drops the last step; the line's only step gives back the bare prompt.
  void Backspace();
  // Reached by no key: the command line's keys drop whole steps (Backspace).
  void RemoveLastChar();
  // Each appends one new step. A non-zero separator first extends the
  // previous step. A piece that does not fit is dropped whole.
  void AppendText(const char* text, std::uint8_t separator = 0);
  void AppendChar(std::uint8_t c);
  void AppendNumber(std::int32_t value, std::uint8_t withSign = 0, std::uint8_t withPercent = 0,
                    std::uint8_t separator = 0);
  // value in ten-thousandths; decimals 1..4 fixes the digits shown, 0 shows
  // the fraction without trailing zeros.
  // Reached by no key: the command line's times and levels are written as
  // their own texts.
  void AppendFixedPoint(std::uint32_t value, std::uint32_t decimals, std::uint8_t separator = 0);
  // time in hundredths of a second, shown as m:ss.t ("Cut", "Infinite", "---").
  void AppendTime(std::uint32_t time, std::uint8_t separator = 0);
  // These extend the last step instead of starting one.
  void AppendToLastStep(const char* text);
  void AppendSeparator(std::uint8_t c);
  void Assign(const CCommandLine& other);

  const char* Text() const { return text_; }
  std::uint32_t Length() const { return length_; }
  std::uint32_t StepCount() const { return steps_; }
  Step StepAt(std::uint32_t k) const { return k < steps_ ? step_[k] : Step{}; }

 private:
  // Copies n characters to the end as a new step; the caller checked the room.
  void PushStep(const char* s, std::uint32_t n);
  void Changed();

  const ICommandLinePrompt* prompt_ = nullptr;
  kelvo::ViewUpdateSink view_updates_;
  std::uint32_t length_ = 0;
  std::uint32_t steps_ = 0;
  char text_[kCapacity + 1] = {};
  Step step_[kCapacity] = {};
};
