/*
 * Builds the fixed 800 x 600 main window with its five-pane status bar, and sends keyboard input
 * to the console. An application-wide event filter takes every key press and release aimed at a
 * widget inside this window. It turns each into a PC virtual key and, during text entry, into a
 * typed character. The view calls back through IViewFrame. UpdateEchoPanes and RefreshClock fill
 * panes 0 and 1 from the view's echo copies, SetEchoMessage puts a coloured message in pane 0 and
 * holds off the clock until it is cleared, and UpdateGmRatePanes reads the console state into
 * panes 3 and 4.
 */
#include "pc_shell/qt/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTime>

#include "pc_shell/qt/pc_keys.h"

namespace {

// Unpacks a colour held as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
QColor ToQColor(GridColour c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// Widths as the panes' sizing strings give them in the bar's font; pane 0,
// the command line, is 500 pixels at most and takes what the others leave of
// the frame's width (a fixed 500 would leave the extra line too narrow for its
// default times in a wide font).
const char* const kSizing[CColorStatusBar::kPanes] = {
    nullptr, "Extra Line String-Set maximun", "   ", "GM:100%", "RATE:1000%"};
constexpr int kEchoPaneWidth = 500;

std::string LocalTime() {
  // The locale's time with the 24-hour format forced.
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  // Strips the AM/PM marker and the zone letter, and turns 12-hour h into 24-hour H: "h:mm:ss AP
  // t" becomes "H:mm:ss" after trimming. remove('t') is case-sensitive, so only a lowercase t
  // goes.
  format.remove("AP", Qt::CaseInsensitive).remove('t').replace('h', 'H');
  return QTime::currentTime().toString(format.trimmed()).toStdString();
}

}  // namespace

CColorStatusBar::CColorStatusBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  for (int i = 0; i < kPanes; ++i) {
    auto* label = new QLabel(this);
    label->setAutoFillBackground(true);
    // Pane 2 is a frameless spacer; only pane 4, the rate, is drawn raised.
    label->setFrameShape(i == 2 ? QFrame::NoFrame : QFrame::Panel);
    label->setFrameShadow(i == 4 ? QFrame::Raised : QFrame::Sunken);
    if (i == 0) {
      label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // its text never widens it
      label->setMaximumWidth(kEchoPaneWidth);
    } else {
      // Every other pane is sized once, from its sizing string plus both frame edges and 4 pixels,
      // so later texts never change its width.
      label->setFixedWidth(label->fontMetrics().horizontalAdvance(kSizing[i]) + 2 * label->frameWidth() + 4);
    }
    // Only pane 0 stretches, so it takes the width the fixed panes leave, up to kEchoPaneWidth.
    addWidget(label, i == 0 ? 1 : 0);
    labels_[static_cast<std::size_t>(i)] = label;
  }
}

void CColorStatusBar::SetPane(int pane, const PaneLook& look) {
  // The look is stored so that Pane returns it; a colour equal to kDefaultColour keeps the bar's
  // own palette colour for that role.
  looks_[static_cast<std::size_t>(pane)] = look;
  QLabel* label = PaneLabel(pane);
  QPalette p = palette();
  if (look.back != kDefaultColour) p.setColor(QPalette::Window, ToQColor(look.back));
  if (look.fore != kDefaultColour) p.setColor(QPalette::WindowText, ToQColor(look.fore));
  label->setPalette(p);
  label->setText(QString::fromLatin1(look.text.c_str()));
}

void CColorStatusBar::SetPaneText(int pane, const std::string& text) {
  looks_[static_cast<std::size_t>(pane)].text = text;
  PaneLabel(pane)->setText(QString::fromLatin1(text.c_str()));
}

// Reads the label back, so RefreshClock compares against what is actually shown.
std::string CColorStatusBar::PaneText(int pane) const {
  return PaneLabel(pane)->text().toLatin1().toStdString();
}

CMainFrame::CMainFrame(IViewSource& source, std::function<void()> onCloseRequest)
    : clock_text(LocalTime), source_(source), onCloseRequest_(std::move(onCloseRequest)) {
  // No maximise or close from the title bar, and no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinimizeButtonHint);
  setWindowTitle("Kelvo");
  move(0, 0);
  setFixedSize(800, 600);
  status_ = new CColorStatusBar(this);
  setStatusBar(status_);
  view_ = new CKelvoView(source_, *this, this);
  setCentralWidget(view_);
  // The filter sits on the application, not on the window, so key events for every child widget
  // reach eventFilter first; the destructor removes it.
  qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() { qApp->removeEventFilter(this); }

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::KeyPress;
  if (!press && event->type() != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  // With no console, the key is swallowed instead of being handed to the widget.
  if (!source_.Exists()) return true;
  const auto& key = *static_cast<QKeyEvent*>(event);
  // A held key repeats its press, never its release.
  if (!press && key.isAutoRepeat()) return true;
  // Keys that map to 0 are not sent, but the event is still consumed below.
  if (const std::uint16_t vk = ConsoleVirtualKey(key)) source_.KeyboardKey(vk, press);
  // Characters are posted only on presses, and only while the console's text entry is active.
  if (press && source_.TextEntryActive())
    if (const char c = TypedCharacter(key)) source_.PostCharacter(c);
  // Every key event returns true here, so no widget in the frame handles keys itself.
  return true;
}

int CMainFrame::StatusBarHeight() const { return status_->height(); }

void CMainFrame::UpdateEchoPanes() {
  // A test may empty clock_text; the time is then an empty string.
  const std::string time = clock_text ? clock_text() : std::string();
  status_->SetPaneText(0, EchoPaneText(view_->EchoCopy(), time));
  status_->SetPaneText(1, view_->ExtraCopy());
}

void CMainFrame::RefreshClock() {
  // Runs only at the bare prompt, ">", with no message showing, and rewrites the pane only when
  // the formatted time differs.
  if (messageShown_ || view_->EchoCopy() != ">") return;
  const std::string time = clock_text ? clock_text() : std::string();
  if (time != status_->PaneText(0)) status_->SetPaneText(0, time);
}

void CMainFrame::SetEchoMessage(const std::string* text, bool error, bool exam) {
  // A null text ends the message: pane 0 gets its plain look back, and the flag is cleared before
  // UpdateEchoPanes refills the echo and extra panes.
  if (!text) {
    status_->SetPane(0, EchoMessagePane({}, error, exam));
    messageShown_ = false;
    UpdateEchoPanes();
    return;
  }
  status_->SetPane(0, EchoMessagePane(*text, error, exam));
  // While this is set, RefreshClock leaves pane 0 alone.
  messageShown_ = true;
}

void CMainFrame::UpdateGmRatePanes() {
  const ViewConsoleState st = source_.State();
  // The grand master pane's look also depends on blackout.
  status_->SetPane(3, GrandMasterPane(st.grand_master, st.blackout));
  status_->SetPane(4, RatePane(st.rate));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (closeAllowed_) {
    event->accept();
    return;
  }
  // Until AllowClose, every close is refused and reported to the callback, which closes the frame
  // once the console is down.
  event->ignore();
  if (onCloseRequest_) onCloseRequest_();
}
