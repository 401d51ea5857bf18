// Byte dumps for looking at records by hand: a C array of a block, a table
// of effect bytes in C source form, and a hyphenated hex text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/kelvo_types.h"

namespace kelvo {

// Writes <folder>/<name><n>.txt (n left out when it is -1 or has more than
// three digits): per byte "0x" and two lower-case hex digits and a comma, a
// line break before every tenth. 57, or 92 when the name is not a plain file
// name or the file cannot be written.
MessageCode WriteCArrayDump(const std::filesystem::path& folder, const std::string& name,
                            std::int32_t n, const std::uint8_t* bytes, std::uint32_t count);
// Appends to <folder>/effTbl.txt "UCHAR eff<name>[] = {  //", the bytes ten
// to a line as above, and "};" with two line breaks. 57, or 92 when the file
// cannot be written.
MessageCode WriteEffectTableDump(const std::filesystem::path& folder, const std::string& name,
                                 const std::uint8_t* bytes, std::uint32_t count);
// "0A-FF-10": upper-case hex pairs joined by hyphens.
std::string FormatHexBytes(const std::uint8_t* bytes, std::uint32_t count);

}  // namespace kelvo
