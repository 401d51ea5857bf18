// The main frame's view: the title band over the display area, the display
// grids in one of twelve layouts or an open map grid, and the receiver of the
// console's view messages (update, scroll, layouts, maps, dialogs, the
// popup, messages, the wait cursor). Every handler runs on the GUI thread and
// takes no console lock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QWidget>

#include "pc_shell/cue_sheet.h"
#include "pc_shell/dialog_placement.h"
#include "pc_shell/fixture_list_grids.h"
#include "pc_shell/view_layout.h"
#include "pc_shell/view_source.h"

class CGridWidget;
class CDisplaySelectDialog;
class CMessagePopup;
class CSoftKeyDialog;
class CPropSheetSystemSettings;
struct GridKeyHooks;

// What the view asks of its frame's status bar.
class IViewFrame {
 public:
  virtual ~IViewFrame() = default;
  virtual void UpdateEchoPanes() = 0;
  virtual void SetEchoMessage(const std::string* text, bool error, bool exam) = 0;
  virtual void UpdateGmRatePanes() = 0;
  // At the bare prompt pane 0 shows the time of day, kept running.
  virtual void RefreshClock() = 0;
  // Pane 0 shows a message.
  virtual bool MessageShown() const = 0;
  virtual int StatusBarHeight() const = 0;
};

class CKelvoView : public QWidget {
 public:
  CKelvoView(IViewSource& source, IViewFrame& frame, QWidget* parent = nullptr);
  ~CKelvoView() override;

  // A view message; the answer as the console's notifier returns it.
  std::int64_t OnViewMessage(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam);
  // The update step of a timer tick.
  bool UpdateDisplays();
  void LayoutDisplays(std::uint32_t layout);
  // Copies of the command and extra lines; true when either changed.
  bool UpdateEchoTexts();
  void ApplyColourScheme();

  const std::string& EchoCopy() const { return echo_text_; }
  const std::string& ExtraCopy() const { return extra_text_; }
  // The widget of a placed grid; null while it is down.
  CGridWidget* GridWidget(ViewGrid g) const { return widgets_[static_cast<int>(g)]; }
  CMasterView* MapGrid() const { return map_.get(); }
  CDisplaySelectDialog* DisplaySelect() const { return display_select_; }
  // Where the attached panel's window stands: dialogs open beside it.
  void SetPanelFrame(const WindowRect& frame) { panel_frame_ = frame; }
  CMessagePopup* Popup() const { return popup_.get(); }
  CSoftKeyDialog* SoftKeys() const { return soft_keys_; }
  std::uint32_t CurrentScheme() const { return scheme_; }
  // The system-settings sheet, loaded as it opens; the title band's context
  // menu opens it.
  CPropSheetSystemSettings* OpenSettingsSheet();
  CPropSheetSystemSettings* SettingsSheet() const { return settings_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::int64_t OpenDisplaySelect();
  void KeepBesidePanel(QWidget& dialog) const;
  std::int64_t SetLayout(std::uint32_t layout, std::int64_t close);
  std::int64_t OpenMap(std::uint64_t kind);
  std::int64_t CloseMap();
  std::int64_t Scroll(std::uint64_t wparam, std::int64_t value);
  std::int64_t Message(std::uint64_t wparam, std::int64_t kind);
  std::int64_t OpenSoftKeys();
  std::int64_t CloseSoftKeys();
  std::int64_t WaitCursor(bool on);
  std::int64_t FocusLayout(std::uint64_t layout);
  std::int64_t DisplaySelectStep(std::uint64_t key);
  void ClearEchoMessage(bool exam);
  void ShowPopup(const char* text);
  void ClosePopup();

  void CreateDisplay(const GridPlacement& p);
  void DestroyDisplay(ViewGrid g);
  void DestroyAllDisplays();
  void ClearDisplay(ViewGrid g);
  bool IsDisplayReady(ViewGrid g) const;
  void UpdateGrid(ViewGrid g, std::uint32_t requests);
  void ScrollGrid(ViewGrid g, std::uint32_t axis, std::int32_t value);
  void ScrollMap(std::uint32_t axis, std::int32_t value);
  CLiveGrid* LiveModel(ViewGrid g) const;
  void SetDialogsVisible(bool visible);
  GridKeyHooks KeyHooks();
  PostEvent Poster();

  IViewSource& source_;
  kelvo::DisplayOptions& Settings() { return source_.Header().Display; }
  IViewFrame& frame_;
  std::unique_ptr<CChannelGrid> channel_;
  std::unique_ptr<CSpotsGrid> spots_;
  std::unique_ptr<CExtraGrid> extra_;
  std::unique_ptr<CUKeysGrid> ukeys_;
  std::unique_ptr<CCueSheetGrid> cue_sheet_;
  std::unique_ptr<CQlistHeaderGrid> qlist_header_;
  std::array<CGridWidget*, kViewGridCount> widgets_{};
  std::unique_ptr<CMasterView> map_;
  CGridWidget* map_widget_ = nullptr;
  std::string echo_text_, extra_text_;
  CDisplaySelectDialog* display_select_ = nullptr;
  std::optional<WindowRect> panel_frame_;
  std::unique_ptr<CMessagePopup> popup_;  // has no parent
  CSoftKeyDialog* soft_keys_ = nullptr;
  CPropSheetSystemSettings* settings_ = nullptr;
  bool ready_ = true;
  bool area_fixed_ = false;
  int area_top_ = kTitleHeight, area_bottom_ = 0, area_width_ = 0;
  std::uint32_t scheme_ = 0;
  std::uint32_t requests_ = 0;  // of the update running
  bool wait_cursor_ = false;
};
