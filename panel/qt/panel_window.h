// The panel's window, the form "Kelvo": the console's front panel with its
// LCD, keys, faders, wheels, joystick, lamps and 7-segment displays.
#pragma once

#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "panel/console_port.h"
#include "panel/panel_core.h"
#include "panel/panel_startup.h"
#include "panel/link_console_port.h"
#include "panel/qt/panel_widgets.h"
#include "platform/clock.h"
#include "platform/link/link_transport.h"
#include "platform/settings.h"
#include "wheel_control/rotaxa.h"

class QSocketNotifier;

namespace kelvo::panel {

struct PanelOptions {
  std::filesystem::path folder;           // the panel's own folder
  PanelDialogs* dialogs = nullptr;         // null: message boxes
  ClickSound* click = nullptr;             // null: "click.wav" in the folder
  ConsoleLauncher* launcher = nullptr;     // null: the link folder, KelvoVGA beside the panel
  IClock* clock = nullptr;                 // null: the default clock
  Settings* settings = nullptr;            // null: the settings file
};

class PanelWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PanelWindow(PanelOptions options);
  ~PanelWindow() override;

  // The start-up: settings, key faces, faders, then the console found or
  // started and attached, then the timers. False when the panel closed on the
  // way (no console, and the quit question answered Yes).
  bool Load();
  // A quit from outside (SIGTERM, SIGINT): the close, answered Yes.
  void QuitFromOutside();

  PanelCore& Core() { return *core_; }
  LinkConsolePort& Console() { return port_; }
  link::LinkThreadQueue& Queue() { return queue_; }

  PanelButton* Key(const QString& name) const;
  QSlider* Fader(int index) const { return sliders_[static_cast<std::size_t>(index)]; }
  PictureView* Led(int index) const { return leds_[static_cast<std::size_t>(index)]; }
  SegmentDisplay* Segment(int index) const { return segments_[static_cast<std::size_t>(index)]; }
  rotaxa::ObrinRotaxa* Wheel(int index) const { return wheels_[static_cast<std::size_t>(index)]; }
  LcdView* Lcd() const { return lcd_; }
  PictureView* JoystickPicture() const { return joystick_; }
  QWidget* SoundPicture() const { return soundPic_; }
  const QTimer& FaderTimer() const { return faderTimer_; }
  const QTimer& LampTimer() const { return lampTimer_; }
  const QTimer& JoystickTimer() const { return joystickTimer_; }

  // Lets the window take every key first.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The system-menu command: click sound on or off.
  void ToggleSound();
  // The pictures of the lamps and the faders' positions, from the core.
  void ShowLamps();
  void ShowFaders();

  // Every held key, wheel press and touch is let go, so that what took the
  // mouse (a menu, a dialog, another window) cannot keep one down.
  void ReleaseHeldControls();

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  enum class Connection { Attached, Refused, NotFound };
  // Finds or starts the console and attaches to it.
  Connection ConnectConsole();
  // The console opens its dialogs beside this window, not over it.
  void TellConsoleWhereThePanelStands();
  // On the fader timer: a console that has ended is reported.
  void WatchConsole();
  // Asks whether to start the console again, and does.
  void OfferConsoleStart();
  void Build();
  void ApplyButtonSkins();
  void ShowScreen();
  void ShowSegments();
  void PushPointer(int dx, int dy);
  void WheelMoved(int wheel, short button, float y);
  void WheelButton(int wheel, bool down);
  // The panel's own surface (no control) under a point of the window.
  bool IsBackground(const QPoint& pos) const;
  PanelButton* AddKey(QWidget* frame, const QString& name, std::uint16_t code, int x, int y, int w,
                      int h);
  PanelButton* AddPlainKey(QWidget* frame, const QString& name, std::uint16_t code, int x, int y,
                           int w, int h);

  PanelOptions options_;
  std::unique_ptr<PanelDialogs> ownDialogs_;
  std::unique_ptr<ClickSound> ownClick_;
  std::unique_ptr<ConsoleLauncher> ownLauncher_;
  link::LinkThreadQueue queue_;
  std::unique_ptr<link::LinkThreadQueue::Bind> bind_;
  QSocketNotifier* queueNotifier_ = nullptr;
  LinkConsolePort port_;
  std::unique_ptr<PanelCore> core_;
  bool quitFromOutside_ = false;
  bool closed_ = false;
  bool offeringStart_ = false;

  LcdView* lcd_ = nullptr;
  PictureView* joystick_ = nullptr;
  QWidget* soundPic_ = nullptr;
  std::array<QSlider*, kFaderCount> sliders_{};
  std::array<PictureView*, kLedImageCount> leds_{};
  std::array<SegmentDisplay*, 8> segments_{};
  std::array<rotaxa::ObrinRotaxa*, kWheelCount> wheels_{};
  std::array<bool, kWheelCount> wheelDown_{};
  std::array<PanelButton*, kLedButtonCodeEnd> keysByCode_{};
  std::array<PanelButton*, kPlaybackKeyCount> playbackKeys_{};
  std::vector<PanelButton*> allKeys_;
  QTimer faderTimer_;
  QTimer joystickTimer_;
  QTimer lampTimer_;
};

}  // namespace kelvo::panel
