// The store and delete tests' fixture: the programmer's fixture with the
// object path set by hand, keys sent, and the questions answered.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "controller/tests/programmer_fixture.h"

namespace programmer_test {

class StorePathFixture : public Programmer {
 protected:
  // The console in the editor, then on a store screen, with the object path
  // at `level` naming (type, number) under (parent type, parent number).
  void PathTo(std::uint32_t type, std::int32_t number, std::uint32_t parent_type = 0,
              std::int32_t parent = -1) {
    core->GoToMode(screen::kEditor, 0, 1);
    core->GoToMode(screen::kStoreScene, 0, 1);
    const std::uint32_t level = parent_type != 0 ? 2 : 1;
    if (parent_type != 0) {
      core->Path.ObjectTypes[1] = parent_type;
      core->Path.ObjectNumbers[1] = parent;
    }
    core->Path.ObjectTypes[level] = type;
    core->Path.ObjectNumbers[level] = number;
    core->Path.CurrentLevel = level;
  }
  // Runs `command` with the answering keys queued; returns how many of
  // them it took.
  std::size_t Answered(const std::vector<std::uint8_t>& keys, const std::function<void()>& command) {
    for (std::uint8_t k : keys) queue_.Push(InputEvent{k, 0, 0, event_flags::kKeyEvent});
    command();
    std::size_t left = 0;
    while (queue_.PopSlot() != nullptr) ++left;
    return keys.size() - left;
  }
  void Key(std::uint8_t code, std::uint32_t argument = 0) {
    InputEvent e{code, argument, 0, event_flags::kKeyEvent};
    core->DispatchInputEvent(&e);
  }
  void Type(std::uint32_t n) {
    for (char c : std::to_string(n)) Key(kFnKeypad, 61 + static_cast<std::uint32_t>(c - '0'));
  }
};

}  // namespace programmer_test
