/*
 * A modeless four-tab dialog for the console's system options: Behavior, Defaults, I.O. and View.
 * Each page has a settings object (behavior, defaults, io, view) that loads from the show header
 * and applies back to it. ToControls copies all four objects into the widgets, and FromControls
 * copies the widgets back. Clicks on Behavior and Defaults, and on the MIDI, SMPTE and Load
 * Defaults controls, apply at once after MayChangeOptions, while each OK button applies its own
 * page. The View page needs no permission, and it takes effect only through its OK or
 * ApplyAllPages, which also hands the chosen layout to set_layout_.
 */
#include "pc_shell/qt/settings_sheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "pc_shell/view_source.h"
#include "show_data/show_header.h"
#include "tables/message_table.h"

namespace {

// The order matches the order the tabs are added in, so these double as tab indices.
enum Page { kBehavior, kDefaults, kIo, kView };


// Widget texts and header strings are exchanged as Latin-1.
QString Text(const std::string& s) { return QString::fromLatin1(s.c_str()); }
std::string Std(const QLineEdit* e) { return e->text().toLatin1().toStdString(); }
int Checked(const QCheckBox* c) { return c->isChecked() ? 1 : 0; }

// Buttons get ids 0, 1, 2 and on in list order, three per row starting at row: the six curves fill
// rows 4 and 5, and Bounce sits alone at row 2, column 0.
QButtonGroup* RadioGroup(QWidget* parent, QGridLayout* grid, int row, std::initializer_list<const char*> names) {
  auto* group = new QButtonGroup(parent);
  int id = 0;
  for (const char* name : names) {
    auto* radio = new QRadioButton(name, parent);
    group->addButton(radio, id);
    grid->addWidget(radio, row + id / 3, id % 3);
    ++id;
  }
  return group;
}

// Exclusivity is lifted while setting, because an exclusive group will not let its checked button
// be cleared, and an id that matches no button must leave all of them unchecked.
void Check(QButtonGroup* group, int id) {
  // -1 checks none.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == id);
  group->setExclusive(true);
}

QPushButton* OkButton(QWidget* page, QLayout* layout, std::function<void()> ok) {
  auto* b = new QPushButton("OK", page);
  // The page is the connection's context, so the handler is dropped along with the page.
  QObject::connect(b, &QPushButton::clicked, page, [ok = std::move(ok)] { ok(); });
  layout->addWidget(b);
  return b;
}

}  // namespace

// All four pages must be built before ToControls, which writes to every page's widgets.
CPropSheetSystemSettings::CPropSheetSystemSettings(
    QWidget* parent, IViewSource& source, std::function<void(std::uint32_t, std::uint32_t)> set_layout)
    : QDialog(parent), source_(source), set_layout_(std::move(set_layout)) {
  setWindowTitle("System Settings");
  setModal(false);
  auto* box = new QVBoxLayout(this);
  tabs = new QTabWidget(this);
  box->addWidget(tabs);
  tabs->addTab(BuildBehavior(), "Behavior");
  tabs->addTab(BuildDefaults(), "Defaults");
  tabs->addTab(BuildIo(), "I.O.");
  tabs->addTab(BuildView(), "View");
  ToControls();
}

QWidget* CPropSheetSystemSettings::BuildBehavior() {
  auto* page = new QWidget;
  auto* col = new QVBoxLayout(page);
  const char* names[5] = {"Fader Go Off Zero", "GM Rate Console", "Object Info", "PlayBack Stomp", "Track"};
  for (int i = 0; i < 5; ++i) {
    behavior_checks[static_cast<std::size_t>(i)] = new QCheckBox(names[i], page);
    col->addWidget(behavior_checks[static_cast<std::size_t>(i)]);
    // clicked fires only on user clicks, not on setChecked, so ToControls refilling the boxes
    // never applies anything.
    connect(behavior_checks[static_cast<std::size_t>(i)], &QCheckBox::clicked, this, [this] { OnBehaviorClicked(); });
  }
  OkButton(page, col, [this] { OnPageOk(kBehavior); });
  return page;
}

