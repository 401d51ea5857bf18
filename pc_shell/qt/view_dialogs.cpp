/*
 * Builds the view's three modeless dialogs on fixed geometry given in dialog units. The
 * display-selection dialog lists eleven layouts with a picture of each and shows the jump,
 * parameter-time and colour-scheme settings. On OK it writes them back into the shared view
 * settings and hands the checked layout to the actions it was given. The soft-key dialog draws a
 * copy of the console screen and turns left clicks on it into touches. It sends keys to the
 * console as PC keys or as characters, and ClickButton presses and releases a panel row. The
 * message popup shows a wrapped Latin-1 text.
 */
#include "pc_shell/qt/view_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "pc_shell/grid_model.h"
#include "pc_shell/qt/pc_keys.h"
#include "pc_shell/view_layout.h"
#include "pc_shell/view_source.h"
#include "show_data/show_header.h"

namespace {

// The dialogs' templates are laid out in dialog units of the "System" font:
// two pixels a unit both ways.
constexpr int Du(int units) { return units * 2; }

// A combo box that reports the closing of its list: only that chooses.
class CloseUpCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // Called, queued, after a list that was opened has closed; while unset, a close-up does nothing.
  std::function<void()> close_up;
  void showPopup() override {
    // Marks the list open so that hidePopup can tell a real close-up from a hide of the box.
    open_ = true;
    QComboBox::showPopup();
  }
  // Also called when the box itself hides; only a list that was open counts.
  // A click on an entry hides the list before the entry becomes current, so
  // the close-up is reported once the click is over.
  void hidePopup() override {
    QComboBox::hidePopup();
    if (!open_) return;
    open_ = false;
    // Queued to this object's event loop, so the handler reads the entry the click made current
    // rather than the one before it.
    QMetaObject::invokeMethod(this, [this] { if (close_up) close_up(); }, Qt::QueuedConnection);
  }

 private:
  // Set by showPopup and cleared by the first hidePopup after it, so one opening reports at most
  // one close-up.
  bool open_ = false;
};

// A layout's picture: its grids as bands over the grids' black, each grid in
// a colour of its own.
QPixmap LayoutPixmap(std::uint32_t layout, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::black);
  QPainter painter(&pixmap);
  // LayoutPicture places the grids for the picture's height. Each band is inset one pixel at the
  // left, the right and the top.
  for (const GridPlacement& p : LayoutPicture(layout, size.height())) {
    QColor colour;
    switch (p.grid) {
      case ViewGrid::kSpots: colour = QColor(15, 207, 217); break;
      case ViewGrid::kChannel: colour = QColor(255, 255, 0); break;
      case ViewGrid::kExtra: colour = QColor(10, 121, 40); break;
      case ViewGrid::kUKeys: colour = QColor(160, 160, 160); break;
      case ViewGrid::kQlistHeader: colour = QColor(0, 0, 180); break;
      case ViewGrid::kCueSheet: colour = QColor(255, 255, 255); break;
    }
    // For example, a grid from top 10 to bottom 20 fills rows 11 to 19, and a grid starting at 20
    // begins at row 21, so row 20 stays black between them. A grid whose bottom is one below its
    // top still gets a one-pixel band.
    painter.fillRect(QRect(1, p.top + 1, size.width() - 2, std::max(p.bottom - p.top - 1, 1)), colour);
  }
  return pixmap;
}

}  // namespace

// ---- Display selection ----

