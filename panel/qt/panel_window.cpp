/*
 * Implements the panel's Qt window, which lays out every control of the console's front panel and
 * passes the user's input to PanelCore. It shows what the core holds on the LCD, the lamps, the
 * faders and the 7-segment displays. The constructor fills each null option with a default, builds
 * the core and the link queue that pumps console messages on this thread, and calls Build to
 * create the widgets. Load must follow: it applies key faces, loads the faders, finds or starts
 * the console and only then starts the three timers that drive the fader, joystick and lamp work.
 * The core reports screen and segment changes through its listener, and the timers pull lamp and
 * joystick state. On close, held controls are released, the timers stop, the core gets a chance to
 * write the fader file and the port is detached.
 */
#include "panel/qt/panel_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QSocketNotifier>

#include <cstdio>

#include "panel/qt/click_sound.h"
#include "panel/qt/virtual_keys.h"

namespace kelvo::panel {

namespace {

using namespace link::panel_key;

// PanelDialogs shown as modal QMessageBox boxes over the window; each call blocks in its own event
// loop until the user answers, so timers and link messages keep running meanwhile.
class MessageBoxDialogs final : public PanelDialogs {
 public:
  explicit MessageBoxDialogs(QWidget* parent) : parent_(parent) {}
  // A critical message gets the Critical icon, any other gets none; the call returns only after Ok
  // or the box is closed.
  void Inform(const std::string& title, const std::string& text, bool critical) override {
    QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    parent_);
    box.exec();
  }
  // Only an explicit Yes counts; No or dismissing the box returns false, which keeps the panel
  // open.
  bool AskQuit() override {
    return QMessageBox::question(parent_, kPanelTitle, kQuitQuestion,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  }
  // Same rule as AskQuit: anything but Yes means the console is not started.
  bool AskStartConsole() override {
    return QMessageBox::question(parent_, kPanelTitle, kStartConsoleQuestion,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  }

 private:
  QWidget* parent_;
};

// The console's window in the link folder; the console program beside the panel.
class LinkLauncher final : public ConsoleLauncher {
 public:
  // The queue is borrowed, not owned, and must outlive the launcher; the handler is handed to
  // every connection that Find returns.
  LinkLauncher(std::filesystem::path folder, link::LinkThreadQueue* queue,
               link::LinkHandler handler)
      : folder_(std::move(folder)), queue_(queue), handler_(std::move(handler)) {}
  // Searches the link folder for the console's window by class and caption, using the
  // panel-to-console timeouts; messages arriving on the connection go to handler_ through queue_.
  std::unique_ptr<link::LinkConnection> Find() override {
    return link::FindWindow(LinkFolder().string(), link::kSystemWindowClass,
                            link::kSystemWindowCaption, queue_, handler_,
                            link::LinkTimeouts::PanelToConsole());
  }
  // Returns as soon as the process has been launched or has failed; whether the console's window
  // then appears is left to the caller's later Find.
  bool Start() override {
    const QString program = QString::fromStdString(ConsoleProgramPath(folder_).string());
    // startDetached runs the program itself (no shell) and leaves no zombie behind.
    const bool started = QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    if (!started) std::fprintf(stderr, "KelvoPanel: cannot start %s\n", program.toLocal8Bit().constData());
    return started;
  }

 private:
  std::filesystem::path folder_;
  link::LinkThreadQueue* queue_;
  link::LinkHandler handler_;
};

// Borderless group frame whose background is painted from the inherited palette; the parent owns
// it, so no delete is needed.
QFrame* Frame(QWidget* parent, const QString& name, int x, int y, int w, int h) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setFrameStyle(QFrame::NoFrame);
  f->setGeometry(x, y, w, h);
  f->setAutoFillBackground(true);
  return f;
}

// Bold 10-pixel centred caption in a light colour on the frame's background; owned by the parent
// like the frames.
QLabel* Label(QWidget* parent, const QString& name, const QString& text, int x, int y, int w,
              int h) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(x, y, w, h);
  l->setAlignment(Qt::AlignCenter);
  QFont f = l->font();
  f.setPixelSize(10);
  f.setBold(true);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, QColor(235, 240, 245));
  l->setPalette(pal);
  return l;
}

// Wraps the frame's bytes without copying as an 8-bit indexed image, one byte per pixel and
// kLcdWidth bytes per row, then pads the colour table to 256 entries with black so every possible
// byte maps to a colour: with a 16-entry palette, indexes 16 to 255 draw black. The final copy
// detaches the image from the frame's buffer, so it stays valid after the frame changes.
QImage ScreenImage(const link::LcdFrame& frame) {
  QImage image(frame.pixels.data(), link::kLcdWidth, link::kLcdHeight, link::kLcdWidth,
               QImage::Format_Indexed8);
  QList<QRgb> colours;
  for (const link::Rgb& c : frame.palette) colours.push_back(qRgb(c.r, c.g, c.b));
  while (colours.size() < 256) colours.push_back(qRgb(0, 0, 0));
  image.setColorTable(colours);
  return image.copy();  // own the pixels
}

}  // namespace

