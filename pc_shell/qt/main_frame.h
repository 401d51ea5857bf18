// The application's main window: an 800 x 600 frame that cannot be resized,
// maximised or closed by the user, holding the view and a status bar of five
// panes (the echo line or a message, the extra line, an empty pane, the grand
// master and the rate), the coloured ones drawn in their own colours. Keys
// typed into the frame or any widget in it go to the console as PC keys.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <QMainWindow>
#include <QStatusBar>

#include "pc_shell/frame_panes.h"
#include "pc_shell/qt/kelvo_view.h"

class QLabel;

class CColorStatusBar : public QStatusBar {
 public:
  static constexpr int kPanes = 5;
  CColorStatusBar(QWidget* parent);

  // A pane's text; panes 0, 3 and 4 in their colours once given them.
  void SetPane(int pane, const PaneLook& look);
  void SetPaneText(int pane, const std::string& text);
  std::string PaneText(int pane) const;
  PaneLook Pane(int pane) const { return looks_[static_cast<std::size_t>(pane)]; }
  QLabel* PaneLabel(int pane) const { return labels_[static_cast<std::size_t>(pane)]; }

 private:
  std::array<QLabel*, kPanes> labels_{};
  std::array<PaneLook, kPanes> looks_{};
};

class CMainFrame : public QMainWindow, public IViewFrame {
 public:
  // `onCloseRequest` runs when the window system asks the frame to close:
  // the console closes it once it is down.
  CMainFrame(IViewSource& source, std::function<void()> onCloseRequest);
  ~CMainFrame() override;
  // Lets the next close through: the console is down.
  void AllowClose() { closeAllowed_ = true; }

  CKelvoView& View() { return *view_; }
  CColorStatusBar& StatusBar() { return *status_; }

  void UpdateEchoPanes() override;
  void SetEchoMessage(const std::string* text, bool error, bool exam) override;
  void UpdateGmRatePanes() override;
  void RefreshClock() override;
  bool MessageShown() const override { return messageShown_; }
  int StatusBarHeight() const override;

  // The local time as pane 0 shows it at the bare prompt; tests replace it.
  std::function<std::string()> clock_text;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Takes the keyboard events of every widget in the frame before they reach
  // it; dialogs and other windows keep theirs.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  IViewSource& source_;
  std::function<void()> onCloseRequest_;
  bool closeAllowed_ = false;
  bool messageShown_ = false;
  CColorStatusBar* status_ = nullptr;
  CKelvoView* view_ = nullptr;
};