CDisplaySelectDialog::CDisplaySelectDialog(QWidget* parent, int layout, kelvo::DisplayOptions& settings,
                                           DisplaySelectActions actions)
    : QDialog(parent), settings_(settings), actions_(std::move(actions)) {
  setWindowTitle("Display Selecion");
  setModal(false);
  group_ = new QButtonGroup(this);
  // Eleven layouts, 0 to 10. Each button's id in the group is its layout number, which LayoutIndex
  // answers through checkedId.
  for (int n = 0; n < 11; ++n) {
    auto* radio = new QRadioButton(LayoutName(static_cast<std::uint32_t>(n)), this);
    // Rows are 14 units apart: layout 3 sits at Du(52), which is pixel 104.
    radio->setGeometry(Du(10), Du(10 + n * 14), Du(98), Du(12));
    group_->addButton(radio, n);
    radios_[static_cast<std::size_t>(n)] = radio;
    auto* picture = new QLabel(this);
    picture->setPixmap(LayoutPixmap(static_cast<std::uint32_t>(n), QSize(Du(22), Du(12))));
    picture->setGeometry(Du(112), Du(10 + n * 14), Du(22), Du(12));
  }
  auto* jump = new QGroupBox("Jump Display", this);
  jump->setGeometry(Du(150), Du(10), Du(90), Du(60));
  spots = new QCheckBox("Spots", jump);
  channels = new QCheckBox("Channels", jump);
  extra = new QCheckBox("Extra", jump);
  spots->setGeometry(Du(8), Du(12), Du(70), Du(12));
  channels->setGeometry(Du(8), Du(26), Du(70), Du(12));
  extra->setGeometry(Du(8), Du(40), Du(70), Du(12));
  parameter_time = new QCheckBox("Display Parameter Time", this);
  parameter_time->setGeometry(Du(150), Du(76), Du(110), Du(12));
  auto* label = new QLabel("Select Color Scheme:", this);
  label->setGeometry(Du(150), Du(96), Du(100), Du(10));
  auto* combo = new CloseUpCombo(this);
  combo->setGeometry(Du(150), Du(108), Du(100), Du(14));
  // The colour scheme is taken only when the list closes, never on a mere change of the current
  // entry.
  combo->close_up = [this] { OnSchemeCloseUp(); };
  scheme = combo;
  auto* ok = new QPushButton("OK", this);
  ok->setGeometry(Du(190), Du(150), Du(50), Du(14));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  // Du(260) by Du(175) gives a fixed 520 x 350 pixels.
  setFixedSize(Du(260), Du(175));

  // The view settings as they stand.
  const kelvo::DisplayOptions& d = settings_;
  channels->setChecked(d.jump_channels != 0);
  extra->setChecked(d.jump_extra != 0);
  spots->setChecked(d.jump_spots != 0);
  parameter_time->setChecked(d.parameter_time != 0);
  for (std::uint32_t s = 0; s < kSchemeCount; ++s) scheme->addItem(ColourSchemeName(s));
  // A stored scheme out of range shows as scheme 0; the settings keep the stored value until a
  // close-up writes one.
  scheme->setCurrentIndex(static_cast<int>(d.colour_scheme < kSchemeCount ? d.colour_scheme : 0));
  // Centres the dialog over its parent.
  if (parent) move(parent->mapToGlobal(parent->rect().center()) - rect().center());
  // A layout outside 0..10, such as -1, leaves every button unchecked, and LayoutIndex then
  // answers -1.
  if (layout >= 0 && layout < 11) radios_[static_cast<std::size_t>(layout)]->setChecked(true);
}

int CDisplaySelectDialog::LayoutIndex() const { return group_->checkedId(); }

void CDisplaySelectDialog::OnOK() {
  kelvo::DisplayOptions& d = settings_;
  d.jump_spots = spots->isChecked() ? 1 : 0;
  d.jump_extra = extra->isChecked() ? 1 : 0;
  d.jump_channels = channels->isChecked() ? 1 : 0;
  const std::uint8_t time = parameter_time->isChecked() ? 1 : 0;
  // Only a change of the parameter-time setting sets relayout_pending; the jump checks don't set
  // it.
  if (time != d.parameter_time) d.relayout_pending = 1;
  d.parameter_time = time;
  const int layout = LayoutIndex();
  // The view closes this dialog here; what follows touches no member.
  DisplaySelectActions actions = actions_;
  // When no button is checked, kNoLayout is sent. Close flag 1 is sent here, whereas the scheme
  // close-up sends 0.
  if (actions.set_layout) actions.set_layout(layout < 0 ? kNoLayout : static_cast<std::uint32_t>(layout), 1);
  if (actions.go_to_main_screen) actions.go_to_main_screen();
}

void CDisplaySelectDialog::Step(int delta) {
  const int current = LayoutIndex();
  // With no button checked, any step checks layout 0. Otherwise a step past either end is ignored,
  // so Up on layout 0 would give -1 and nothing changes.
  const int next = current < 0 ? 0 : current + delta;
  if (next < 0 || next > 10) return;
  radios_[static_cast<std::size_t>(next)]->setChecked(true);
  radios_[static_cast<std::size_t>(next)]->setFocus();
}

void CDisplaySelectDialog::FocusLayout(int layout) {
  // A layout outside 0..10 is ignored.
  if (layout < 0 || layout > 10) return;
  radios_[static_cast<std::size_t>(layout)]->setChecked(true);
  radios_[static_cast<std::size_t>(layout)]->setFocus();
}

void CDisplaySelectDialog::OnSchemeCloseUp() {
  const int index = scheme->currentIndex();
  // The index is -1 when the combo holds no entries.
  if (index < 0) return;
  settings_.colour_scheme = static_cast<std::uint32_t>(index);
  if (actions_.apply_scheme) actions_.apply_scheme();
  // Re-applies the layout stored in the settings, with close flag 0 rather than OK's 1.
  if (actions_.set_layout) actions_.set_layout(settings_.layout, 0);
}

void CDisplaySelectDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: Step(-1); return;
    case Qt::Key_Down: Step(1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: OnOK(); return;
    // Escape never reaches QDialog, so its reject does not run.
    case Qt::Key_Escape: return;  // only "OK" ends the dialog
    default: QDialog::keyPressEvent(event);
  }
}

// ---- Soft-key screen ----

const std::array<std::uint32_t, 12> CSoftKeyDialog::kButtonRows = {78, 108, 92, 107, 68, 76,
                                                                   84, 100, 70, 86, 102, 94};