// Order matters here: the folder is defaulted first because the click sound and the launcher are
// built from it, and each own* pointer keeps a default alive while options_ refers to it.
PanelWindow::PanelWindow(PanelOptions options) : options_(std::move(options)) {
  if (options_.folder.empty())
    options_.folder = QCoreApplication::applicationDirPath().toStdString();
  if (!options_.dialogs) {
    ownDialogs_ = std::make_unique<MessageBoxDialogs>(this);
    options_.dialogs = ownDialogs_.get();
  }
  if (!options_.click) {
    ownClick_ = std::make_unique<QtClickSound>(
        QString::fromStdString((options_.folder / "click.wav").string()));
    options_.click = ownClick_.get();
  }
  if (!options_.clock) options_.clock = &DefaultClock();
  if (!options_.settings) options_.settings = &Settings::Instance();

  // port_ is declared before core_, so it already exists when the core takes it by reference; the
  // core's second folder is the one holding the settings file.
  core_ = std::make_unique<PanelCore>(port_, *options_.click, options_.folder,
                                      options_.settings->File().parent_path());
  // The core's two change notifications repaint the LCD and the 7-segment displays.
  core_->SetListener({[this] { ShowScreen(); }, [this] { ShowSegments(); }});

  // The console's messages are handled on this thread, also while it waits
  // in a send of its own.
  bind_ = std::make_unique<link::LinkThreadQueue::Bind>(queue_);
  // The queue's wake descriptor turns readable when console work is waiting; the notifier then
  // pumps it from the Qt event loop on this thread.
  queueNotifier_ = new QSocketNotifier(queue_.WakeFd(), QSocketNotifier::Read, this);
  connect(queueNotifier_, &QSocketNotifier::activated, this, [this] { queue_.Pump(); });
  // The default launcher routes each console message to the core and returns the core's answer to
  // the link.
  if (!options_.launcher) {
    ownLauncher_ = std::make_unique<LinkLauncher>(
        options_.folder, &queue_,
        [this](const link::LinkMessage& m) { return core_->HandleConsoleMessage(m); });
    options_.launcher = ownLauncher_.get();
  }

  // Build must run before the timers are wired, since their handlers use joystick_ and the lamp
  // widgets; the timers are only configured here, and Load starts them.
  Build();
  faderTimer_.setInterval(kFaderPeriodMs);
  joystickTimer_.setInterval(kJoystickPeriodMs);
  lampTimer_.setInterval(kLampPeriodMs);
  // The dead-console check runs first on each fader tick, so a console that ended is detached
  // before the core's fader work runs.
  connect(&faderTimer_, &QTimer::timeout, this, [this] {
    WatchConsole();
    core_->FaderTick();
  });
  // The core returns the joystick picture to show for this tick.
  connect(&joystickTimer_, &QTimer::timeout, this,
          [this] { joystick_->SetPicture(core_->JoystickTick()); });
  // The core advances its lamp state, then every lamp is repainted from it.
  connect(&lampTimer_, &QTimer::timeout, this, [this] {
    core_->LampTick();
    ShowLamps();
  });
  // An application-wide filter, so key events meant for any widget of this window reach
  // eventFilter before that widget.
  qApp->installEventFilter(this);
}

// The filter is removed and the timers stopped first so no key event or tick reaches the core
// while members are torn down; the port is detached while core_ still exists.
PanelWindow::~PanelWindow() {
  qApp->removeEventFilter(this);
  faderTimer_.stop();
  joystickTimer_.stop();
  lampTimer_.stop();
  port_.Detach();
}

// Creates a captioned key whose face tag comes from KeyTag; an unknown code gets no caption. Codes
// below kLedButtonCodeEnd are registered in keysByCode_ so ShowLamps can light them, and every key
// joins allKeys_ so ReleaseHeldControls reaches it.
PanelButton* PanelWindow::AddKey(QWidget* frame, const QString& name, std::uint16_t code, int x,
                                 int y, int w, int h) {
  const link::PanelKeyInfo* info = link::FindPanelKey(code);
  QString caption = info ? QString::fromUtf8(info->caption.data(), static_cast<int>(info->caption.size())) : QString();
  // Pause shows two vertical bars in place of its table caption.
  if (code == Pause) caption = QString::fromUtf8("\u2759\u2759");
  auto* key = new PanelButton(name, caption, KeyTag(code), PanelButton::Kind::Picture, frame);
  key->setGeometry(x, y, w, h);
  // Codes at or above kLedButtonCodeEnd are never lamp-lit, so they stay out of the lookup table.
  if (code < keysByCode_.size()) keysByCode_[code] = key;
  allKeys_.push_back(key);
  connect(key, &PanelButton::Pressed, this, [this, code] {
    if (code == Shift)
      core_->ShiftPressed();
    else
      core_->KeyPressed(code);
  });
  // The SHIFT button's own release sends nothing: the latch sends it later.
  if (code != Shift)
    connect(key, &PanelButton::Released, this, [this, code] { core_->KeyReleased(code); });
  return key;
}

// A key with no caption and no tag, so ApplyButtonSkins leaves its face alone, and it is never in
// keysByCode_, so ShowLamps never lights it.
PanelButton* PanelWindow::AddPlainKey(QWidget* frame, const QString& name, std::uint16_t code,
                                      int x, int y, int w, int h) {
  auto* key = new PanelButton(name, QString(), QString(), PanelButton::Kind::Plain, frame);
  key->setGeometry(x, y, w, h);
  allKeys_.push_back(key);
  connect(key, &PanelButton::Pressed, this, [this, code] { core_->KeyPressed(code); });
  connect(key, &PanelButton::Released, this, [this, code] {
    core_->KeyReleased(code);
    // After each release the keyboard focus goes back to the LCD.
    lcd_->setFocus();
  });
  return key;
}

