// Reads a console LCD frame as text. The console draws every character as an
// 8 x 15 cell of its own font in two colours, so each character is found by
// matching that font's cells exactly, at any position and in either colour
// pair (plain or inverted), in the bold face or the light one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/link/panel_link.h"

namespace flow {

struct LcdRect {
  int x = 0, y = 0, width = 0, height = 0;
  int CentreX() const { return x + width / 2; }
  int CentreY() const { return y + height / 2; }
};

// One framed cell of the main area and the lines of text in it.
struct LcdCell {
  LcdRect rect;
  std::string text;  // lines joined with '\n'
};

class LcdText {
 public:
  explicit LcdText(const kelvo::link::LcdFrame& frame) : frame_(frame) {}

  // Lines of text inside the rectangle, top to bottom; blanks between the
  // characters of a line come back as spaces, lines without text are left out.
  std::vector<std::string> Lines(const LcdRect& r) const;
  // Lines(r) joined with '\n'.
  std::string Text(const LcdRect& r) const;

  std::string CommandLine() const;
  std::string ExtraLine() const;
  // Soft key k (0..11) or wheel label 12..14 as in the console's zone table;
  // a label of several lines comes back with one space between them.
  std::string Zone(int k) const;
  std::vector<std::string> ZoneLines(int k) const;
  // The main area between the soft keys: the message, or the cell texts.
  std::string MainArea() const;
  // The cells of the main area, row by row; empty when it shows none.
  std::vector<LcdCell> Cells() const;
  // Every zone, line and cell, for a failure's message.
  std::string Describe() const;

 private:
  const kelvo::link::LcdFrame& frame_;
};

// Whether a label read from a zone is `label`, or `label` with the characters
// its box cut at the ends of its lines (at most one each side).
bool LabelMatches(std::string_view label, const std::vector<std::string>& lines);

// The rectangle of zone k of the console's zone table.
LcdRect ZoneRect(int k);
// The main area the console paints now (narrow, or wide when the side soft
// keys are off).
LcdRect MainAreaOf(const kelvo::link::LcdFrame& frame);

}  // namespace flow
