/*
 * Edits a bounded, NUL-terminated text buffer at a cursor: every insertion goes through
 * InsertAtCursor, which shifts the tail right and advances cursor_ and length_. The public editors
 * check ReadOnly() and capacity before they insert. DeleteAtCursor leaves cursor_ at kReadOnly,
 * and Clear or SetText set it back to 0.
 */
#include "tables/info_text.h"

#include <cstdio>
#include <cstring>

void CInfoText::Clear() {
  length_ = 0;
  cursor_ = 0;
  text_[0] = '\0';
}

void CInfoText::SetText(const char* text) {
  Clear();
  if (!text) return;
  const std::size_t n = std::strlen(text);
  InsertAtCursor(text, static_cast<std::uint32_t>(n < kCapacity ? n : kCapacity));
}

// Checks no capacity, so callers must leave room for n more bytes plus the terminator.
void CInfoText::InsertAtCursor(const char* s, std::uint32_t n) {
  std::memmove(text_ + cursor_ + n, text_ + cursor_, length_ - cursor_);
  std::memcpy(text_ + cursor_, s, n);
  cursor_ += n;
  length_ += n;
  text_[length_] = '\0';
}

void CInfoText::InsertChar(std::uint8_t c) {
  if (ReadOnly() || length_ >= kCapacity) return;
  const char ch = static_cast<char>(c);
  InsertAtCursor(&ch, 1);
}

void CInfoText::AppendString(const char* text, std::int32_t min_width, std::uint8_t prefix,
                             std::uint32_t new_line) {
  if (ReadOnly() || !text) return;
  // A newline is added only when the text is not empty and does not already end in one.
  const bool line_break = new_line && length_ != 0 && text_[length_ - 1] != '\n';
  const std::size_t n = std::strlen(text);
  // The whole string, with its newline and prefix, is rejected rather than partly written. "ab"
  // with min_width 5 then gets three pad spaces.
  if (n + line_break + (prefix != 0) > Room()) return;
  if (line_break) InsertChar('\n');
  if (prefix) InsertChar(prefix);
  InsertAtCursor(text, static_cast<std::uint32_t>(n));
  for (std::int32_t w = static_cast<std::int32_t>(n); w < min_width && length_ < kCapacity; ++w)
    InsertChar(' ');
}

void CInfoText::AppendNumber(std::int32_t value, std::uint8_t hex, std::uint8_t tenths) {
  if (ReadOnly()) return;
  const std::uint32_t u = static_cast<std::uint32_t>(value);
  char digits[24];
  // Tenths win over hex, and the value is read as unsigned, so 125 prints "12.5".
  if (tenths)
    std::snprintf(digits, sizeof digits, "%u.%u", u / 10, u % 10);
  else if (hex)
    std::snprintf(digits, sizeof digits, "0x%x", u);
  else
    std::snprintf(digits, sizeof digits, "%u", u);
  AppendString(digits);
}

void CInfoText::TabToColumn(std::int32_t column) {
  if (ReadOnly()) return;
  std::uint32_t line_start = cursor_;
  while (line_start > 0 && text_[line_start - 1] != '\n') --line_start;
  // Pads from the cursor's column on its own line: a cursor 3 characters after a newline, with
  // column 8, adds five spaces.
  for (std::int32_t at = static_cast<std::int32_t>(cursor_ - line_start);
       at < column && length_ < kCapacity; ++at)
    InsertChar(' ');
}

void CInfoText::Backspace() {
  if (ReadOnly() || cursor_ == 0) return;
  std::memmove(text_ + cursor_ - 1, text_ + cursor_, length_ - cursor_ + 1);
  --cursor_;
  --length_;
}

std::int32_t CInfoText::PutCharAt(std::uint8_t c, std::int32_t position) {
  const char ch = static_cast<char>(c);
  // Overwrites in place and returns the cursor. Otherwise it inserts at position with the cursor
  // kept there, or appends with the cursor on the new character, and returns the new length.
  if (!ReadOnly() && position >= 0 && static_cast<std::uint32_t>(position) == cursor_ &&
      cursor_ < length_) {
    text_[cursor_] = ch;
    return static_cast<std::int32_t>(cursor_);
  }
  if (position != -1 && position >= 0 && static_cast<std::uint32_t>(position) < length_) {
    if (length_ >= kCapacity) return static_cast<std::int32_t>(length_);
    cursor_ = static_cast<std::uint32_t>(position);
    InsertAtCursor(&ch, 1);
    cursor_ = static_cast<std::uint32_t>(position);
    return static_cast<std::int32_t>(length_);
  }
  if (length_ < kCapacity) {
    cursor_ = length_;
    InsertAtCursor(&ch, 1);
    cursor_ = length_ - 1;
    return static_cast<std::int32_t>(length_);
  }
  // When full and position is outside the text, the last slot is overwritten instead.
  text_[kCapacity - 1] = ch;
  cursor_ = kCapacity - 1;
  return kCapacity - 1;
}

void CInfoText::SetCursor(std::uint32_t position) {
  if (ReadOnly()) return;
  cursor_ = position < length_ ? position : length_;
}

void CInfoText::DeleteAtCursor() {
  if (ReadOnly() || cursor_ >= length_) return;
  std::memmove(text_ + cursor_, text_ + cursor_ + 1, length_ - cursor_);
  --length_;
  cursor_ = kReadOnly;
}

void CInfoText::CopyTo(CInfoText& destination, const CInfoText& source) {
  if (this != &source) {
    length_ = source.length_;
    cursor_ = source.cursor_;
    // Zeroing first leaves every byte past length_ at 0, as the self-copy branch also does.
    // Destination then receives this copy.
    std::memset(text_, 0, sizeof text_);
    std::memcpy(text_, source.text_, length_);
  } else {
    std::memset(text_ + length_, 0, sizeof text_ - length_);
  }
  trailing_ = 0;
  if (&destination != this) destination = *this;
}