QWidget* CPropSheetSystemSettings::BuildDefaults() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel("Chase Pattern", page), 0, 0);
  pattern = RadioGroup(page, grid, 1, {"Normal", "Build", "Random", "Bounce"});
  grid->addWidget(new QLabel("Curve", page), 3, 0);
  curve = RadioGroup(page, grid, 4, {"Linear", "Invert", "Non Dim", "Park", "PreHeat", "Pulse"});
  grid->addWidget(new QLabel("Spot Home Scene", page), 6, 0);
  home_scene = RadioGroup(page, grid, 7, {"None", "Scene"});
  scene = new QLineEdit(page);
  grid->addWidget(scene, 7, 2);
  for (QButtonGroup* g : {pattern, curve, home_scene})
    connect(g, &QButtonGroup::idClicked, this, [this] { OnDefaultsClicked(); });
  // Each time row is a label with its three edits on the next row: System Time takes rows 8 and 9,
  // Object Time takes 10 and 11, and row 12 is left for OK.
  auto times = [&](const char* title, int row, std::array<QLineEdit*, 3>& edits) {
    grid->addWidget(new QLabel(title, page), row, 0);
    for (int i = 0; i < 3; ++i) {
      edits[static_cast<std::size_t>(i)] = new QLineEdit(page);
      grid->addWidget(edits[static_cast<std::size_t>(i)], row + 1, i);
    }
  };
  times("System Time", 8, system_time);
  times("Object Time", 10, object_time);
  auto* ok = new QHBoxLayout;
  grid->addLayout(ok, 12, 2);
  OkButton(page, ok, [this] { OnPageOk(kDefaults); });
  return page;
}

QWidget* CPropSheetSystemSettings::BuildIo() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const char* checks[4] = {"Enable VC", "Remote Enable", "Enable Midi", "Enable S.M.P.T.E"};
  for (int i = 0; i < 4; ++i) {
    io_checks[static_cast<std::size_t>(i)] = new QCheckBox(checks[i], page);
    grid->addWidget(io_checks[static_cast<std::size_t>(i)], i, 0);
  }
  // Only MIDI and SMPTE apply on click; Enable VC and Remote Enable wait for OK.
  connect(io_checks[2], &QCheckBox::clicked, this, [this] { OnEnableMidi(); });
  connect(io_checks[3], &QCheckBox::clicked, this, [this] { OnEnableSmpte(); });
  auto edit = [&](const char* label, int row) {
    grid->addWidget(new QLabel(label, page), row, 1);
    auto* e = new QLineEdit(page);
    grid->addWidget(e, row, 2);
    return e;
  };
  // Labels go in column 1 and edits in column 2, rows 0 to 4, beside the check boxes.
  vc_ports = {edit("VC Port 1", 0), edit("VC Port 2", 1)};
  frames = edit("Frames", 2);
  midi_channel = edit("Midi Channell", 3);
  offset = edit("Offset", 4);
  const char* buttons[5] = {"Start Clock", "Stop Clock", "Restart Clock", "Teach S.M.P.T.E", "Load Defaults"};
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(buttons[i], page);
    // Five buttons, three per row: the three clock buttons on row 5, then Teach and Load Defaults
    // on row 6.
    grid->addWidget(b, 5 + i / 3, i % 3);
    // Indices 0 to 3 are the clock actions as OnClock numbers them; 4 loads the I.O. defaults.
    connect(b, &QPushButton::clicked, this, [this, i] { i < 4 ? OnClock(i) : OnLoadDefaults(); });
  }
  auto* ok = new QHBoxLayout;
  grid->addLayout(ok, 7, 2);
  OkButton(page, ok, [this] { OnPageOk(kIo); });
  return page;
}

QWidget* CPropSheetSystemSettings::BuildView() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const char* checks[4] = {"Channels", "Extra", "Spots", "Display Parameter Time"};
  for (int i = 0; i < 4; ++i) {
    view_checks[static_cast<std::size_t>(i)] = new QCheckBox(checks[i], page);
    grid->addWidget(view_checks[static_cast<std::size_t>(i)], i, 0);
  }
  // Ids 0 to 8 in list order are the layout number kept in view.layout. Nothing on this page is
  // connected, so it changes only on OK or ApplyAllPages.
  layout = new QButtonGroup(page);
  const char* names[9] = {"Show All Fixtures", "Channels", "Spots", "Extra", "Spot,Channels",
                          "Spots,U Keys", "Channels,U Keys", "Spots,Channels,U Keys", "U Keys,Qlist"};
  for (int i = 0; i < 9; ++i) {
    auto* radio = new QRadioButton(names[i], page);
    layout->addButton(radio, i);
    grid->addWidget(radio, i, 1);
  }
  auto* ok = new QHBoxLayout;
  grid->addLayout(ok, 9, 1);
  OkButton(page, ok, [this] { OnPageOk(kView); });
  return page;
}