CSoftKeyDialog::CSoftKeyDialog(QWidget* parent, IViewSource& source)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), source_(source) {
  setModal(false);
  setFixedSize(Du(396), Du(227));
  struct Place { int x, y, w, h; };
  // The places are given in dialog units. Entry k is the button labelled F(k+1) and uses the panel
  // row kButtonRows[k].
  static constexpr Place kPlaces[12] = {
      {78, 96, 35, 15},  {78, 71, 35, 15},  {78, 45, 35, 15},  {116, 7, 35, 15},
      {159, 7, 35, 15},  {200, 7, 35, 15},  {243, 7, 35, 15},  {282, 45, 35, 15},
      {282, 71, 35, 15}, {282, 96, 35, 15}, {213, 158, 33, 14}, {148, 158, 33, 14}};
  for (int k = 0; k < 12; ++k) {
    const Place& p = kPlaces[k];
    auto* b = new QPushButton(QString("F%1").arg(k + 1), this);
    b->setGeometry(Du(p.x), Du(p.y), Du(p.w), Du(p.h));
    // Nothing enables the buttons: the screen is worked by touching it.
    b->setEnabled(false);
    // The buttons are connected even though they stay disabled; ClickButton can still be called
    // directly.
    connect(b, &QPushButton::clicked, this, [this, k] { ClickButton(k); });
    buttons_[static_cast<std::size_t>(k)] = b;
  }
}

void CSoftKeyDialog::ClickButton(int k) {
  // A press with value 1, followed at once by a release with value 0.
  source_.PressPanelRow(kButtonRows[static_cast<std::size_t>(k)], 1);
  source_.PressPanelRow(kButtonRows[static_cast<std::size_t>(k)], 0);
}

void CSoftKeyDialog::RefreshScreen(const QImage& screen) {
  screen_ = screen;
  // Only the 320 x 240 screen area is repainted. With the dialog's 792-pixel width, ScreenLeft
  // puts the screen at x 236.
  update(ScreenLeft(), kScreenTop, 320, 240);
}

void CSoftKeyDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const int x0 = ScreenLeft();
  // The edge lies one pixel outside the screen. It is drawn grey, with a white ring one pixel
  // further out.
  const QRect edge(x0 - 1, kScreenTop - 1, 322, 242);
  painter.setPen(QColor(255, 255, 255));
  painter.drawRect(edge.adjusted(-1, -1, 1, 1));
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(edge);
  // Until the first refresh, only the frames show on the black background.
  if (!screen_.isNull()) painter.drawImage(x0, kScreenTop, screen_);
}

void CSoftKeyDialog::mousePressEvent(QMouseEvent* event) {
  // For example, a left press at (300, 100), with the screen at x 236 and top 50, touches (64,
  // 50). Presses outside the 320 x 240 area touch nothing.
  const QPoint p = event->position().toPoint();
  const int x0 = ScreenLeft();
  if (event->button() == Qt::LeftButton && p.x() >= x0 && p.x() < x0 + 320 && p.y() >= kScreenTop &&
      p.y() < kScreenTop + 240)
    source_.TouchScreen(p.x() - x0, p.y() - kScreenTop);
  // Every press still reaches QDialog, whether or not it touched the screen.
  QDialog::mousePressEvent(event);
}

void CSoftKeyDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The dialog's OK is the PC key F12, and the dialog stays open.
    source_.KeyboardKey(123, true);
    source_.KeyboardKey(123, false);
    return;
  }
  // Keys go to the console as PC keys, or as characters while it takes a text.
  if (source_.TextEntryActive()) {
    // A key that types no character posts nothing.
    if (const char c = TypedCharacter(*event)) source_.PostCharacter(c);
  } else if (const std::uint16_t vk = ConsoleVirtualKey(*event)) {
    // Only the press is sent here; keyReleaseEvent sends the matching release. Auto-repeated
    // presses are sent as well.
    source_.KeyboardKey(vk, true);
  }
  // Escape has already been sent to the console. Returning here keeps QDialog from closing the
  // dialog.
  if (event->key() == Qt::Key_Escape) return;  // the dialog is closed by the console only
  QDialog::keyPressEvent(event);
}

void CSoftKeyDialog::keyReleaseEvent(QKeyEvent* event) {
  const std::uint16_t vk = ConsoleVirtualKey(*event);
  // Auto-repeat releases are dropped, so a held key sends repeated presses but only one release.
  // During text entry no release is sent, which matches the presses that were not sent.
  if (vk && !event->isAutoRepeat() && !source_.TextEntryActive()) source_.KeyboardKey(vk, false);
  QDialog::keyReleaseEvent(event);
}

// ---- Message popup ----

CMessagePopup::CMessagePopup() : QDialog(nullptr) {
  setModal(false);
  setFixedSize(Du(133), Du(78));
  label_ = new QLabel(this);
  label_->setGeometry(Du(7), Du(7), Du(115), Du(64));
  // A long help text wraps inside the control; nothing cuts it.
  label_->setWordWrap(true);
  // The text starts at the top left of the control.
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Bytes are read as Latin-1, so Text gives the same bytes back. A text stops at its first NUL,
// because c_str is passed.
void CMessagePopup::SetText(const std::string& text) { label_->setText(QString::fromLatin1(text.c_str())); }

std::string CMessagePopup::Text() const { return label_->text().toLatin1().toStdString(); }