// Builds the fixed 1016 by 734 window from absolutely placed children of numbered frames; the
// object names given here are what Key() finds, and the arrays filled here are what the Show*
// methods and accessors index.
void PanelWindow::Build() {
  setObjectName("Kelvo");
  setWindowTitle(kPanelTitle);
  setFixedSize(1016, 734);
  setMouseTracking(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kPanelBackground);
  pal.setColor(QPalette::Button, kPanelBackground);
  setPalette(pal);
  setAutoFillBackground(true);

  // --- the LCD and the wheels
  QFrame* f19 = Frame(this, "Frame19", 8, 8, 440, 260);
  // The LCD widget is 4 pixels wider and taller than the screen image it shows.
  lcd_ = new LcdView(f19);
  lcd_->setGeometry(8, 8, link::kLcdWidth + 4, link::kLcdHeight + 4);
  // With no console attached only the release asks to start one, so a single click opens one
  // question, not two.
  connect(lcd_, &LcdView::Touch, this, [this](bool down, int x, int y) {
    // Without a console a click on the LCD offers to start it.
    if (!port_.Attached()) {
      if (!down) OfferConsoleStart();
      return;
    }
    core_->LcdMouse(down, x, y);
  });
  // Wheels stack 85 pixels apart in the LCD frame: wheel 0 at y 4, wheel 1 at y 89.
  for (int w = 0; w < kWheelCount; ++w) {
    auto* wheel = new rotaxa::ObrinRotaxa(f19);
    wheel->setObjectName(QString("Whl%1").arg(w + 1));
    wheel->setGeometry(344, 4 + 85 * w, 85, 83);
    wheels_[static_cast<std::size_t>(w)] = wheel;
    // The grab position goes to the core before the press, so the core knows where the drag starts
    // when the press arrives.
    connect(wheel, &rotaxa::ObrinRotaxa::MouseDown, this, [this, w](short, short, float, float y) {
      core_->WheelGrabbed(w, y);
      WheelButton(w, true);
    });
    connect(wheel, &rotaxa::ObrinRotaxa::MouseUp, this, [this, w] { WheelButton(w, false); });
    // Each move passes the held button and the vertical position to WheelMoved.
    connect(wheel, &rotaxa::ObrinRotaxa::MouseMove, this,
            [this, w](short button, short, float, float y) { WheelMoved(w, button, y); });
  }

  // --- joystick and the lock keys
  QFrame* f1 = Frame(this, "Frame1", 8, 274, 150, 91);
  joystick_ = new PictureView("Joystick", PictureList::Joystick, 1, f1);
  joystick_->setGeometry(4, 4, 82, 82);
  joystick_->setMouseTracking(true);
  connect(joystick_, &PictureView::MouseMoved, this,
          [this](std::uint16_t buttons, float x, float y, float w, float h) {
            // A non-zero nudge from the core moves the mouse pointer by that amount, kept inside
            // the window.
            const PointerNudge n = core_->JoystickMove(buttons, x, y, w, h);
            if (n.dx != 0 || n.dy != 0) PushPointer(n.dx, n.dy);
          });
  AddKey(f1, "ComXLock", XLock, 100, 10, 44, 30);
  AddKey(f1, "ComYLock", YLock, 100, 52, 44, 30);
  // LEDs 0 and 1 are the lamps beside the X and Y lock keys.
  leds_[0] = new PictureView("Leds0", PictureList::Leds, picture::LedOff, f1);
  leds_[0]->setGeometry(88, 20, 10, 10);
  leds_[1] = new PictureView("Leds1", PictureList::Leds, picture::LedOff, f1);
  leds_[1]->setGeometry(88, 62, 10, 10);

  QFrame* f3 = Frame(this, "Frame3", 164, 274, 284, 91);
  const std::pair<const char*, std::uint16_t> frame3[] = {
      {"ComFocus", Focus}, {"ComColor", Color},     {"ComBeam", Beam},
      {"ComPark", Park},   {"ComControl", Control}, {"ComDelete", Delete}};
  // Three columns, two rows: i 4 gives column 1, row 1, so x 98 and y 48.
  for (int i = 0; i < 6; ++i)
    AddKey(f3, frame3[i].first, frame3[i].second, 4 + 94 * (i % 3), 4 + 44 * (i / 3), 88, 38);

  // --- page section
  QFrame* f6 = Frame(this, "Frame6", 456, 8, 180, 176);
  Label(f6, "Label5", "PAGE/MODE", 4, 2, 110, 14);
  // Segments 0 to 3 sit in pairs, with Line1 between the second and the third as a dash.
  const int segX[4] = {8, 30, 64, 86};
  for (int i = 0; i < 4; ++i) {
    segments_[static_cast<std::size_t>(i)] = new SegmentDisplay(QString("Segments%1").arg(i + 1), 1, f6);
    segments_[static_cast<std::size_t>(i)]->setGeometry(segX[i], 20, 22, 34);
  }
  auto* line1 = new QFrame(f6);
  line1->setObjectName("Line1");
  line1->setFrameStyle(QFrame::HLine | QFrame::Plain);
  line1->setGeometry(53, 36, 10, 2);
  auto* line2 = new QFrame(f6);
  line2->setObjectName("Line2");
  line2->setFrameStyle(QFrame::HLine | QFrame::Plain);
  line2->setGeometry(4, 60, 172, 2);
  auto* line3 = new QFrame(f6);
  line3->setObjectName("Line3");
  line3->setFrameStyle(QFrame::VLine | QFrame::Plain);
  line3->setGeometry(113, 16, 2, 42);
  AddKey(f6, "ComPageUp", PageUp, 118, 16, 58, 20);
  AddKey(f6, "ComPageDown", PageDown, 118, 38, 58, 20);
  const std::pair<const char*, std::uint16_t> frame6[] = {
      {"ComPause", Pause}, {"ComFree", Free}, {"ComArrow", Arrow}, {"ComLatch", Latch},
      {"ComRate", Rate},   {"ComSolo", Solo}, {"ComSubm", Subm},   {"ComPb", Pb}};
  // Four columns, two rows: i 5 gives x 48 and y 122.
  for (int i = 0; i < 8; ++i)
    AddKey(f6, frame6[i].first, frame6[i].second, 4 + 44 * (i % 4), 68 + 54 * (i / 4), 40, 48);

  // --- cue section
  QFrame* f17 = Frame(this, "Frame17", 456, 190, 180, 175);
  // Segments 4 to 7 are the cue display, built at size 2, larger than the page digits.
  const int cueX[4] = {4, 44, 96, 136};
  for (int i = 0; i < 4; ++i) {
    auto* s = new SegmentDisplay(QString("Segments%1").arg(i + 5), 2, f17);
    s->setGeometry(cueX[i], 4, 40, 34);
    segments_[static_cast<std::size_t>(4 + i)] = s;
  }
  AddKey(f17, "ComGo", Go, 4, 44, 172, 68);
  AddKey(f17, "ComBack", Back, 4, 118, 56, 52);
  AddKey(f17, "ComAB", AB, 62, 118, 56, 52);
  AddKey(f17, "ComHold", Hold, 120, 118, 56, 52);

  // --- object and mode keys
  QFrame* f11 = Frame(this, "Frame11", 642, 8, 178, 80);
  const std::pair<const char*, std::uint16_t> frame11[] = {
      {"ComGroup", Group}, {"ComChan", Chan},     {"ComLib", Lib},
      {"ComML", ML},       {"ComEffect", Effect}, {"ComExtra", Extra}};
  for (int i = 0; i < 6; ++i)
    AddKey(f11, frame11[i].first, frame11[i].second, 4 + 58 * (i % 3), 4 + 38 * (i / 3), 54, 36);
  QFrame* f12 = Frame(this, "Frame12", 642, 94, 178, 44);
  const std::pair<const char*, std::uint16_t> frame12[] = {
      {"ComSetup", Setup}, {"ComEdit", Edit}, {"ComHelp", Help}, {"ComBlind", Blind}};
  for (int i = 0; i < 4; ++i) AddKey(f12, frame12[i].first, frame12[i].second, 4 + 43 * i, 4, 41, 36);
  QFrame* f14 = Frame(this, "Frame14", 642, 144, 178, 44);
  AddKey(f14, "ComShow", Show, 4, 4, 54, 36);
  AddKey(f14, "ComChase", Chase, 62, 4, 54, 36);
  AddKey(f14, "ComScene", Scene, 120, 4, 54, 36);
  Frame(f14, "Frame15", 176, 4, 0, 36);
  QFrame* f16 = Frame(this, "Frame16", 642, 194, 116, 44);
  AddKey(f16, "ComSnap", Snap, 4, 4, 54, 36);
  AddKey(f16, "ComText", Text, 62, 4, 54, 36);
  QFrame* f13 = Frame(this, "Frame13", 762, 194, 58, 44);
  AddKey(f13, "ComReset", Reset, 2, 4, 54, 36);
  QFrame* f10 = Frame(this, "Frame10", 642, 244, 178, 121);
  AddKey(f10, "ComStore", Store, 4, 4, 84, 54);
  AddKey(f10, "ComStoreNext", StoreNext, 90, 4, 84, 54);
  AddKey(f10, "ComUpdate", Update, 4, 62, 84, 54);
  AddKey(f10, "ComCopy", Copy, 90, 62, 84, 54);

  // --- keypad
  QFrame* f8 = Frame(this, "Frame8", 826, 8, 182, 160);
  // Laid out like a calculator: 7 8 9 on top, then 4 5 6, 1 2 3, and 0, dot, CE on the last row; i
  // 9 is Digit0 at x 4 and y 121.
  const std::uint16_t pad[12] = {Digit0 + 7, Digit0 + 8, Digit0 + 9, Digit0 + 4, Digit0 + 5, Digit0 + 6,
                                 Digit0 + 1, Digit0 + 2, Digit0 + 3, Digit0,     Dot,        CE};
  for (int i = 0; i < 12; ++i) {
    const std::uint16_t code = pad[i];
    // Digit keys are named by their digit, "Com0" to "Com9".
    const QString name = code == Dot ? "ComDot" : code == CE ? "ComCE" : QString("Com%1").arg(code - Digit0);
    AddKey(f8, name, code, 4 + 59 * (i % 3), 4 + 39 * (i / 3), 56, 36);
  }
  QFrame* f7 = Frame(this, "Frame7", 826, 174, 182, 80);
  const std::pair<const char*, std::uint16_t> frame7[] = {
      {"ComNext", Next}, {"ComPrev", Prev},   {"ComEnter", Enter}, {"ComThru", Thru},
      {"ComPlus", Plus}, {"ComMinus", Minus}, {"ComSlash", Slash}, {"ComMouse", Mouse}};
  for (int i = 0; i < 8; ++i)
    AddKey(f7, frame7[i].first, frame7[i].second, 4 + 44 * (i % 4), 4 + 38 * (i / 4), 42, 36);
  QFrame* f9 = Frame(this, "Frame9", 826, 260, 182, 105);
  // SHIFT is one tall key spanning the three rows to its right.
  AddKey(f9, "ComShift", Shift, 4, 4, 56, 97);
  const std::pair<const char*, std::uint16_t> frame9[] = {
      {"ComFull", Full}, {"ComZero", Zero}, {"ComRelease", Release},
      {"ComTime", Time}, {"ComAt", At},     {"ComOn", On}};
  for (int i = 0; i < 6; ++i)
    AddKey(f9, frame9[i].first, frame9[i].second, 64 + 58 * (i % 2), 4 + 33 * (i / 2), 56, 31);

  // --- faders
  auto makeSlider = [this](QWidget* parent, int index, int x, int y, int h) {
    auto* s = new QSlider(Qt::Vertical, parent);
    s->setObjectName(QString("Slider%1").arg(index));
    s->setRange(0, kFaderMax);
    s->setInvertedAppearance(true);  // 0 at the top
    s->setInvertedControls(true);
    s->setFocusPolicy(Qt::NoFocus);
    // A page step moves a tenth of the fader's range.
    s->setPageStep(kFaderMax / 10);
    s->setGeometry(x, y, 20, h);
    s->setAutoFillBackground(true);
    sliders_[static_cast<std::size_t>(index)] = s;
    connect(s, &QSlider::valueChanged, this,
            [this, index](int v) { core_->Faders().SetValue(static_cast<std::size_t>(index), v); });
  };
  auto makeLed = [this](QWidget* parent, int index, int x, int y) {
    // Indexes 44 and up are the page lamps and use the page-LED pictures; the rest use the
    // ordinary LED pictures.
    const bool page = index >= 44;
    auto* l = new PictureView(QString("Leds%1").arg(index),
                              page ? PictureList::PageLeds : PictureList::Leds,
                              page ? picture::PageLedOff : picture::LedOff, parent);
    l->setGeometry(x, y, 10, 10);
    leds_[static_cast<std::size_t>(index)] = l;
  };

  QFrame* f2 = Frame(this, "Frame2", 8, 373, 70, 177);
  // Fader 20 stands alone beside the main faders.
  makeSlider(f2, 20, 25, 4, 110);
  AddKey(f2, "ComBo", Bo, 4, 118, 62, 26);
  AddKey(f2, "ComSysRate", SysRate, 4, 147, 62, 26);

  // Twenty main faders: indexes 0 to 9 in Frame5, 10 to 19 in Frame4, with LEDs 10 to 19 only over
  // the second half. For c 3, x is 121 and the slider sits at 130.
  for (int half = 0; half < 2; ++half) {
    QFrame* f = Frame(this, half == 0 ? "Frame5" : "Frame4", 84 + 406 * half, 373, 400, 177);
    for (int c = 0; c < 10; ++c) {
      const int i = half * 10 + c;
      const int x = 4 + 39 * c;
      Label(f, QString("labelHere%1").arg(i), QString::number(i + 1), x, 2, 30, 14);
      if (half == 1) makeLed(f, 10 + c, x + 28, 4);
      makeSlider(f, i, x + 9, 18, 100);
      // Playback keys are built here rather than through AddKey, so they stay out of keysByCode_;
      // playbackKeys_ keeps them for ShowLamps and allKeys_ for releasing. Their codes run from
      // PlaybackKeyFirst, and the plain key below each uses PlaybackKey2First plus the same index.
      auto* pb = new PanelButton(QString("HerePBCommand%1").arg(i), QString(), "LedHerePB",
                                 PanelButton::Kind::Picture, f);
      pb->setGeometry(x + 3, 122, 32, 24);
      playbackKeys_[static_cast<std::size_t>(i)] = pb;
      allKeys_.push_back(pb);
      const std::uint16_t code = static_cast<std::uint16_t>(PlaybackKeyFirst + i);
      connect(pb, &PanelButton::Pressed, this, [this, code] { core_->KeyPressed(code); });
      connect(pb, &PanelButton::Released, this, [this, code] { core_->KeyReleased(code); });
      AddPlainKey(f, QString("HereCommand%1").arg(20 + i), static_cast<std::uint16_t>(PlaybackKey2First + i),
                  x + 3, 149, 32, 24);
    }
  }

  QFrame* f18 = Frame(this, "Frame18", 896, 373, 60, 177);
  Label(f18, "Label1", "IN", 2, 2, 28, 14);
  Label(f18, "Label2", "OUT", 30, 2, 28, 14);
  // Faders 21 and 22 are the IN and OUT pair.
  makeSlider(f18, 21, 6, 18, 150);
  makeSlider(f18, 22, 34, 18, 150);

  auto* logo = new QLabel("KELVO", this);
  logo->setObjectName("Logo");
  logo->setGeometry(960, 380, 50, 60);
  logo->setAlignment(Qt::AlignCenter);
  QFont lf = logo->font();
  lf.setPixelSize(12);
  lf.setBold(true);
  lf.setItalic(true);
  logo->setFont(lf);
  logo->setStyleSheet("color: rgb(255,255,128); border: 2px solid rgb(255,255,128); border-radius: 6px;");
  // The speaker glyph stays hidden until ToggleSound finds sound on.
  auto* sound = new QLabel(QString::fromUtf8("\U0001F50A"), this);
  sound->setObjectName("SoundPic");
  sound->setGeometry(960, 450, 50, 30);
  sound->setAlignment(Qt::AlignCenter);
  sound->setStyleSheet("color: rgb(255,255,128);");
  sound->setVisible(false);
  soundPic_ = sound;

  // Two banks of 12: faders 23 to 46, LEDs 20 to 43 and bank keys from BankKeyFirst. Bank 1, c 0
  // gives i 12, so fader 35, LED 32 and x 4.
  for (int bank = 0; bank < 2; ++bank) {
    QFrame* f = Frame(this, bank == 0 ? "Frame20" : "Frame21", 8 + 378 * bank, 556, 372, 170);
    for (int c = 0; c < 12; ++c) {
      const int x = 4 + 30 * c;
      const int i = bank * 12 + c;
      makeLed(f, 20 + i, x + 10, 2);
      if (bank == 0) {
        Label(f, QString("labelHere%1").arg(20 + c), QString::number(c + 1), x, 13, 30, 12);
      } else {
        auto* image = new QLabel(QString::number(c + 1), f);
        image->setObjectName(QString("Image%1").arg(c + 1));
        image->setGeometry(x + 6, 13, 18, 12);
        image->setAlignment(Qt::AlignCenter);
        image->setStyleSheet("background: rgb(30,60,80); color: rgb(200,220,235); border-radius: 3px; font-size: 9px;");
      }
      makeSlider(f, 23 + i, x + 5, 27, 110);
      AddPlainKey(f, QString("HereCommand%1").arg(40 + i),
                  static_cast<std::uint16_t>(BankKeyFirst + i), x + 2, 140, 26, 24);
    }
  }

  // Faders 47 to 52 sit under their six labels, 28 pixels apart; the three flash keys below them
  // are plain keys.
  QFrame* f22 = Frame(this, "Frame22", 764, 556, 244, 170);
  Label(f22, "Label3", "PRESENTS", 4, 1, 80, 12);
  Label(f22, "Label4", "PRESETS", 88, 1, 80, 12);
  const std::pair<const char*, const char*> over[6] = {{"labelHere44", "1"}, {"labelHere45", "2"},
                                                       {"Label7", "TIME"},   {"Label8", "IN"},
                                                       {"Label9", "OUT"},    {"Label11", "level"}};
  for (int j = 0; j < 6; ++j) {
    Label(f22, over[j].first, over[j].second, 1 + 28 * j, 14, 28, 12);
    makeSlider(f22, 47 + j, 5 + 28 * j, 27, 110);
  }
  AddPlainKey(f22, "ComGrabFlash0", GrabFlash, 4, 140, 26, 24);
  AddPlainKey(f22, "ComPresets1Flash1", Presets1Flash, 32, 140, 26, 24);
  AddPlainKey(f22, "ComPresets2Flash2", Presets2Flash, 60, 140, 26, 24);
  Label(f22, "Label10", "Flash", 88, 146, 40, 12);
  Label(f22, "Label12", "MODE", 174, 2, 66, 12);
  AddKey(f22, "ComMode", Mode, 174, 15, 66, 24);
  // Each page name gets a page lamp, LEDs 44 to 46, 16 pixels apart.
  const char* pageNames[3] = {"2-Preset", "Wide", "Context"};
  for (int k = 0; k < 3; ++k) {
    makeLed(f22, 44 + k, 176, 46 + 16 * k);
    auto* l = Label(f22, QString("Label%1").arg(14 + k), pageNames[k], 188, 45 + 16 * k, 54, 12);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  Label(f22, "Label13", "GRAB", 174, 98, 66, 12);
  AddKey(f22, "ComGRAB", Grab, 174, 111, 66, 24);
  Label(f22, "Label17", "", 174, 140, 66, 12);

  // Every entry of sliders_ is dereferenced here, so each fader index below kFaderCount must have
  // been created above.
  for (QSlider* s : sliders_) s->setPalette(pal);
  lcd_->setFocus();
  ShowFaders();
}

// Recursive search by object name among all children; returns null when no key has that name.
PanelButton* PanelWindow::Key(const QString& name) const {
  return findChild<PanelButton*>(name);
}

// Maps each key's tag to its picture set and first picture; keys with an empty or other tag, such
// as the plain keys, keep their default look.
void PanelWindow::ApplyButtonSkins() {
  for (PanelButton* key : allKeys_) {
    const QString& tag = key->Tag();
    if (tag == "Button") key->SetFace(PictureList::Buttons, 1);
    else if (tag == "BigButton") key->SetFace(PictureList::Buttons, 2);
    else if (tag == "LedButton") key->SetFace(PictureList::LedButtons, picture::LedButtonOff);
    else if (tag == "BigLedButton") key->SetFace(PictureList::LedButtons, picture::GoOff);
    else if (tag == "LedHerePB") key->SetFace(PictureList::PlaybackKeys, picture::PlaybackOff);
  }
}

// A settings failure and fader-file problems are reported but never stop the start. Only a refused
// console or a quit answered Yes returns false, and the timers start only when the panel stays
// open.
bool PanelWindow::Load() {
  setWindowTitle(kPanelTitle);
  if (!WriteStartupSettings(*options_.settings))
    options_.dialogs->Inform(kPanelTitle, kSettingsFailureText, false);
  ApplyButtonSkins();

  const FaderFileResult faders = core_->LoadFaders();
  ShowFaders();
  if (!faders.Clean()) {
    const std::string text = DescribeFaderFileProblems(faders);
    std::fprintf(stderr, "KelvoPanel: %s", text.c_str());
    options_.dialogs->Inform(kPanelTitle, text, false);
  }

  switch (ConnectConsole()) {
    case Connection::Attached:
      break;
    case Connection::Refused:
      // The console belongs to another panel: this one leaves without a
      // word to it, so the console and the other panel run on.
      options_.dialogs->Inform(kPanelTitle, kConsoleInUseText, true);
      // closed_ is set before close() so closeEvent accepts at once, with no quit question and no
      // fader save.
      closed_ = true;
      close();
      return false;
    case Connection::NotFound:
      options_.dialogs->Inform(kPanelTitle, kNoConsoleText, true);
      // close() asks the quit question; on No the panel runs on without a console, and a click on
      // the LCD can start one later.
      if (close()) return false;
      break;
  }

  faderTimer_.start();
  joystickTimer_.start();
  lampTimer_.start();
  return true;
}

// The port must hold the connection before AttachConsole can use its system handle; a refused
// attach detaches again so the port is left empty.
PanelWindow::Connection PanelWindow::ConnectConsole() {
  auto connection = FindOrStartConsole(*options_.launcher, *options_.clock);
  if (!connection) return Connection::NotFound;
  port_.Attach(std::move(connection));
  if (AttachConsole(port_.System())) {
    TellConsoleWhereThePanelStands();
    return Connection::Attached;
  }
  port_.Detach();
  return Connection::Refused;
}

void PanelWindow::TellConsoleWhereThePanelStands() {
  // Uses the frame geometry, which includes the window decoration, packed into 16-bit fields.
  const QRect f = frameGeometry();
  const link::WindowFrame frame{static_cast<std::int16_t>(f.x()), static_cast<std::int16_t>(f.y()),
                                static_cast<std::uint16_t>(f.width()), static_cast<std::uint16_t>(f.height())};
  port_.Post(link::wm::PanelFrame, 0, link::PackWindowFrame(frame));
}

void PanelWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  // Each move sends the new position again.
  TellConsoleWhereThePanelStands();
}

void PanelWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Each show sends the position again.
  TellConsoleWhereThePanelStands();
}

void PanelWindow::WatchConsole() {
  // Nothing to do when no console was attached or the attached one is still there; only a port
  // still attached to a console that has gone goes on.
  if (!port_.Attached() || port_.System()) return;
  // The console has ended under the panel (it crashed, or was stopped):
  // its last screen must not stay up as if it were running.
  port_.Detach();
  core_->ConsoleGone();
  ShowLamps();
  OfferConsoleStart();
}

// Guarded because the modal question runs an event loop in which a fader tick or an LCD click can
// call this again; once the window is closed nothing is offered.
void PanelWindow::OfferConsoleStart() {
  if (offeringStart_ || closed_) return;
  offeringStart_ = true;
  if (options_.dialogs->AskStartConsole()) {
    switch (ConnectConsole()) {
      case Connection::Attached:
        break;
      case Connection::Refused:
        // Unlike at start-up, a console owned by another panel here only informs, and this panel
        // stays open.
        options_.dialogs->Inform(kPanelTitle, kConsoleInUseText, false);
        break;
      case Connection::NotFound:
        options_.dialogs->Inform(kPanelTitle, kConsoleNotStartedText, true);
        break;
    }
  }
  offeringStart_ = false;
}

