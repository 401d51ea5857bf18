// The tables of the automatic colour libraries and the automatic pattern
// groups.
#include "tables/automatic_objects.h"

#include <iterator>

namespace automatic {
namespace {

// The parameter codes the colours set.
constexpr std::uint16_t kCyan = 7, kYellow = 8, kMagenta = 9, kRed = 10, kGreen = 11, kBlue = 12;
// The wheel, spin and correction parameter codes, used next to the mixing codes in the entries
// below.
constexpr std::uint16_t kWheel = 13, kSpin = 14, kCorrect = 18;

// Library 61 + index.
const AutoColourEntry kAutoColours[kColourCount] = {
    {1, "Yellow", {{kYellow, 255}, {kBlue, 1}, {kRed, 255}, {kGreen, 255}}, {{kWheel, {"ylw", "yel", "Yellow"}}}},
    {1, "Orange", {{kMagenta, 128}, {kYellow, 255}, {kGreen, 113}, {kBlue, 29}, {kRed, 255}},
     {{kWheel, {"AMBER", "ORANGE", "Orange"}}}},
    {1, "Red", {{kGreen, 1}, {kBlue, 1}, {kYellow, 255}, {kMagenta, 255}, {kRed, 255}}, {{kWheel, {"rd", "Red", ""}}}},
    {1, "Pink", {{kMagenta, 155}, {kYellow, 0}, {kGreen, 68}, {kBlue, 201}, {kRed, 255}}, {{kWheel, {"PNK", "Pink", ""}}}},
    {1, "Magnta", {{kMagenta, 255}, {kGreen, 1}, {kRed, 217}, {kBlue, 91}}, {{kWheel, {"Mgenta", "Magnta", "magent"}}}},
    {1, "Cyan", {{kCyan, 255}, {kRed, 1}, {kGreen, 76}, {kBlue, 202}}, {{kWheel, {"l-blue", "cy", "Cyan"}}}},
    {1, "Blue", {{kCyan, 255}, {kMagenta, 155}, {kRed, 1}, {kGreen, 1}, {kBlue, 255}}, {{kWheel, {"blu", "bl", "Blue"}}}},
    {1, "Cong Blue", {{kCyan, 255}, {kMagenta, 255}, {kRed, 35}, {kBlue, 149}}, {{kWheel, {"Congo", "CongBl", "CngBlu"}}}},
    {1, "Aqua", {{kCyan, 255}, {kYellow, 155}, {kGreen, 193}, {kBlue, 211}}, {{kWheel, {"BluGrn", "Aqua", ""}}}},
    {1, "Green", {{kCyan, 255}, {kYellow, 255}, {kRed, 1}, {kBlue, 1}, {kGreen, 255}}, {{kWheel, {"Gren", "Grn", "Green"}}}},
    {1, "CTO", {{kCorrect, 255, "CTO"}, {kRed, 255}, {kGreen, 179}, {kBlue, 115}},
     {{kWheel, {"CTO", "", ""}}, {kCorrect, {"CTO", "", ""}}}},
    {1, "CTB", {{kCorrect, 255, "CTB"}, {kRed, 167}, {kGreen, 197}, {kBlue, 244}},
     {{kWheel, {"CTB", "", ""}}, {kCorrect, {"CTB", "", ""}}}},
    {1, "UV", {{kCorrect, 255, "UV"}, {kRed, 32}, {kBlue, 180}}, {{kWheel, {"UV", "", ""}}, {kCorrect, {"UV", "", ""}}}},
    // Blue 455 is a 16-bit level and is written as it stands.
    {1, "Purple", {{kCyan, 128}, {kMagenta, 255}, {kRed, 134}, {kBlue, 455}}, {{kWheel, {"Purpl", "Prple", "Purple"}}}},
    {1, "OpenWhite", {{kWheel, 0}, {kYellow, 0}, {kCyan, 0}, {kMagenta, 0}, {kRed, 255}, {kGreen, 255}, {kBlue, 255}},
     {{kWheel, {"Open", "o.w.", "white"}}}},
    {1, "", {}, {}},
    {1, "", {}, {}},
    {1, "", {}, {}},
    {1, "", {}, {}},
    {1, "Colr Spin", {{kSpin, 60}}, {{kSpin, {"SPN>>>", "SPIN>>", "Spin"}}, {kWheel, {"SPN>>>", "SPIN>>", "Spin"}}}},
};

// Groups 61..69; 70..108 select the fixtures of one device type each.
constexpr AutoGroupEntry kAutoGroups[] = {
    {"All Chns", 0, 0, 1},  {"Even Chns", 0, 1, 2},  {"Odd Chns", 0, 0, 2},
    {"3rd Chns", 0, 0, 3},  {" ", 0, 0, 0},          {"All Spots", 1, 0, 1},
    {"Even Spots", 1, 1, 2}, {"Odd Spots", 1, 0, 2}, {"3rd Spots", 1, 0, 3},
};
// The table must hold exactly kPatternGroups entries, so adding or dropping a group without
// changing the count fails to compile.
static_assert(std::size(kAutoGroups) == kPatternGroups);

}  // namespace

// An index past the table gives nullptr; the unnamed slots inside it still give an entry, whose
// name is empty and whose levels and names are all empty.
const AutoColourEntry* AutoColour(std::uint32_t i) { return i < std::size(kAutoColours) ? &kAutoColours[i] : nullptr; }

// An index past the table gives "", the same as an unnamed slot, so a caller cannot tell the two
// apart from the name alone.
const char* ColourName(std::uint32_t i) { return i < std::size(kAutoColours) ? kAutoColours[i].name : ""; }

// 9999 marks an index past the table; every entry shown has type 1.
std::uint32_t ColourType(std::uint32_t i) { return i < std::size(kAutoColours) ? kAutoColours[i].type : 9999; }

// Valid indices run from 0 to kPatternGroups - 1; the group numbers they stand for start at 61.
const AutoGroupEntry* AutoGroup(std::uint32_t i) { return i < std::size(kAutoGroups) ? &kAutoGroups[i] : nullptr; }

// Unlike ColourName, an index past the table gives nullptr, not "", so the result must be checked
// before use.
const char* GroupName(std::uint32_t i) { return i < std::size(kAutoGroups) ? kAutoGroups[i].name : nullptr; }

}  // namespace automatic
