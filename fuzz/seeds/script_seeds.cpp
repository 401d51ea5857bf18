// Seeds of the keystroke-script target: scripts the console's own recorder
// writes while keys are handled.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/input_event.h"
#include "engine/keystroke_script.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/seeds/seed_registry.h"

using namespace kelvo;

namespace {

std::string Recorded(std::initializer_list<InputEvent> keys) {
  const std::filesystem::path& folder = fuzz::ScratchFolder("seed-key-script");
  CKeystrokeScript script(folder);
  script.Delete();
  script.SetMode(CKeystrokeScript::kRecord);
  for (const InputEvent& e : keys) script.OnHandledEvent(e);
  script.Close();
  return fuzz::ReadFile(folder / CKeystrokeScript::kFileName);
}

InputEvent Key(std::uint8_t code, std::uint32_t argument = 0, std::int32_t value = 0) {
  return InputEvent{code, argument, value, event_flags::kKeyEvent};
}

}  // namespace

KELVO_FUZZ_SEEDS(fuzz_key_script) {
  // CHAN 1 FULL, then a scene stored with ENTER as the answer.
  seeds.Add("chan-1-full", Recorded({Key(kFnSelectionKind, 0), Key(kFnKeypad, 62),
                                     Key(kFnLevel, 2), Key(kFnScene), Key(kFnKeypad, 62),
                                     Key(kFnStore), Key(kFnEnter)}));
  // CUE then ENTER with no cue, and PAGE up from the cue screen.
  seeds.Add("cue-then-enter", Recorded({Key(kFnCue), Key(kFnEnter), Key(kFnPage, 1, 3),
                                        Key(kFnSetup), Key(kFnEnter)}));
}
