#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "controller/command_line.h"
#include "controller/shell_port.h"

namespace {

struct FakePrompt : ICommandLinePrompt {
  bool script = false;
  bool operatorUser = false;
  bool ScriptRunning() const override { return script; }
  bool OperatorLoggedIn() const override { return operatorUser; }
};

// Steps must lie back to back from 0 and cover the whole text.
void ExpectStepsCoverText(const CCommandLine& line) {
  std::uint32_t at = 0;
  for (std::uint32_t k = 0; k < line.StepCount(); ++k) {
    EXPECT_EQ(at, line.StepAt(k).Position) << "step " << k;
    at += line.StepAt(k).Length;
  }
  EXPECT_EQ(at, line.Length());
  EXPECT_EQ(std::string(line.Text()).size(), line.Length());
}

// A line of n characters built from single-character steps after the prompt.
CCommandLine LineOfLength(std::uint32_t n) {
  CCommandLine line;
  line.Clear(0);
  line.AppendText(std::string(n - 1, 'x').c_str());  // one text step
  line.AppendChar('y');
  EXPECT_EQ(n, line.Length());
  return line;
}

TEST(CommandLine, PromptFollowsScriptAndUser) {
  FakePrompt prompt;
  CCommandLine line(&prompt);
  EXPECT_STREQ(">", line.Text());
  prompt.script = true;
  prompt.operatorUser = true;
  line.Clear(1, "REMOTE");
  EXPECT_EQ(std::string("REMOTE\x8c\x93>"), line.Text());
  EXPECT_EQ(4u, line.StepCount()) << "each prompt character is a step";
  line.Clear(0);
  EXPECT_STREQ("", line.Text());
  EXPECT_EQ(0u, line.StepCount());
}

TEST(CommandLine, BackspaceTakesTheLastTokenAndKeepsItsSeparatorBehind) {
  CCommandLine line;
  line.Clear(0);
  line.AppendText("STORE");
  line.AppendNumber(12, 0, 0, ' ');
  EXPECT_STREQ("STORE 12", line.Text());
  line.Backspace();
  EXPECT_STREQ("STORE ", line.Text());
  ExpectStepsCoverText(line);
  // The only step left goes back to the prompt, and so does the prompt itself.
  line.Backspace();
  EXPECT_STREQ(">", line.Text());
  line.Backspace();
  EXPECT_STREQ(">", line.Text());

  line.AppendText("Scene", ' ');
  line.AppendToLastStep("s");
  line.RemoveLastChar();
  EXPECT_STREQ("> Scene", line.Text());
  ExpectStepsCoverText(line);
  line.AppendChar('9');
  line.RemoveLastChar();  // a one-character step goes whole
  EXPECT_EQ(2u, line.StepCount());
  EXPECT_STREQ("> Scene", line.Text());
}

TEST(CommandLine, NumbersTimesAndFixedPoint) {
  struct Case {
    std::function<void(CCommandLine&)> append;
    const char* text;
  };
  const Case cases[] = {
      {[](CCommandLine& l) { l.AppendNumber(-5, 1, 1); }, "-5%"},
      {[](CCommandLine& l) { l.AppendNumber(0, 1, 0); }, "0"},
      {[](CCommandLine& l) { l.AppendNumber(7, 1, 0); }, "+7"},
      {[](CCommandLine& l) { l.AppendNumber(INT32_MIN, 1, 0); }, "-2147483648"},
      {[](CCommandLine& l) { l.AppendTime(12345); }, "2:03.4"},
      {[](CCommandLine& l) { l.AppendTime(1); }, "Cut"},
      {[](CCommandLine& l) { l.AppendTime(0xFFFFFFFE); }, "Infinite"},
      {[](CCommandLine& l) { l.AppendTime(0xFFFFFFFF); }, "---"},
      {[](CCommandLine& l) { l.AppendFixedPoint(125000, 0); }, "12.5"},
      {[](CCommandLine& l) { l.AppendFixedPoint(120000, 0); }, "12"},
      {[](CCommandLine& l) { l.AppendFixedPoint(120000, 2); }, "12.00"},
      {[](CCommandLine& l) { l.AppendFixedPoint(12345, 9); }, "1.2345"},
  };
  for (const Case& c : cases) {
    CCommandLine line;
    line.Clear(0);
    c.append(line);
    EXPECT_STREQ(c.text, line.Text());
    EXPECT_EQ(1u, line.StepCount()) << c.text;
  }
}

TEST(CommandLine, NothingEverRunsPastTheBuffer) {
  // A text that would bring the line to 256 is refused whole.
  CCommandLine line = LineOfLength(250);
  line.AppendText("abcde");
  EXPECT_EQ(250u, line.Length());
  line.AppendText("abcd", ' ');
  EXPECT_EQ(255u, line.Length());
  // A separator or an extension may fill it to exactly 256, no further.
  line.AppendSeparator('!');
  EXPECT_EQ(256u, line.Length());
  line.AppendToLastStep("z");
  line.AppendSeparator('z');
  line.AppendChar('z');
  line.AppendNumber(1);
  line.AppendTime(12345);
  line.AppendFixedPoint(10000, 0);
  EXPECT_EQ(256u, line.Length());
  EXPECT_EQ('\0', line.Text()[256]);
  ExpectStepsCoverText(line);

  // A text far longer than the line changes nothing.
  const std::string huge(1000, 'h');
  CCommandLine other;
  other.AppendText(huge.c_str());
  other.AppendToLastStep(huge.c_str());
  EXPECT_STREQ(">", other.Text());

  // A number and its blank go together or not at all; so does a fixed point
  // number, whose whole part alone would read as another number.
  CCommandLine numbers = LineOfLength(254);
  numbers.AppendNumber(12, 0, 0, ' ');
  EXPECT_EQ(254u, numbers.Length());
  numbers.AppendFixedPoint(15000, 0);
  EXPECT_EQ(254u, numbers.Length());
  numbers.AppendFixedPoint(10000, 0, ' ');
  EXPECT_EQ(std::string(253, 'x') + "y 1", numbers.Text());
}

TEST(CommandLine, StepsStopAt256) {
  CCommandLine line;
  line.Clear(0);
  for (int i = 0; i < 300; ++i) line.AppendChar('a');
  EXPECT_EQ(255u, line.Length()) << "a character may not fill the last place";
  line.Clear(0);
  for (int i = 0; i < 256; ++i) line.AppendText("");
  for (int i = 0; i < 128; ++i) line.AppendChar('a');
  for (int i = 0; i < 200; ++i) line.AppendNumber(0);
  EXPECT_EQ(256u, line.StepCount());
  EXPECT_EQ(256u, line.Length());
  line.AppendText("q");
  line.AppendNumber(1);
  EXPECT_EQ(256u, line.StepCount());
  ExpectStepsCoverText(line);
}

TEST(CommandLine, ChangesFlagTheViewsAndAssignCopiesWhole) {
  CCommandLine source;
  source.AppendText("Chn", ' ');
  source.AppendNumber(5, 0, 0, ' ');
  std::uint32_t requested = 0;
  CCommandLine copy;
  copy.SetViewUpdateSink([&requested](std::uint32_t bits) { requested |= bits; });
  copy.Assign(source);
  EXPECT_EQ(0x04u, requested & 0x04);
  EXPECT_STREQ("> Chn 5", copy.Text());
  copy.Backspace();
  EXPECT_STREQ("> Chn ", copy.Text());
  requested = 0;
  copy.AppendText(nullptr);
  EXPECT_EQ(0u, requested) << "nothing changed";
}

}  // namespace
