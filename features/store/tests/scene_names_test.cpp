// A name typed for a scene on a core over five channels: it goes on the
// scene, or waits for the store that makes it.
#include <gtest/gtest.h>

#include <string>

#include "controller/console_core.h"
#include "controller/tests/playing_console.h"
#include "features/store/store.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"

namespace kelvo {
namespace {

constexpr std::uint32_t kScene = 1;

// Scenes 1 to 3 stored.
class SceneNames : public test::FiveChannels<test::PlayingConsole> {
 protected:
  void SetUp() override {
    FiveChannels::SetUp();
    for (std::uint32_t n = 1; n <= 3; ++n) test::StoreConsoleScene(*system, n, {static_cast<std::uint16_t>(n * 10)});
  }
  // Scene n on the scene screen.
  void Choose(std::uint32_t type, std::uint32_t first, std::uint32_t last) {
    ASSERT_EQ(type, kScene);
    ASSERT_EQ(first, last);
    OnScreen(screen::kScene, kScene, static_cast<std::int32_t>(first));
    core().ClearNumberSelection();
  }
};

TEST_F(SceneNames, TypedNamesGoOnTheSceneOrWaitForItsStore) {
  Choose(kScene, 2, 2);
  // Text entry is entered from the scene screen, so the typed characters go to the name of the
  // scene chosen there.
  core().GoToMode(screen::kTextEntry, 0, 1);
  for (char c : std::string("Intro")) {
    InputEvent e{kFnCharacter, static_cast<std::uint32_t>(c), 0, 0};
    EXPECT_EQ(core().OnTextCharacter(&e), msg::Done);
  }
  InputEvent store{kFnStore, 0, 0, event_flags::kKeyEvent};
  // Scene 2 exists from SetUp, so STORE that ends the entry stores it with the name and the
  // console returns to the main screen.
  EXPECT_EQ(core().FinishTextEntry(&store), msg::SceneStored) << "SCENE STORED";
  {
    // The name is read back from the scene's record in the directory, not from the store's typed
    // text.
    const ObjectHandle h = dir().FindObject(CObjectDirectory::kScene, 0, 2);
    CObjectDirectory::Entry entry;
    dir().ReadEntry(h, entry);
    CObjectCursor c(dir(), h);
    EXPECT_EQ(NamedRecord(c.Pin(), entry.record_size).NameText(), "Intro");
  }
  EXPECT_EQ(core().Modes.CurrentMode.load(), screen::kMain);

  // Only scenes 1 to 3 exist, so scene 9 has no record to take the name yet.
  Choose(kScene, 9, 9);
  core().GoToMode(screen::kTextEntry, 0, 1);
  InputEvent e{kFnCharacter, 'X', 0, 0};
  EXPECT_EQ(core().OnTextCharacter(&e), msg::Done);
  // With no scene 9, the entry answers TextStored, sets the redispatch flag and keeps "X" as typed
  // text; no scene is created.
  EXPECT_EQ(core().FinishTextEntry(&store), msg::TextStored) << "TEXT STORED; the store makes scene 9";
  EXPECT_EQ(core().Dispatch.RedispatchFlag, 1);
  EXPECT_EQ(CStore::Of(core()).TypedText(), "X");
  EXPECT_EQ(dir().FindObject(CObjectDirectory::kScene, 0, 9), kNoHandle);
}

}  // namespace
}  // namespace kelvo
