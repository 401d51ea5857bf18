// Screen 161, display select: picks the layout of the PC's display grids.
// The keys move the layout the screen points at and step the PC's
// display-selection dialog with it; a number typed on the keypad applies
// that layout, closes the dialog and leaves; ENTER or O.K. leaves. The
// dialog is driven through the shell's calls, never by key or mouse events
// sent to the desktop.
#include "features/system/system.h"

#include "controller/console_context.h"
#include "controller/shell_port.h"
#include "show_data/show_header.h"

namespace {

constexpr std::uint32_t kLastLayout = 10;
// What the dialog's keys would be: Up, Down and Enter.
constexpr std::uint32_t kVkUp = 38;
constexpr std::uint32_t kVkDown = 40;
constexpr std::uint32_t kVkReturn = 13;

}  // namespace

MessageCode CSystem::LeaveDisplaySelect() {
  if (const MessageCode r = core_.GoBack(); msg::IsFailure(r)) return r;
  return msg::Done;
}

MessageCode CSystem::PointAtLayout(InputEvent* e) {
  // CHAN, ML, EXTRA point at layouts 1..3; the dialog follows at ENTER.
  if (e->argument < 3) core_.Services.Header->Display.select_index = e->argument + 1;
  return msg::Done;
}

MessageCode CSystem::PointAtPlaybackLayout() {
  core_.Services.Header->Display.select_index = 4;
  return msg::Done;
}

MessageCode CSystem::PointAtQlistLayout() {
  core_.Services.Header->Display.select_index = 5;
  return msg::Done;
}

MessageCode CSystem::KeepPointerStill() {
  // The trackball would move the PC's pointer here; the pointer is the
  // user's, so the wheels do nothing on this screen.
  core_.Display.RedrawRequests = 0;
  return msg::Done;
}

MessageCode CSystem::ApplyDisplayLayout() {
  if (core_.Services.Shell) {
    core_.Services.Shell->StepDisplaySelect(kVkReturn);
    core_.Services.Shell->SetDisplayLayout(core_.Services.Header->Display.select_index, false);
  }
  // The layout is applied; with no screen to go back to, this one stays up.
  static_cast<void>(core_.GoBack());
  return msg::Done;
}

MessageCode CSystem::OpenDisplaySelectDialog() {
  // The dialog opens on the layout shown; the keys start from it too, so
  // ENTER never applies a layout other than the one the dialog points at.
  if (core_.Services.Header->Display.layout <= kLastLayout)
    core_.Services.Header->Display.select_index = core_.Services.Header->Display.layout;
  if (core_.Services.Shell) {
    core_.CloseMapGrid();
    core_.Services.Shell->OpenDisplaySelectDialog();
  }
  return msg::Done;
}

MessageCode CSystem::StepDisplaySelect(std::uint32_t argument) {
  core_.ClearTypedNumber();
  std::uint32_t& index = core_.Services.Header->Display.select_index;
  if (argument == 1 && index + 1 <= kLastLayout) {
    ++index;
    if (core_.Services.Shell) core_.Services.Shell->StepDisplaySelect(kVkDown);
  } else if (argument == 0 && index >= 1 && index <= kLastLayout) {
    --index;
    if (core_.Services.Shell) core_.Services.Shell->StepDisplaySelect(kVkUp);
  }
  return msg::Done;
}

MessageCode CSystem::DisplaySelectKeypad(InputEvent* e) {
  // The point counts as digit 10 here, so every layout is one key: the
  // layout shows, the dialog closes and the main screen is back at once.
  const MessageCode r = core_.KeypadEntry(e);
  if (msg::IsSuccess(r)) {
    if (core_.Entry.TypedNumber != keypad::kNoNumber) core_.Services.Header->Display.select_index = core_.Entry.TypedNumber;
    if (core_.Services.Shell) core_.Services.Shell->SetDisplayLayout(core_.Services.Header->Display.select_index, true);
    core_.GoToMode(screen::kMain, 0, 1);
  }
  core_.ClearTypedNumber();
  return r;
}

void CSystem::ShowDisplaySelectHelp() {
  for (const char* line :
       {"Display Select:\n", "- For direct selection, select display number from the console keypad.\n", "\nOr\n",
        "- Use the PREV,NEXT keys to navigate.\n", "- Use an external mouse.\n",
        "- Use the trackball and X Lock key.\n", "- To apply press OK or ENTER key.\n"})
    core_.InfoText.AppendString(line);
}