void CPropSheetSystemSettings::ToControls() {
  // The settings flags are ints, and any nonzero value checks its box.
  const int b[5] = {behavior.fader_go_off_zero, behavior.gm_rate_console, behavior.object_info,
                    behavior.playback_stomp, behavior.track};
  for (int i = 0; i < 5; ++i) behavior_checks[static_cast<std::size_t>(i)]->setChecked(b[i] != 0);
  Check(pattern, defaults.pattern);
  Check(curve, defaults.curve);
  Check(home_scene, defaults.home_scene);
  scene->setText(Text(defaults.scene));
  for (std::size_t i = 0; i < 3; ++i) {
    system_time[i]->setText(Text(defaults.system_time[i]));
    object_time[i]->setText(Text(defaults.object_time[i]));
  }
  const int c[4] = {io.enable_vc, io.remote, io.enable_midi, io.enable_smpte};
  for (std::size_t i = 0; i < 4; ++i) io_checks[i]->setChecked(c[i] != 0);
  for (std::size_t i = 0; i < 2; ++i) vc_ports[i]->setText(Text(io.vc_port[i]));
  frames->setText(Text(io.frames));
  midi_channel->setText(Text(io.midi_channel));
  offset->setText(Text(io.offset));
  const int v[4] = {view.channels, view.extra, view.spots, view.parameter_time};
  for (std::size_t i = 0; i < 4; ++i) view_checks[i]->setChecked(v[i] != 0);
  Check(layout, view.layout);
}

void CPropSheetSystemSettings::FromControls() {
  behavior.fader_go_off_zero = Checked(behavior_checks[0]);
  behavior.gm_rate_console = Checked(behavior_checks[1]);
  behavior.object_info = Checked(behavior_checks[2]);
  behavior.playback_stomp = Checked(behavior_checks[3]);
  behavior.track = Checked(behavior_checks[4]);
  // checkedId gives -1 when no button is checked, and that -1 is stored as it is.
  defaults.pattern = pattern->checkedId();
  defaults.curve = curve->checkedId();
  defaults.home_scene = home_scene->checkedId();
  defaults.scene = Std(scene);
  for (std::size_t i = 0; i < 3; ++i) {
    defaults.system_time[i] = Std(system_time[i]);
    defaults.object_time[i] = Std(object_time[i]);
  }
  io.enable_vc = Checked(io_checks[0]);
  io.remote = Checked(io_checks[1]);
  io.enable_midi = Checked(io_checks[2]);
  io.enable_smpte = Checked(io_checks[3]);
  for (std::size_t i = 0; i < 2; ++i) io.vc_port[i] = Std(vc_ports[i]);
  io.frames = Std(frames);
  io.midi_channel = Std(midi_channel);
  io.offset = Std(offset);
  view.channels = Checked(view_checks[0]);
  view.extra = Checked(view_checks[1]);
  view.spots = Checked(view_checks[2]);
  view.parameter_time = Checked(view_checks[3]);
  view.layout = layout->checkedId();
}

void CPropSheetSystemSettings::FullRedraw() {
  // There is nothing to redraw without a console.
  if (source_.Exists()) source_.RequestFullRedraw();
}

void CPropSheetSystemSettings::ApplyPage(int page) {
  switch (page) {
    case kBehavior: behavior.ApplySettings(source_.Header()); break;
    case kDefaults:
      // The defaults page checks its scene number against the console through this callback.
      defaults.ApplySettings(source_.Header(), [this](std::uint32_t n) { return source_.SceneExists(n); });
      break;
    case kIo: io.ApplySettings(source_.Header()); break;
    case kView: view.ApplySettings(source_.Header().Display); break;
  }
}