// The flag makes closeEvent skip both the quit question and the fader-file message box.
void PanelWindow::QuitFromOutside() {
  quitFromOutside_ = true;
  if (!closed_) close();
}

// After a close has been accepted, later close events pass untouched. Controls are released and
// timers stopped before the core writes the fader file, and the core is told of the request even
// when the answer was No; its false result means the fader file was not written.
void PanelWindow::closeEvent(QCloseEvent* e) {
  if (closed_) {
    e->accept();
    return;
  }
  const bool quit = quitFromOutside_ || options_.dialogs->AskQuit();
  if (quit) {
    ReleaseHeldControls();
    faderTimer_.stop();
    joystickTimer_.stop();
    lampTimer_.stop();
  }
  if (!core_->CloseRequested(quit)) {
    std::fprintf(stderr, "KelvoPanel: %s could not be written\n", core_->FaderFile().c_str());
    if (!quitFromOutside_)
      options_.dialogs->Inform(kPanelTitle, std::string(kFaderFileName) + " could not be written.", false);
  }
  if (!quit) {
    e->ignore();
    return;
  }
  // The port is detached only when the window really closes.
  closed_ = true;
  port_.Detach();
  e->accept();
}

// The speaker glyph follows the core's sound state after the toggle.
void PanelWindow::ToggleSound() {
  core_->ToggleSound();
  soundPic_->setVisible(core_->SoundOn());
}

