// Seeds of the USITT text target: show texts laid out with the writer's own
// helpers, in this console's form and in another console's.
#include <string>

#include "fuzz/seeds/seed_registry.h"
#include "show_data/usitt_ascii.h"

using namespace kelvo;

// Both seeds are literal texts, so the target sees them exactly as written here.
KELVO_FUZZ_SEEDS(fuzz_usitt_text) {
  // The padding, names and times come from the writer's own helpers, so this text follows any
  // change in how this console writes them. It runs through patch, device, spot and XY sections, a
  // cue list with one cue, a library entry and a group, and ends with ENDDATA.
  const std::string own =
      std::string("MANUFACTURER\t") + kAsciiManufacturer + "\nCONSOLE\t" + kAsciiConsole + "\n" +
      "PATCH 1\t\t" + AsciiPad4(1) + "<" + AsciiPad4(5) + "@100 " + AsciiPad4(2) + "<" +
      AsciiPad4(6) + "@100 \n" + "$DEVICEDEF\t" + AsciiPad2(2) + "\t" + AsciiName("Mover 2000") +
      "\t01<03 02<00 \n" + "$PATCHSPOT\t" + AsciiPad4(1) + "=02<1/2 \n" + "$PATCHXY\t0001<05 \n" +
      "$QLIST\t 2\nCUE\t   12.3\nTEXT\t\t" + AsciiName("Sunrise") + "\nDOWN\t\t" +
      AsciiTimeText(0) + "\nUP\t\t" + AsciiTimeText(500) + "\n$$DELAY\t\t" + AsciiTimeText(150) +
      "\nLINK\t\t0.0\n$$LOOP\t\t4.0 , 3\nCHAN\t\t1@H FF, 2@H07, \n$$SPOT\t1 0@100=POS<4, 1@50, \n" +
      "\n$LIB_C\t 3\nTEXT\t" + AsciiName("Blue") + "\n$$SPOT\t1 1@25, \n" +
      "GROUP\t 4\n\nTEXT\t" + AsciiName("Front") + "\nCHAN\t1, 2, \n$$SPOT\t1, \nENDDATA\t\n";
  seeds.Add("own", own);
  // Uses CR LF line ends, keywords in mixed case, and levels written as FL, as H or h hex and as a
  // fraction, unlike the form the writer produces.
  seeds.Add("other",
            "! Written by another console\r\nIdent 3:0\r\nManufacturer Other Lights\r\n"
            "Clear All\r\npatch 1 1<3@FL 2<4@100 3<5@H1F\r\ncue 5 1\r\ntext Opening\r\n"
            "up 3 1.5\r\nDown 2.5\r\nCHAN 1/FL 2/h80 3/0.5\r\ncue 5.5\r\nlink 5\r\n"
            "Group 2\r\nchan 1/FL 3/FL\r\nEndData\r\n");
}