bool CPropSheetSystemSettings::MayChangeOptions() {
  if (source_.MayChangeSystemOptions()) return true;
  // On refusal the page reports it, then reloads Behavior, Defaults and I.O. from the header, so
  // the rejected edits vanish from the controls.
  source_.ShowConsoleMessage(msg::AccessDenied);
  // The View page keeps what was typed on it.
  FromControls();
  behavior.LoadSettings(source_.Header());
  defaults.LoadSettings(source_.Exists(), source_.Header());
  io.LoadSettings(source_.Header());
  ToControls();
  auto* box = new QMessageBox(QMessageBox::Warning, "System Settings", MessageText(msg::AccessDenied),
                              QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // open returns at once and the box deletes itself when closed, so the caller sees false straight
  // away.
  box->open();
  return false;
}

void CPropSheetSystemSettings::OnBehaviorClicked() {
  if (!MayChangeOptions()) return;
  FromControls();
  ApplyPage(kBehavior);
  FullRedraw();
}

void CPropSheetSystemSettings::OnDefaultsClicked() {
  if (!MayChangeOptions()) return;
  FromControls();
  ApplyPage(kDefaults);
  FullRedraw();
}

void CPropSheetSystemSettings::OnEnableMidi() {
  if (!MayChangeOptions()) return;
  FromControls();
  // An invalid I.O. page is not applied, but the redraw still happens.
  if (io.Validate()) ApplyPage(kIo);
  FullRedraw();
}

void CPropSheetSystemSettings::OnEnableSmpte() {
  if (!MayChangeOptions()) return;
  FromControls();
  if (io.Validate()) ApplyPage(kIo);
  // The clock's enabled byte follows the check box whether or not the page passed validation.
  SmpteClockBytes clock = source_.Smpte();
  clock.enabled = static_cast<std::uint8_t>(io.enable_smpte);
  source_.SetSmpte(clock);
  FullRedraw();
}

void CPropSheetSystemSettings::OnLoadDefaults() {
  if (!MayChangeOptions()) return;
  FromControls();
  // io.LoadDefaults resets the page's values; ToControls shows them before they are validated and
  // applied.
  io.LoadDefaults();
  ToControls();
  if (io.Validate()) ApplyPage(kIo);
  FullRedraw();
}

// Reads the console's clock, changes one field and writes it back: 0 starts it, 1 stops it, 2
// zeroes the time, and 3 goes to TeachSmpte.
void CPropSheetSystemSettings::OnClock(int action) {
  SmpteClockBytes clock = source_.Smpte();
  switch (action) {
    case 0: clock.running = 1; break;
    case 1: clock.running = 0; break;
    case 2: clock.time_ms = 0; break;
    default: TeachSmpte(clock); break;
  }
  source_.SetSmpte(clock);
  FullRedraw();
}

bool CPropSheetSystemSettings::OnPageOk(int page) {
  // The View page skips both the permission check and the redraw; the other pages need permission
  // and redraw after applying.
  if (page != kView && !MayChangeOptions()) return false;
  FromControls();
  if (page == kIo && !io.Validate()) {
    // Frames 1..50, MIDI channel 1..16, offset 0..64: nothing of the page is applied.
    auto* box = new QMessageBox(QMessageBox::Warning, "System Settings",
                                "Please enter an integer in range.", QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
  }
  ApplyPage(page);
  if (page != kView) FullRedraw();
  return true;
}

bool CPropSheetSystemSettings::LoadAllPages() {
  // Unlike the reloads in MayChangeOptions and OnSelectPage, this one includes the View page.
  behavior.LoadSettings(source_.Header());
  defaults.LoadSettings(source_.Exists(), source_.Header());
  io.LoadSettings(source_.Header());
  view.LoadSettings(source_.Header().Display);
  ToControls();
  return true;
}

bool CPropSheetSystemSettings::ApplyAllPages() {
  // When refused, MayChangeOptions has already reloaded the other pages while keeping the View
  // values as typed, so ApplyPage(kView) below still applies them.
  if (MayChangeOptions()) {
    FromControls();
    ApplyPage(kBehavior);
    ApplyPage(kDefaults);
    if (io.Validate()) ApplyPage(kIo);
  }
  ApplyPage(kView);
  // A layout of -1, with no button checked, reaches set_layout_ as 0xFFFFFFFF; the second argument
  // is always 1.
  if (set_layout_) set_layout_(view.layout < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(view.layout), 1);
  return true;
}

// Shows a page and reloads its settings from the header. Pages 2 and 3 first write value into the
// system time or the scene default time, if allowed. Any other page number changes nothing, and
// the answer is 1 in every case.
std::int64_t CPropSheetSystemSettings::OnSelectPage(std::uint64_t page, std::int64_t value) {
  switch (page) {
    case 0: tabs->setCurrentIndex(kBehavior); behavior.LoadSettings(source_.Header()); break;
    case 1: tabs->setCurrentIndex(kDefaults); defaults.LoadSettings(source_.Exists(), source_.Header()); break;
    case 2:
    case 3:
      tabs->setCurrentIndex(kDefaults);
      if (MayChangeOptions())
        (page == 2 ? source_.Header().Time : source_.Header().DefaultTime[kelvo::TimeKind::Scene]) =
            static_cast<std::uint32_t>(value);
      // Reloaded whether or not the write was allowed, so the page shows the header's actual
      // value.
      defaults.LoadSettings(source_.Exists(), source_.Header());
      break;
    case 4: tabs->setCurrentIndex(kIo); io.LoadSettings(source_.Header()); break;
    default: return 1;
  }
  ToControls();
  return 1;
}