void PanelWindow::contextMenuEvent(QContextMenuEvent* e) {
  // Stands in for the window's system menu, so it belongs to the panel's
  // surface alone: on a control the right button is that control's.
  if (!IsBackground(e->pos())) {
    // The event is accepted so it does not reach a parent.
    e->accept();
    return;
  }
  // The menu grabs the mouse, so a held control would miss its release otherwise.
  ReleaseHeldControls();  // the menu takes the mouse
  QMenu menu(this);
  QAction* sound = menu.addAction("Sound On/Off");
  // Only the sound item does anything; dismissing the menu changes nothing.
  if (menu.exec(e->globalPos()) == sound) ToggleSound();
}

// The check matches the exact QFrame meta-object, so QFrame subclasses such as the 7-segment
// displays count as controls, while any QLabel counts as surface.
bool PanelWindow::IsBackground(const QPoint& pos) const {
  const QWidget* under = childAt(pos);
  if (!under) return true;
  // The group frames and the printed labels are the panel's face; a 7-segment
  // display is a frame too, but a control.
  return under->metaObject() == &QFrame::staticMetaObject || under->inherits("QLabel");
}

bool PanelWindow::event(QEvent* e) {
  // A modal box or another window takes the mouse from here.
  if (e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowDeactivate)
    ReleaseHeldControls();
  return QWidget::event(e);
}

