// The system-settings property sheet: Behavior, Defaults, I.O. and View pages
// that edit settings of the console from the PC. Clicks act at once; each
// page's OK applies its edits. The frame's title band opens it from its
// context menu. The Behavior, Defaults and I.O. pages change the system
// options, which need the same right as on the console; the View page is the
// PC's own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include <QDialog>

#include "pc_shell/settings_pages.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QTabWidget;
class IViewSource;

class CPropSheetSystemSettings : public QDialog {
 public:
  // `set_layout` is the view's SetDisplayLayout(layout, close flag).
  CPropSheetSystemSettings(QWidget* parent, IViewSource& source,
                           std::function<void(std::uint32_t, std::uint32_t)> set_layout);

  bool LoadAllPages();
  // Reached by no key: each page's own OK applies that page.
  bool ApplyAllPages();
  // The page-select message: 0 Behavior, 1 Defaults, 2 and 3 Defaults with
  // the system or object time given, 4 I.O.
  std::int64_t OnSelectPage(std::uint64_t page, std::int64_t value);

  QTabWidget* tabs = nullptr;
  BehaviorPage behavior;
  DefaultsPage defaults;
  IoPage io;
  ViewPage view;

  // The controls, for the exchange.
  std::array<QCheckBox*, 5> behavior_checks{};  // FaderBO, ConsoleRate, ObjectInfo, PbAutoBO, Track
  QButtonGroup* pattern = nullptr;
  QButtonGroup* curve = nullptr;
  QButtonGroup* home_scene = nullptr;
  QLineEdit* scene = nullptr;
  std::array<QLineEdit*, 3> system_time{}, object_time{};
  std::array<QCheckBox*, 4> io_checks{};  // VC, remote, MIDI, SMPTE
  std::array<QLineEdit*, 2> vc_ports{};
  QLineEdit* frames = nullptr;
  QLineEdit* midi_channel = nullptr;
  QLineEdit* offset = nullptr;
  std::array<QCheckBox*, 4> view_checks{};  // channels, extra, spots, parameter time
  QButtonGroup* layout = nullptr;

  // Page actions, as their buttons and checks call them.
  void OnBehaviorClicked();
  void OnDefaultsClicked();
  void OnEnableMidi();
  void OnEnableSmpte();
  void OnLoadDefaults();
  void OnClock(int action);  // 0 start, 1 stop, 2 restart, 3 teach
  // A page's OK; false when the I.O. page's values are refused.
  bool OnPageOk(int page);

 private:
  QWidget* BuildBehavior();
  QWidget* BuildDefaults();
  QWidget* BuildIo();
  QWidget* BuildView();
  void ToControls();
  void FromControls();
  void ApplyPage(int page);
  void FullRedraw();
  // True when the user logged on may change the system options. Otherwise the
  // console and the sheet say "ACCESS DENIED" and the Behavior, Defaults and
  // I.O. controls show the settings as they stand.
  bool MayChangeOptions();

  IViewSource& source_;
  std::function<void(std::uint32_t, std::uint32_t)> set_layout_;
};
