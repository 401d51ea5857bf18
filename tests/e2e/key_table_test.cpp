// The key table's own check between rows: where the console stands before
// each row, and the row a failure names when an earlier row left the console
// away from home. STORE serves as the state left behind, with nothing
// between the rows that would end it.
#include <gtest/gtest-spi.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"

namespace {

using Console = flow::RigConsole;
using ::testing::HasSubstr;

// At home the run adds nothing; once a row has left a store under way, the
// rows after it name that row until the console stands at home again.
TEST(KeyTable, TheRowAfterWhichTheConsoleStoodAwayFromHomeIsNamed) {
  Console console(Console::Show::kNew);
  ASSERT_TRUE(console.Started()) << console.Describe();
  flow::TableRun run(console);
  EXPECT_EQ(run.BeforeRow(0, "CHAN 1 FULL"), "");
  console.Keys("Chan 1 Full");
  console.Reset();
  EXPECT_EQ(run.BeforeRow(1, "STORE"), "");
  console.Keys("Store");
  const std::string after = run.BeforeRow(2, "CHAN 2 FULL");
  EXPECT_THAT(after, HasSubstr("state left by row 2 \"STORE\""));
  EXPECT_THAT(after, HasSubstr("a store under way"));
  EXPECT_THAT(run.BeforeRow(3, "CHAN 3 FULL"), HasSubstr("state left by row 2 \"STORE\""));
  console.Reset();
  EXPECT_EQ(run.BeforeRow(4, "CHAN 4 FULL"), "");
}

// A table whose reset ends nothing, whose second row leaves a store under
// way and whose third row fails.
void RunTableWhoseThirdRowFails() {
  Console console(Console::Show::kNew);
  flow::KeyRow<Console> rows[] = {
      {"CHAN 1 FULL lights channel 1", nullptr, "Chan 1 Full", [](Console& c) { return c.WaitForLevel(1, 255); }},
      {"STORE asks what to store", nullptr, "Store", flow::Says("Include All Stage")},
      {"a row that fails", nullptr, "", [](Console&) { return false; }},
  };
  flow::RunKeyTable(console, rows, [](Console&) {});
}

TEST(KeyTable, AFailingRowNamesTheRowThatLeftItsState) {
  EXPECT_NONFATAL_FAILURE(RunTableWhoseThirdRowFails(), "state left by row 2 \"STORE asks what to store\"");
}

}  // namespace
