#include "screens/info_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(InfoText, AppendsLinesColumnsAndNumbers) {
  CInfoText t;
  t.AppendString("first", 0, 0, true);  // no break in front of an empty text
  t.AppendString("second", 8, '>', true);
  t.TabToColumn(12);
  t.AppendNumber(-42);
  t.AppendString("", 0, 0, true);
  t.AppendString("after", 0, 0, true);  // the text already ends in a break
  t.InsertChar('!');
  EXPECT_EQ(t.Text(), "first\n>second     -42\nafter!");
  t.TabToColumn(3);  // already past the column
  EXPECT_EQ(t.Text(), "first\n>second     -42\nafter!");

  t.SetText("new");
  EXPECT_EQ(t.Text(), "new");
  EXPECT_EQ(t.Cursor(), 3u);
}

TEST(InfoText, NeverGrowsPastItsRoom) {
  CInfoText t;
  t.SetText(std::string(390, 'a').c_str());
  t.AppendString("0123456789abc");
  EXPECT_EQ(t.Text().size(), CInfoText::kCapacity);
  EXPECT_EQ(t.Text().substr(390), "012345678");
  t.TabToColumn(500);
  t.InsertChar('x');
  EXPECT_EQ(t.Text().size(), CInfoText::kCapacity);
}
