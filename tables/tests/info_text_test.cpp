#include "tables/info_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(InfoText, AppendsLinesColumnsAndNumbers) {
  CInfoText t;
  t.AppendString("first", 0, 0, 1);  // no break in front of an empty text
  t.AppendString("second", 8, '>', 1);
  t.TabToColumn(12);
  t.AppendNumber(42);
  t.AppendString("", 0, 0, 1);
  t.AppendString("after", 0, 0, 1);  // the text already ends in a break
  t.InsertChar('!');
  EXPECT_EQ(t.Text(), "first\n>second     42\nafter!");
  t.TabToColumn(3);  // already past the column
  EXPECT_EQ(t.Text(), "first\n>second     42\nafter!");

  t.Clear();
  t.AppendString("ab", 5);
  EXPECT_EQ(t.Text(), "ab   ");
  t.SetText("abc");
  t.AppendString("d", 0, 0, 1);
  EXPECT_EQ(t.Text(), "abc\nd");
  EXPECT_EQ(t.Cursor(), 5u);
}

TEST(InfoText, NumberForms) {
  struct Case {
    std::int32_t value;
    std::uint8_t hex, tenths;
    const char* text;
  };
  const Case cases[] = {{123, 0, 1, "12.3"}, {255, 1, 0, "0xff"}, {7, 0, 0, "7"},
                        {5, 0, 1, "0.5"},   {-1, 0, 0, "4294967295"}};
  for (const Case& c : cases) {
    CInfoText t;
    t.AppendNumber(c.value, c.hex, c.tenths);
    EXPECT_EQ(t.Text(), c.text) << c.value;
  }
}

TEST(InfoText, InsertionsHappenAtTheCursor) {
  CInfoText t;
  t.SetText("acd");
  EXPECT_EQ(t.PutCharAt('b', 1), 4);  // inside: inserted, the cursor on it
  EXPECT_EQ(t.Text(), "abcd");
  EXPECT_EQ(t.Cursor(), 1u);
  EXPECT_EQ(t.PutCharAt('B', 1), 1);  // at the cursor: replaced
  EXPECT_EQ(t.Text(), "aBcd");
  t.InsertChar('x');
  EXPECT_EQ(t.Text(), "axBcd");
  t.Backspace();
  EXPECT_EQ(t.Text(), "aBcd");
  EXPECT_EQ(t.PutCharAt('e', -1), 5);  // nowhere: appended
  EXPECT_EQ(t.Cursor(), 4u);
  t.DeleteAtCursor();
  EXPECT_EQ(t.Text(), "aBcd");
  EXPECT_TRUE(t.ReadOnly());
  // A read-only buffer takes no insertion.
  t.AppendString("zz");
  t.InsertChar('z');
  t.AppendNumber(1);
  t.Backspace();
  t.TabToColumn(20);
  EXPECT_EQ(t.Text(), "aBcd");

  CInfoText copy, dest;
  copy.CopyTo(dest, t);
  EXPECT_EQ(dest.Text(), "aBcd");
  EXPECT_TRUE(dest.ReadOnly());
}

TEST(InfoText, NeverGrowsPastItsRoom) {
  CInfoText t;
  t.SetText(std::string(450, 'a').c_str());  // a whole text is cut to the room
  EXPECT_EQ(t.Length(), CInfoText::kCapacity);
  t.SetText(std::string(390, 'a').c_str());
  t.AppendString("0123456789abc");  // an append that does not fit is refused whole
  t.AppendNumber(1234567890);
  EXPECT_EQ(t.Length(), 390u);
  t.AppendString("01234567", 20);  // its padding stops at the room
  EXPECT_EQ(t.Length(), CInfoText::kCapacity);
  t.TabToColumn(500);
  t.InsertChar('x');
  EXPECT_EQ(t.Length(), CInfoText::kCapacity);
  // At the end of a full buffer a put replaces the last character.
  EXPECT_EQ(t.PutCharAt('!', -1), 398);
  EXPECT_EQ(t.Text().back(), '!');
}
