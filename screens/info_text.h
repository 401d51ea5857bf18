// The console's info area: the text of help, tips and the information panels
// that fills the main area of the console screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CInfoText {
 public:
  static constexpr std::size_t kCapacity = 399;

  const char* c_str() const { return text_.c_str(); }
  const std::string& Text() const { return text_; }
  bool Empty() const { return text_.empty(); }
  std::size_t Cursor() const { return cursor_; }

  void Clear();
  // Empties the text and inserts `text` (cut to the room).
  void SetText(const char* text);
  // Inserts at the cursor, cut to the room left: first a line break when asked
  // and the text so far neither is empty nor ends in one, then the prefix
  // character (when not 0), then the text padded with blanks to min_width.
  void AppendString(const char* text, std::size_t min_width = 0, char prefix = 0,
                    bool new_line = false);
  void AppendNumber(std::int64_t value, std::size_t min_width = 0);
  void InsertChar(char c);
  // Pads the current line with blanks up to the column.
  void TabToColumn(std::size_t column);

 private:
  void Insert(const std::string& s);

  std::string text_;
  std::size_t cursor_ = 0;
};
