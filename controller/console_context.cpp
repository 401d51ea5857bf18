/*
 * Defines the context members kept out of the header. The constructor sends the DMX-address
 * selection's view updates into the services' request word. Also here are the case-blind name
 * comparison, the allocator that ends the program when memory runs out, and the resize of the
 * per-rig stores.
 */
#include "controller/console_context.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "show_data/rig_setup.h"

namespace {
constexpr std::uint32_t kViewFullRedraw = 0x01;
}  // namespace

bool CompareNamesNoCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  // E.g. "Wash  " and "WASH" are equal; "Wash" and "Washer" are not, since "er" is not spaces.
  while (i < a.size() && j < b.size() &&
         std::tolower(static_cast<unsigned char>(a[i])) == std::tolower(static_cast<unsigned char>(b[j]))) {
    ++i;
    ++j;
  }
  while (i < a.size() && a[i] == ' ') ++i;
  while (j < b.size() && b[j] == ' ') ++j;
  return i == a.size() && j == b.size();
}

CConsoleContext::CConsoleContext(const ConsoleCoreDeps& deps)
    : Services(deps, own_) {
  Selections.Addresses.ViewUpdates = [this](std::uint32_t bits) { RequestViewUpdates(bits); };
}

void* CConsoleContext::AllocateOrExit(std::size_t bytes) {
  // Never ask for zero bytes: a rig without cells still gets a block.
  void* block = Services.Alloc(bytes == 0 ? 1 : bytes);
  if (!block) ExitOutOfMemory();
  return block;
}

void CConsoleContext::ExitOutOfMemory() {
  std::fprintf(stderr, "KelvoVGA: out of memory while building the console core\n");
  // _Exit ends the process at once with status 92, running no destructors or atexit handlers.
  std::_Exit(92);
}

void CConsoleContext::ClearMessageArea() { InfoText.Clear(); }

bool CConsoleContext::SingleLevelSelection() const {
  const std::uint32_t level = Path.LastObjectLevel < 9 ? Path.LastObjectLevel : 8;
  return NumberSelection.IsSingleOrTag(level);
}

void CConsoleContext::ResizeForRig() {
  // Without a rig, nothing changes and no redraw is requested.
  if (Services.Rig == nullptr) return;
  Services.CellCount = Services.Rig->CellCount();
  Services.FixtureCount = Services.Rig->FixtureCount();
  SizeFeaturesForRig();
  RequestViewUpdates(kViewFullRedraw);
}

void CConsoleContext::SizeFeaturesForRig() {
  if (Features().SizeEditorForRig() != msg::Done || Features().SizeStoreForRig() != msg::Done)
    ExitOutOfMemory();
}