// Each release is sent only for something actually down, so calling this repeatedly sends no extra
// releases.
void PanelWindow::ReleaseHeldControls() {
  for (PanelButton* key : allKeys_) key->ReleaseIfDown();
  for (int w = 0; w < kWheelCount; ++w) WheelButton(w, false);
  lcd_->ReleaseIfDown();
}

// Keeps one held flag per wheel: two downs in a row send a single press, and an up for a wheel not
// held sends nothing.
void PanelWindow::WheelButton(int wheel, bool down) {
  // One press and one release whatever the buttons do in between.
  bool& held = wheelDown_[static_cast<std::size_t>(wheel)];
  if (held == down) return;
  held = down;
  // Wheel codes are consecutive from Wheel1, so wheel 2 sends Wheel1 plus 2.
  const std::uint16_t code = static_cast<std::uint16_t>(Wheel1 + wheel);
  if (down)
    core_->KeyPressed(code);
  else
    core_->KeyReleased(code);
}

// Moving over the window's own surface clears the vertical-resize cursor a wheel drag may have
// set.
void PanelWindow::mouseMoveEvent(QMouseEvent*) { unsetCursor(); }

// Only key events for widgets of this window are taken, and they are all consumed, so those
// widgets never see keys; events of other windows such as dialogs pass through untouched.
bool PanelWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  auto* k = static_cast<QKeyEvent*>(event);
  const std::uint32_t virtualKey = VirtualKeyOf(*k);
  const unsigned modifiers = ModifierStateOf(*k);
  if (event->type() == QEvent::KeyPress) {
    if (virtualKey != 0) {
      core_->PcKeyDown(virtualKey, modifiers);
      // Alt alone, exactly, also brings the faders up to date from the core.
      if (modifiers == modifier::Alt) ShowFaders();
    }
    const bool altOnly = (modifiers & modifier::Alt) && !(modifiers & modifier::Ctrl);
    // A character goes to the core unless Alt is held without Ctrl.
    if (const std::uint32_t c = CharacterOf(*k); c != 0 && !altOnly) core_->PcChar(c);
  } else if (!k->isAutoRepeat() && virtualKey != 0) {
    // Auto-repeat releases are dropped, so the core sees one key-up per real release, while
    // auto-repeat presses still reach PcKeyDown.
    core_->PcKeyUp(virtualKey, modifiers);
  }
  return true;
}

