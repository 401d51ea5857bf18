/*
 * Writes byte blocks as text that can be read by hand. HexLines lays the bytes out ten to a line
 * in C form. WriteCArrayDump puts them in a file of their own, which each call replaces, while
 * WriteEffectTableDump appends them as a named array to one shared table file. FormatHexBytes
 * returns them as a single string, and both file writers go through WriteText.
 */
#include "show_data/debug_dumps.h"

#include <cstdio>
#include <fstream>

namespace kelvo {

namespace {
constexpr std::uint32_t kPerLine = 10;
constexpr const char* kLineEnd = "\r\n";

// A dump goes into the folder it is given and nowhere else.
bool PlainFileName(const std::string& name) {
  // Refusing separators, control characters, "." and ".." keeps the joined path inside the given
  // folder.
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::string HexLines(const std::uint8_t* bytes, std::uint32_t count) {
  std::string text;
  char item[8];
  for (std::uint32_t i = 0; i < count; ++i) {
    // The break comes before bytes 0, 10, 20 and so on, so the text starts with a line end: 12
    // bytes give a line end, ten items, a line end, then two items.
    if (i % kPerLine == 0) text += kLineEnd;
    // "0xff," takes five characters, which fit the eight-byte buffer with the terminator.
    std::snprintf(item, sizeof item, "0x%02x,", bytes[i]);
    text += item;
  }
  return text;
}

MessageCode WriteText(const std::filesystem::path& file, const std::string& text, bool append) {
  // Binary mode writes "\r\n" unchanged on every platform.
  std::ofstream out(file, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!out) return msg::Error;
  out << text;
  // Closing flushes the stream, so the state checked after it also catches a write that failed.
  out.close();
  return out ? msg::Done : msg::Error;
}
}  // namespace

MessageCode WriteCArrayDump(const std::filesystem::path& folder, const std::string& name,
                            std::int32_t n, const std::uint8_t* bytes, std::uint32_t count) {
  if (!PlainFileName(name) || (bytes == nullptr && count != 0)) return msg::Error;
  std::string file = name;
  // Only numbers of at most three characters are added: 7 gives "name7.txt", while 1000 or -1
  // gives "name.txt".
  if (n != -1 && n >= -99 && n <= 999) file += std::to_string(n);
  return WriteText(folder / (file + ".txt"), HexLines(bytes, count), false);
}

MessageCode WriteEffectTableDump(const std::filesystem::path& folder, const std::string& name,
                                 const std::uint8_t* bytes, std::uint32_t count) {
  // The name goes only into the text, never into the file name, so it needs no plain-name check.
  if (bytes == nullptr && count != 0) return msg::Error;
  const std::string text = "UCHAR eff" + name + "[] = {  //" + HexLines(bytes, count) + kLineEnd +
                           "};" + kLineEnd + kLineEnd;
  return WriteText(folder / "effTbl.txt", text, true);
}

std::string FormatHexBytes(const std::uint8_t* bytes, std::uint32_t count) {
  std::string text;
  char item[4];
  for (std::uint32_t i = 0; i < count; ++i) {
    // Two digits and the terminator fill the four-byte buffer.
    std::snprintf(item, sizeof item, "%02X", bytes[i]);
    if (i != 0) text += '-';
    text += item;
  }
  return text;
}

}  // namespace kelvo
