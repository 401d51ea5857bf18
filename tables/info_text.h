// The console's multi-line text buffer with an insertion cursor: the info
// panels, tips, help texts and diagnostic screens fill it line by line, the
// text-entry screens edit it character by character. Every insertion happens
// at the cursor; a buffer without a cursor is read-only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class CInfoText {
 public:
  static constexpr std::size_t kCapacity = 399;
  static constexpr std::uint32_t kReadOnly = 0xFFFFFFFF;

  const char* c_str() const { return text_; }
  std::string_view Text() const { return {text_, length_}; }
  bool Empty() const { return length_ == 0; }
  std::uint32_t Length() const { return length_; }
  std::uint32_t Cursor() const { return cursor_; }
  bool ReadOnly() const { return cursor_ == kReadOnly; }

  // Empty, with the cursor at the start.
  void Clear();
  // Empties the text and inserts `text`, cut to the room.
  void SetText(const char* text);
  // Inserts at the cursor: first a line break when asked and the buffer
  // neither is empty nor ends in one, then the prefix character (when not
  // 0), then the text, padded with blanks up to min_width as far as there is
  // room. A text that does not fit is refused whole, with its break and prefix.
  void AppendString(const char* text, std::int32_t min_width = 0, std::uint8_t prefix = 0,
                    std::uint32_t new_line = 0);
  // Unsigned decimal; with `tenths` value / 10 '.' value % 10; with `hex`
  // "0x" and lower-case hexadecimal.
  void AppendNumber(std::int32_t value, std::uint8_t hex = 0, std::uint8_t tenths = 0);
  void InsertChar(std::uint8_t c);
  // Pads the cursor's line with blanks up to the column.
  void TabToColumn(std::int32_t column);
  // Removes the character before the cursor.
  void Backspace();
  // At the cursor: replaces the character there. Elsewhere inside the text:
  // inserts it there. Otherwise: appends it, or replaces the last one when
  // the buffer is full. The cursor lands on the character; answers the
  // cursor, the new length, or 398 for a replaced last character.
  // Reached by no key, as DeleteAtCursor and CopyTo: no command edits an
  // info text in place.
  std::int32_t PutCharAt(std::uint8_t c, std::int32_t position);
  // Moves the cursor, kept within the text; a read-only buffer stays so.
  void SetCursor(std::uint32_t position);
  // Removes the character at the cursor and makes the buffer read-only.
  void DeleteAtCursor();
  // This buffer becomes a copy of `source` (the unused rest zeroed), and
  // `destination` a copy of this one.
  void CopyTo(CInfoText& destination, const CInfoText& source);

 private:
  // Inserts n characters at the cursor; the caller checked the room.
  void InsertAtCursor(const char* s, std::uint32_t n);
  std::uint32_t Room() const { return kCapacity - length_; }

  std::uint32_t length_ = 0;
  std::uint32_t cursor_ = 0;
  char text_[kCapacity + 1] = {};
  std::uint32_t trailing_ = 0;
};
