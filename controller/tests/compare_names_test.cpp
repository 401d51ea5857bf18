// Names compared as the libraries and the USITT ASCII import compare them.
#include <gtest/gtest.h>

#include "controller/console_core.h"

namespace {

TEST(CompareNamesNoCase, CaseAndTrailingSpacesOnly) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {{"Orange", "orange", true}, {"AMBER ", "amber", true}, {"Red", "Red  ", true},
               {"Orange", "Orangf", false}, {"Orang", "Orange", false}, {"", "  ", true},
               {"Cong Blue", "CongBlue", false}};
  for (const auto& c : cases) EXPECT_EQ(CompareNamesNoCase(c.a, c.b), c.equal) << c.a << "|" << c.b;
}

}  // namespace
