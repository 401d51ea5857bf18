// The cell pages of the object screens: one object number a cell with its
// name and its mark, the built-in items that share their number range, the
// entries of a snap, the playback grid of the live screens and the list of
// effect waves, drawn into the core's cell grid.
#pragma once

#include <cstddef>
#include <cstdint>

#include "controller/console_context.h"

class CellText;
namespace kelvo {
class SnapRecord;
}  // namespace kelvo

class CCellPages {
 public:
  explicit CCellPages(CConsoleContext& core) : core_(core) {}
  CCellPages(const CCellPages&) = delete;
  CCellPages& operator=(const CCellPages&) = delete;

  // The pages of a core.
  static CCellPages& Of(CConsoleContext& core) { return core.Units.Get<CCellPages>(); }
  static const CCellPages& Of(const CConsoleContext& core) { return core.Units.Get<CCellPages>(); }

  // Numbers and parents of -1 stand for none.
  void FillPlaybackGrid(std::uint32_t grid_kind, std::uint32_t clear);
  void FillObjectCells(std::uint32_t type, std::int32_t selected, std::uint32_t builder, std::int32_t parent);
  void FillBuiltInEffectCells(std::uint32_t first_item, std::int32_t selected);
  void FillGroupAndDeviceCells(std::uint32_t first_item, std::int32_t selected);
  void FillColourPresetCells(std::uint32_t bank, std::uint32_t first_item, std::int32_t selected);
  // Null shows nothing; entries from 0.
  void FillSnapPlaybackCells(const kelvo::SnapRecord* snap, std::uint32_t selected_entry);
  // Display modes 19, 40 and 41: the entries of the snap under edit.
  void FillHeldSnapCells(std::uint32_t display_mode);
  // Display mode 22: the effect waves.
  void RenderEffectWaveCells();
  // Copies the record's name (or, with the kind-name flag, the kind's name)
  // and the current bank's letter; returns the characters of the name part.
  std::size_t CopyObjectName(char* out, ObjectHandle handle, std::size_t room, bool kind_name);

 private:
  // Marks the cell of page item `number` (from 1) when it lies on the page.
  void MarkItemCell(std::uint32_t first_item, std::int32_t number);
  void PlaybackNameLine(CellText& text, const kelvo::CPlayback& p, bool object_shown);
  void PlaybackRateLine(CellText& text, const kelvo::CPlayback& p);

  CConsoleContext& core_;
};