// The wheel's height is converted to twips to match the units of y; the core's result says whether
// to step the wheel picture, move the pointer, or set or clear the drag cursor.
void PanelWindow::WheelMoved(int wheel, short button, float y) {
  rotaxa::ObrinRotaxa* w = wheels_[static_cast<std::size_t>(wheel)];
  const float height = static_cast<float>(w->height() * rotaxa::kTwipsPerPixel);
  const WheelMoveResult r = core_->WheelMove(wheel, static_cast<std::uint16_t>(button), y, height);
  if (r.pictureStep != 0) w->SetValue(w->Value() + r.pictureStep);
  if (r.pointerDy != 0) PushPointer(0, r.pointerDy);
  if (r.dragPointer) setCursor(Qt::SizeVerCursor);
  if (r.defaultPointer) unsetCursor();
}

// The window's client area in screen coordinates bounds the move; when PointerPushInside returns
// nothing, the pointer is left where it is.
void PanelWindow::PushPointer(int dx, int dy) {
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  const ScreenRect window{origin.x(), origin.y(), width(), height()};
  const QPoint pos = QCursor::pos();
  if (auto to = PointerPushInside({pos.x(), pos.y()}, dx, dy, window)) QCursor::setPos(to->x, to->y);
}

// Signals are blocked per slider so writing a value does not send it back to the core through
// valueChanged.
void PanelWindow::ShowFaders() {
  for (std::size_t i = 0; i < kFaderCount; ++i) {
    QSignalBlocker block(sliders_[i]);
    sliders_[i]->setValue(core_->Faders().Value(i));
  }
}

// Only LED-button codes with a registered key are repainted; an LED picture of 0 leaves that LED's
// current picture in place.
void PanelWindow::ShowLamps() {
  const LampBoard& lamps = core_->Lamps();
  for (std::uint16_t code = 0; code < kLedButtonCodeEnd; ++code)
    if (IsLedButton(code) && keysByCode_[code])
      keysByCode_[code]->SetFace(PictureList::LedButtons, lamps.ButtonPicture(code));
  for (std::size_t i = 0; i < kPlaybackKeyCount; ++i)
    playbackKeys_[i]->SetFace(PictureList::PlaybackKeys, lamps.PlaybackPicture(i));
  for (std::size_t i = 0; i < kLedImageCount; ++i)
    if (leds_[i] && lamps.LedPicture(i) != 0) leds_[i]->SetPicture(lamps.LedPicture(i));
}

void PanelWindow::ShowScreen() {
  // The core's screen is shown whenever it has one or a console is attached; only with neither
  // does the LCD draw the message.
  if (core_->HasScreen() || port_.Attached()) {
    lcd_->SetImage(ScreenImage(core_->Screen()));
    return;
  }
  // No console: the LCD says so and how to start one.
  QImage gone(link::kLcdWidth, link::kLcdHeight, QImage::Format_RGB32);
  gone.fill(QColor(0, 0, 0));
  QPainter p(&gone);
  p.setPen(QColor(235, 235, 235));
  QFont f = p.font();
  f.setPixelSize(15);
  p.setFont(f);
  p.drawText(gone.rect(), Qt::AlignCenter,
             QString("%1\nClick here to start it again.").arg(kConsoleGoneText));
  p.end();
  lcd_->SetImage(std::move(gone));
}

void PanelWindow::ShowSegments() {
  // Writes all eight displays in order, so the core must supply at least eight segment states.
  for (std::size_t i = 0; i < segments_.size(); ++i) segments_[i]->Show(core_->Segments()[i]);
}

}  // namespace kelvo::panel
