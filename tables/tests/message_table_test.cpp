/*
 * Checks the message and help tables by content: chosen entries are compared with their exact
 * texts, and sweeps over each whole table require every entry to be non-null, every empty entry to
 * be one shared string and every non-empty help text to start with "Help:". MessageText is also
 * checked past the table and for msg::NotTaken.
 */
#include "tables/message_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tables/help_texts.h"

// The cases go through MessageText, not MessageTable, so they test the lookup by code as well as
// the texts; some codes are written as a bare MessageCode{n}.
TEST(MessageTable, TextsByCode) {
  struct Case {
    MessageCode code;
    const char* text;
  };
  // Misspellings, trailing blanks and line breaks are the console's own.
  const Case cases[] = {
      {msg::LoadSuccessful, "LOAD SUCCESSFUL"},
      {MessageCode{20}, "SHUT DOWN COMPLETE - IT'S NOW SAFE TO TURN OFF SYSTEM"},
      {msg::FixturesParked, "FIXTURES PARKED."},
      {msg::TriggerStored, "TRIGER STORED"},
      {msg::QlistRenumbered, "QLIST RENUMBERD"},
      {msg::PbsUpdated, "PB'S UPDATED"},
      {msg::Connecting, "CONNECTING......."},
      {msg::UpdateLibrariesInScene, "UPDATE LIBRARIES IN SCENE?\nPRESS YES - TO UPDATE LIBRARY.\nPRESS NO - TO UPDATE "
           "SCENE.\nPRESS RESET - TO CANCEL. "},
      {msg::UpdateLibrariesInStep, "UPDATE LIBRARIES IN STEP?\nPRESS YES - TO UPDATE LIBRARY.\nPRESS NO - TO UPDATE "
           "STAP.\nPRESS RESET - TO CANCEL."},
      {msg::PatchExists, "PATCH EXISTS !\n\n\nPRESS CANCEL - TO ABORT PATCH OPERATION\n\n\nPRESS O.K. - TO "
           "OVERWRITE DIMMER ADDRESS "},
      {msg::DeleteHomeScene, "THIS SCENE IS ACTING AS HOME SCENE, DO YOU WHANT TO DELETE ANY WAY?"},
      {msg::InsertSoftwareDisk, "Insert disk with Kelvo software into floppy drive and press 'O.K.' to continue or "
           "'CANCEL' to abort"},
      {MessageCode{86}, "Disk #1 copied.Insert O.S. disk #2 to floppy drive and press 'O.K.' to continue or "
           "'CANCEL' to abort"},
      {msg::Error, "ERROR OCCURED"},
      {msg::FixturesNotFromPlayback, "FIXTRES ARE NOT COMING FROM ANY PLAYBACK"},
      {msg::IllegalKey, "ILLEGAL KEY"},
      {MessageCode{128}, "CAN'T LAUNCH PROCCESS"},
      {msg::IncorrectPassword, "INCORRECT PASSWORD"},
      {msg::NotEnoughAddresses, "NOT ENOUGH ADDRRESS SPACE"},
      {msg::AccessDenied, "ACCESS DENIED\nTO ENABLE - LOG ON AS PROGRAMMER."},
      {MessageCode{144}, "O.S. UPGRADE SUCCESSFUL. \nPlease restart the system for the changes to take "
            "effect."},
      {msg::DidYouKnow, "DID YOU KNOW?"},
  };
  // EXPECT_STREQ compares bytes, so trailing blanks and line breaks must match exactly; the code
  // is streamed to name the failing case.
  for (const Case& c : cases) EXPECT_STREQ(MessageText(c.code), c.text) << c.code;
}

TEST(MessageTable, EmptyEntriesShareOneTextAndCodesPastTheTableAreEmpty) {
  // The other empty entries are compared with entry 57 by pointer, so an entry holding its own
  // empty string fails even though its text is equal.
  const char* empty = MessageTable[57];
  for (std::uint32_t c : {21u, 57u, 63u, 80u, 136u}) {
    EXPECT_EQ(MessageTable[c], empty) << c;
    EXPECT_STREQ(MessageTable[c], "");
  }
  // ASSERT stops at a null entry before it is read below; outside the five listed codes every
  // entry must have text.
  for (std::size_t c = 0; c < kMessageCount; ++c) {
    ASSERT_NE(MessageTable[c], nullptr) << c;
    if (c != 21 && c != 57 && c != 63 && c != 80 && c != 136) {
      EXPECT_NE(MessageTable[c][0], '\0') << c;
    }
  }
  // KeepMessage and the largest 32-bit code both give an empty string.
  EXPECT_STREQ(MessageText(msg::KeepMessage), "");
  EXPECT_STREQ(MessageText(MessageCode{0xFFFFFFFF}), "");
  // A key no handler took is shown as an illegal key.
  EXPECT_STREQ(MessageText(msg::NotTaken), "ILLEGAL KEY");
}

// Entries 309 to 311 hold nothing but the prefix.
TEST(HelpTexts, FixedEntriesAndPrefixes) {
  EXPECT_STREQ(HelpTexts[kHelpPressKey], "Help:press key for help:");
  EXPECT_STREQ(HelpTexts[kHelpNoHelp], "Help:No help exists for this key in current system state");
  EXPECT_STREQ(HelpTexts[kHelpNotValid], "Help:Key is not valid in current system state");
  for (std::size_t i : {309u, 310u, 311u}) EXPECT_STREQ(HelpTexts[i], "Help:");

  // First lines as the keys name themselves, odd spellings included.
  struct Case {
    std::size_t index;
    const char* first_line;
  };
  // Only the first line is compared: when a text has no break, find returns npos and substr takes
  // the whole text, so one-line entries such as 285 are checked whole.
  const Case cases[] = {{3, "Help:EDIT"},
                        {36, "Help:SRTOR:"},
                        {102, "Help:Select previous fixtrue"},
                        {138, "Help:BOUNCERuns the step forwards and"},
                        {177, "Help:SMPTE description "},
                        {285, "Help:0"},
                        {294, "Help:9"},
                        {302, "Help:/ (slash)"},
                        {339, "Help: Slave Mode: If this system is in"}};
  for (const Case& c : cases) {
    std::string text = HelpTexts[c.index];
    EXPECT_EQ(text.substr(0, text.find('\n')), c.first_line) << c.index;
  }

  // Entry 29 supplies the shared empty text for the sweep.
  const char* empty = HelpTexts[29];
  for (std::size_t i = 0; i < kHelpTextCount; ++i) {
    ASSERT_NE(HelpTexts[i], nullptr) << i;
    if (HelpTexts[i][0] == '\0') {
      EXPECT_EQ(HelpTexts[i], empty) << i;  // one shared empty text
    } else {
      EXPECT_EQ(std::strncmp(HelpTexts[i], "Help:", 5), 0) << i;
    }
  }
}
