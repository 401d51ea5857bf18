// Draws the console screen from what the console core composed: the twelve
// soft keys, three wheel labels, the command and extra lines and the main
// area with a message or the touch cells. Each paint draws only what differs
// from the copy it took at the end of the previous one.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "renderer/cell_grid.h"
#include "renderer/repaint_bits.h"
#include "renderer/screen_draw.h"
#include "renderer/screen_surface.h"

constexpr int kSoftKeyZones = 12;
constexpr int kWheelZones = 3;
constexpr int kScreenZoneCount = kSoftKeyZones + kWheelZones;
constexpr int kScreenLabelSize = 28;
constexpr int kCommandLineSize = 256;

// Zones 0 to 11 show the soft keys, 12 to 14 the wheel labels.
extern const ScreenZone ScreenZoneTable[kScreenZoneCount];

// Touch codes of HitTest.
constexpr std::uint8_t kTouchNone = 255;
constexpr std::uint8_t kTouchSoftKeyBase = 86;
constexpr std::uint8_t kTouchCellBase = 138;

constexpr std::uint8_t kProgressGlyph = 139;
constexpr int kCommandLineChars = 39;

struct PainterSoftKey {
  std::uint32_t FunctionCode = 0;
  char Label[kScreenLabelSize] = {};
  std::uint8_t Style = 0;
  bool operator==(const PainterSoftKey&) const = default;
};

struct PainterWheelLabel {
  char Label[kScreenLabelSize] = {};
  std::uint8_t Style = 0;
  bool operator==(const PainterWheelLabel&) const = default;
};

// What the screen shows, as the console core composed it.
struct ScreenContent {
  PainterSoftKey SoftKeys[kSoftKeyZones];
  PainterWheelLabel Wheels[kWheelZones];
  bool HasGrid = false;
  CellGrid Grid;
  // A copy of the message: the painter keeps the scroll fields it works out
  // in its own copy and never writes into the console's.
  ScreenMessage Message;
  bool HasCommandLine = false;
  char CommandLine[kCommandLineSize] = {};
  char ExtraLine[kCommandLineSize] = {};
  std::uint8_t SideColumnsFree = 0;
  std::uint32_t ProgressFlag = 0;
  std::uint8_t CommandLineCentred = 0;
};

// The console side of the painter; the system object reads the console core.
class IScreenSource {
 public:
  virtual ~IScreenSource() = default;
  virtual void ReadScreen(ScreenContent& out) = 0;
};

// Geometry of the last cell drawing, also used by the hit test.
struct CellLayout {
  std::uint32_t Count = 0;
  std::uint32_t Rows = 0;
  std::uint32_t Columns = 0;
  std::uint32_t CellWidth = 0;
  std::uint32_t CellHeight = 0;
  std::uint32_t OriginX = 0;
  std::uint32_t OriginY = 0;
  std::uint32_t RowMajor = 0;

  // Top-left corner of cell i.
  void CellOrigin(std::uint32_t i, int& x, int& y) const;
};

struct ChangedRect {
  std::int32_t x, y, width, height;
  bool operator==(const ChangedRect&) const = default;
};

class CScreenPainter {
 public:
  CScreenPainter();

  void SetSource(IScreenSource* source) { source_ = source; }
  // ORs change bits in; the next paint takes them.
  void RequestScreenRepaint(std::uint8_t flags) { changeFlags_.fetch_or(flags); }
  std::uint8_t PendingChanges() const { return changeFlags_.load(); }

  // Redraws what changed into the surface (at least 320 x 240). Answers the
  // change bits the paint took, or while the screen is held the bits that
  // wait: what followers of the screen (the console link) are told changed.
  std::uint8_t Paint(ScreenSurface& surface);
  // 255 for nothing, 86 + k for soft key k, 138 + i for cell i.
  std::uint8_t HitTest(std::int32_t x, std::int32_t y);
  // Set by HitTest while the touch lay on the screen; the input mapper reads it.
  std::uint8_t TouchFlag() const { return touchFlag_.load(); }
  void ClearTouchFlag() { touchFlag_.store(0); }
  // The whole screen cleared and the text shown as up to 16 lines of 40.
  int ShowFullText(ScreenSurface& surface, const char* text);
  // While 1, paints leave the screen as it is.
  void SetScreenHold(std::uint32_t flag) { hold_.store(flag); }

  // Receives every changed rectangle after a paint.
  void SetScreenUpdateHook(std::function<void(const ChangedRect&)> hook) {
    updateHook_ = std::move(hook);
  }

  CellLayout Layout() const;
  std::uint32_t ProgressCounter() const { return progressCounter_; }

 private:
  struct Snapshot {
    PainterSoftKey SoftKeys[kSoftKeyZones];
    PainterWheelLabel Wheels[kWheelZones];
    CellGrid Grid;
    ScreenMessage Message;
    char CommandLine[kCommandLineSize] = {};
    char ExtraLine[kCommandLineSize] = {};
    std::uint8_t SideColumnsFree = 0;
  };
  // What the hit test needs of the last paint; it runs on another thread.
  struct HitState {
    CellLayout Layout;
    bool SideColumnsFree = false;
    bool MessageShown = false;
  };

  void ResetSnapshot(std::uint32_t firstNumber, std::uint8_t sideColumns);
  void PaintZones(bool full);
  // False while the progress bar stands over the lines.
  bool PaintTextLines(bool full);
  void PaintMainArea(bool full);
  void DrawCell(std::uint32_t i, const GridCell& cell, bool clearFirst);
  void AddChangedRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  void FlushChangedRects();
  // The snapshot of the parts drawn (repaint:: bits); the others keep the
  // one of their last paint.
  void TakeSnapshot(std::uint8_t drawn);

  IScreenSource* source_ = nullptr;
  std::atomic<std::uint8_t> changeFlags_{repaint::kAll};
  std::atomic<std::uint32_t> hold_{0};
  std::atomic<std::uint8_t> touchFlag_{0};
  bool firstPaint_ = true;
  ScreenDrawContext dc_;
  ScreenSurface* surface_ = nullptr;
  ScreenContent current_;
  Snapshot snapshot_;
  CellLayout layout_;
  std::uint32_t progressCounter_ = 0;
  // The progress bar covered the command line: draw it again when it ends.
  bool commandLineCovered_ = false;
  bool zoneChanged_[kScreenZoneCount] = {};
  bool extraLineChanged_ = false;
  bool commandLineChanged_ = false;

  mutable std::mutex hitMutex_;
  HitState hit_;

  static constexpr int kMaxChangedRects = 100;
  ChangedRect changed_[kMaxChangedRects] = {};
  int changedCount_ = 0;
  std::function<void(const ChangedRect&)> updateHook_;
};
