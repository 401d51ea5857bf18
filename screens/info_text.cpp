/*
 * Holds one text of at most kCapacity characters with an insertion cursor; Clear and Insert are
 * its only writers, and Insert cuts each piece to the room left, so appends, characters and tabs
 * are silently shortened once the text is full.
 */
#include "screens/info_text.h"

void CInfoText::Clear() {
  text_.clear();
  cursor_ = 0;
}

void CInfoText::SetText(const char* text) {
  Clear();
  if (text != nullptr) Insert(text);
}

void CInfoText::Insert(const std::string& s) {
  std::size_t room = kCapacity - text_.size();
  std::size_t n = s.size() < room ? s.size() : room;
  text_.insert(cursor_, s, 0, n);
  cursor_ += n;
}

void CInfoText::AppendString(const char* text, std::size_t min_width, char prefix,
                             bool new_line) {
  std::string s;
  if (new_line && !text_.empty() && text_.back() != '\n') s += '\n';
  if (prefix != 0) s += prefix;
  std::string body = text != nullptr ? text : "";
  if (body.size() < min_width) body.resize(min_width, ' ');
  s += body;
  Insert(s);
}

void CInfoText::AppendNumber(std::int64_t value, std::size_t min_width) {
  AppendString(std::to_string(value).c_str(), min_width);
}

void CInfoText::InsertChar(char c) { Insert(std::string(1, c)); }

void CInfoText::TabToColumn(std::size_t column) {
  // Searches back from the character before the cursor: with "ab\ncde" and cursor 6, the break at
  // 2 gives line_start 3 and at 3, so TabToColumn(5) inserts two blanks.
  std::size_t line_start = text_.rfind('\n', cursor_ == 0 ? 0 : cursor_ - 1);
  line_start = line_start == std::string::npos ? 0 : line_start + 1;
  std::size_t at = cursor_ - line_start;
  if (at < column) Insert(std::string(column - at, ' '));
}
