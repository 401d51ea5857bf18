/*
 * The main frame's view: a title band above an area of display grids laid out from the display
 * settings, which a patch map grid can take over. The console drives it through OnViewMessage. The
 * Update message runs the update step: requests taken from the source are applied, then whatever
 * is showing (the map, the soft keys or the layout's grids) is filled from the source's snapshots
 * and its widget Synced. Each grid model is owned here beside its CGridWidget; DestroyDisplay and
 * the map paths delete a widget before its model. Touches and characters go back through the
 * source.
 */
#include "pc_shell/qt/kelvo_view.h"

#include <cstring>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>

#include "pc_shell/frame_panes.h"
#include "pc_shell/qt/grid_widget.h"
#include "pc_shell/qt/screen_image.h"
#include "pc_shell/qt/settings_sheet.h"
#include "pc_shell/qt/view_dialogs.h"
#include "pc_shell/view_notifiers.h"
#include "renderer/screen_surface.h"
#include "show_data/show_header.h"
#include "tables/message_table.h"

namespace {

// Request bits the view consumes.
constexpr std::uint32_t kClearGrids = 0x1;
// These are request bits as TakeRequests hands them over. Each handled bit is cleared from the
// local copy before the grids see the rest.
constexpr std::uint32_t kLayOutAgain = 0x2;
constexpr std::uint32_t kEchoPanes = 0x4;
constexpr std::uint32_t kGmRatePanes = 0x8;
constexpr std::uint32_t kForceQlist = 0x20;
constexpr std::uint32_t kSoftKeyScreen = 0x100;
constexpr std::uint32_t kTitle = 0x400;

// The colour is packed as 0xRRGGBB, so 0x820000 gives red 130, green 0 and blue 0.
QColor ToQColor(GridColour c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

}  // namespace

CKelvoView::CKelvoView(IViewSource& source, IViewFrame& frame, QWidget* parent)
    : QWidget(parent), source_(source), frame_(frame) {
  setFocusPolicy(Qt::NoFocus);
  ApplyColourScheme();
}

CKelvoView::~CKelvoView() {
  if (wait_cursor_) QApplication::restoreOverrideCursor();
  DestroyAllDisplays();
}

// ---- Title band ----

void CKelvoView::paintEvent(QPaintEvent*) {
  // With no console, the title is composed from a default state.
  const bool exists = source_.Exists();
  const ViewConsoleState st = exists ? source_.State() : ViewConsoleState{};
  const TitleLook look = ComposeTitle(st.blind, st.exam, st.show_name);
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(look.band));
  const QRect title(0, 0, width(), kTitleHeight);
  // Light top and left edges with dark bottom and right ones frame the title band.
  painter.setPen(QColor(176, 241, 253));
  painter.drawLine(title.topLeft(), title.topRight());
  painter.drawLine(title.topLeft(), title.bottomLeft());
  painter.setPen(QColor(0, 128, 128));
  painter.drawLine(title.bottomLeft(), title.bottomRight());
  painter.drawLine(title.topRight(), title.bottomRight());
  painter.setPen(ToQColor(look.text));
  painter.drawText(5, 5 + painter.fontMetrics().ascent(), QString::fromLatin1(look.title.c_str()));
}

void CKelvoView::contextMenuEvent(QContextMenuEvent* event) {
  // The menu opens only over the title band.
  if (event->pos().y() >= kTitleHeight) return;
  QMenu menu(this);
  menu.addAction("System Settings...", this, [this] { OpenSettingsSheet(); });
  menu.exec(event->globalPos());
}

// The sheet is made once and kept; each opening reloads every page.
CPropSheetSystemSettings* CKelvoView::OpenSettingsSheet() {
  if (!settings_) {
    settings_ = new CPropSheetSystemSettings(
        this, source_, [this](std::uint32_t n, std::uint32_t close) { SetLayout(n, close); });
    settings_->setWindowFlag(Qt::Window);
  }
  settings_->LoadAllPages();
  settings_->show();
  return settings_;
}

// ---- Messages ----

std::int64_t CKelvoView::OnViewMessage(std::uint32_t message, std::uint64_t w, std::int64_t l) {
  // Returns 1 when the message is handled, and 0 for unknown messages or when a step declines.
  switch (message) {
    case view_msg::Update:
      UpdateDisplays();
      return 1;
    case view_msg::Scroll: return Scroll(w, l);
    case view_msg::OpenDisplaySelect: return OpenDisplaySelect();
    case view_msg::SetLayout: return SetLayout(static_cast<std::uint32_t>(w), l);
    case view_msg::OpenMap: return OpenMap(w);
    case view_msg::CloseMap: return CloseMap();
    case view_msg::ScrollMap:
      if (map_) ScrollMap(static_cast<std::uint32_t>(w), static_cast<std::int32_t>(l));
      return 1;
    case view_msg::Ping:
    case view_msg::SettingsChanged: return 1;
    case view_msg::Message: return Message(w, l);
    case view_msg::OpenSoftKeys: return OpenSoftKeys();
    case view_msg::CloseSoftKeys: return CloseSoftKeys();
    case view_msg::WaitCursor: return WaitCursor((w & 0xFF) != 0);
    case view_msg::FocusLayout: return FocusLayout(w);
    case view_msg::DisplaySelectStep: return DisplaySelectStep(w);
    case view_msg::ApplyScheme: ApplyColourScheme(); return 1;
    default: return 0;
  }
}

void CKelvoView::KeepBesidePanel(QWidget& dialog) const {
  // Until the panel frame is known, the dialog is left where it is.
  if (!panel_frame_ || !dialog.screen()) return;
  const QRect area = dialog.screen()->availableGeometry();
  const QRect at = dialog.frameGeometry();
  const WindowRect placed = PlaceBesidePanel({at.x(), at.y(), at.width(), at.height()}, *panel_frame_,
                                             {area.x(), area.y(), area.width(), area.height()});
  dialog.move(placed.x, placed.y);
}

std::int64_t CKelvoView::OpenDisplaySelect() {
  if (display_select_) return 1;
  DisplaySelectActions actions;
  actions.apply_scheme = [this] { ApplyColourScheme(); };
  actions.set_layout = [this](std::uint32_t n, std::uint32_t close) { SetLayout(n, close); };
  actions.go_to_main_screen = [this] { source_.GoToMainScreen(); };
  display_select_ = new CDisplaySelectDialog(this, static_cast<int>(Settings().layout), Settings(), std::move(actions));
  // Not deleting on close keeps display_select_ valid until SetLayout deletes it, and the check
  // above allows only one dialog at a time.
  display_select_->setAttribute(Qt::WA_DeleteOnClose, false);
  KeepBesidePanel(*display_select_);
  display_select_->show();
  return 1;
}

std::int64_t CKelvoView::SetLayout(std::uint32_t n, std::int64_t close) {
  // With close 0, layout n is applied at once and the dialog stays open. Otherwise the dialog is
  // closed, and n is laid out first only if it is a real layout that differs from the current one
  // or a relayout is pending.
  if (close == 0) {
    LayoutDisplays(n);
    return 1;
  }
  if (!display_select_) return 1;
  kelvo::DisplayOptions& d = Settings();
  if (n != kNoLayout && (n != d.layout || d.relayout_pending)) LayoutDisplays(n);
  // The dialog may be what called: it goes once its call is over.
  display_select_->hide();
  display_select_->deleteLater();
  display_select_ = nullptr;
  d.relayout_pending = 0;
  return 1;
}

std::int64_t CKelvoView::DisplaySelectStep(std::uint64_t key) {
  if (!display_select_) return 0;
  switch (key) {
    // Key 38 steps back, 40 steps forward and 13 confirms; any other key returns 0.
    case 38: display_select_->Step(-1); break;
    case 40: display_select_->Step(1); break;
    case 13: display_select_->OnOK(); break;
    default: return 0;
  }
  return 1;
}

std::int64_t CKelvoView::FocusLayout(std::uint64_t layout) {
  // Layouts at or past kLayoutCount are ignored.
  if (display_select_ && layout < kLayoutCount) display_select_->FocusLayout(static_cast<int>(layout));
  return 1;
}

std::int64_t CKelvoView::OpenMap(std::uint64_t kind) {
  // Kind 1 opens the fixture map and kind 2 the DMX map, replacing a map of the other kind; a map
  // of the same kind that is already open is kept as it is. Any other kind with no map open
  // returns 0, but only after the dialogs are hidden and the layout grids destroyed.
  SetDialogsVisible(false);
  const bool was_open = map_ != nullptr;
  bool created = false;
  auto replace = [&](auto make) {
    if (map_) {
      // The old widget holds a reference to the old model, so it is deleted before map_ takes the
      // new model.
      map_->ResetDisplay();
      delete map_widget_;
      map_widget_ = nullptr;
    }
    map_ = make();
    created = true;
  };
  if (kind == 1 && !dynamic_cast<CGridFixtureMap*>(map_.get()))
    replace([&] { return std::make_unique<CGridFixtureMap>(Poster(), scheme_); });
  if (kind == 2 && !dynamic_cast<CGridDMXMap*>(map_.get()))
    replace([&] { return std::make_unique<CGridDMXMap>(Poster(), scheme_); });
  // The layout's grids go because the map takes their area; CloseMap lays them out again.
  for (int g = 0; g < kViewGridCount; ++g)
    if (widgets_[static_cast<std::size_t>(g)]) DestroyDisplay(static_cast<ViewGrid>(g));
  if (!map_) return 0;
  if (was_open && !created) return 1;
  map_widget_ = new CGridWidget(*map_, KeyHooks(), this);
  // Before the first layout fixes the area, the view's own width and height are used.
  map_widget_->setGeometry(0, area_top_, area_width_ ? area_width_ : width(),
                           (area_bottom_ ? area_bottom_ : height()) - area_top_ - frame_.StatusBarHeight());
  map_widget_->show();
  return 1;
}

std::int64_t CKelvoView::CloseMap() {
  if (map_) {
    map_->ResetDisplay();
    delete map_widget_;
    map_widget_ = nullptr;
    map_.reset();
    LayoutDisplays(Settings().layout);
  }
  SetDialogsVisible(true);
  return 1;
}

void CKelvoView::SetDialogsVisible(bool visible) {
  if (soft_keys_) soft_keys_->setVisible(visible);
  if (popup_) popup_->setVisible(visible);
}

std::int64_t CKelvoView::Scroll(std::uint64_t wparam, std::int64_t value) {
  // wparam holds the display in its thousands and the axis below them, so 2001 scrolls display 2
  // on axis 1. Displays 2 and 3 scroll the map instead when one is open, display 4 is ignored, and
  // display 5 scrolls the cue sheet and any open map.
  const std::uint64_t d = wparam / 1000;
  const auto axis = static_cast<std::uint32_t>(static_cast<std::int16_t>(wparam % 1000));
  const auto v = static_cast<std::int32_t>(value);
  switch (d) {
    case 1: ScrollGrid(ViewGrid::kChannel, axis, v); break;
    case 2:
    case 3:
      if (map_)
        ScrollMap(axis, v);
      else
        ScrollGrid(d == 2 ? ViewGrid::kSpots : ViewGrid::kExtra, axis, v);
      break;
    case 4: break;
    case 5:
      ScrollGrid(ViewGrid::kCueSheet, axis, v);
      if (map_) ScrollMap(axis, v);
      break;
    default:
      if (map_) ScrollMap(axis, v);
  }
  return 1;
}

void CKelvoView::ScrollMap(std::uint32_t axis, std::int32_t value) {
  // A DMX map is called through its own type, which scrolls two rows a step vertically; other maps
  // take the CLiveGrid scroll.
  if (auto* dmx = dynamic_cast<CGridDMXMap*>(map_.get()))
    dmx->ScrollDisplay(axis, value);
  else
    map_->ScrollDisplay(axis, value);
  if (map_widget_) map_widget_->Sync();
}

void CKelvoView::ScrollGrid(ViewGrid g, std::uint32_t axis, std::int32_t value) {
  if (!IsDisplayReady(g)) return;
  if (g == ViewGrid::kCueSheet) {
    // The cue sheet takes only a direction: a value of 1 or more steps forward and anything else
    // steps back. Axis 1 scrolls columns and axis 0 scrolls rows.
    const ScrollAction a = value >= 1 ? ScrollAction::kLineForward : ScrollAction::kLineBack;
    if (axis == 1) cue_sheet_->ScrollColumns(a);
    if (axis == 0) cue_sheet_->ScrollRows(a);
  } else if (CLiveGrid* m = LiveModel(g)) {
    m->ScrollDisplay(axis, value);
  }
  if (CGridWidget* w = GridWidget(g)) w->Sync();
}

std::int64_t CKelvoView::Message(std::uint64_t w, std::int64_t kind) {
  // Kind 0 shows w as the address of popup text, and returns 0 without showing it while the soft
  // keys or the display-selection dialog are open. Kind 3 closes. Any other kind shows message w
  // from MessageTable in the echo line, with kind 2 setting the second flag of SetEchoMessage.
  if (kind == 0) {
    if (soft_keys_ || display_select_) return 0;
    ShowPopup(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(w)));
    return 1;
  }
  if (kind == 3) {
    // The console has one close for its popup and its message: both go, or
    // a message shown beside a help text would stay for good.
    const bool popup = popup_ != nullptr;
    ClosePopup();
    if (!popup || frame_.MessageShown()) ClearEchoMessage(source_.Exists() && source_.State().exam);
    return 1;
  }
  // The shared empty text counts as none.
  const char* text = w < kMessageCount ? MessageTable[w] : nullptr;
  if (!text || !*text) {
    ClearEchoMessage(false);
    return 1;
  }
  // At most 255 characters of the table text are kept.
  const std::string copy(text, strnlen(text, 255));
  echo_text_.clear();  // written again by the next echo refresh once the message goes
  frame_.SetEchoMessage(&copy, kind == 2, source_.Exists() && source_.State().exam);
  return 1;
}

void CKelvoView::ClearEchoMessage(bool exam) { frame_.SetEchoMessage(nullptr, false, exam); }

void CKelvoView::ShowPopup(const char* text) {
  const std::string body = text ? text : "";
  // An open popup is reused with the new text; a new one is centred on the top-level window, and a
  // null text shows an empty popup.
  if (popup_) {
    popup_->SetText(body);
    return;
  }
  popup_ = std::make_unique<CMessagePopup>();
  popup_->SetText(body);
  if (const QWidget* top = window())
    popup_->move(top->geometry().center() - popup_->rect().center());
  popup_->show();
}

void CKelvoView::ClosePopup() { popup_.reset(); }

std::int64_t CKelvoView::OpenSoftKeys() {
  if (soft_keys_) return 0;
  soft_keys_ = new CSoftKeyDialog(this, source_);
  soft_keys_->show();
  return 1;
}

std::int64_t CKelvoView::CloseSoftKeys() {
  if (!soft_keys_) return 0;
  soft_keys_->hide();
  soft_keys_->deleteLater();
  soft_keys_ = nullptr;
  return 1;
}

std::int64_t CKelvoView::WaitCursor(bool on) {
  // wait_cursor_ keeps set and restore calls paired, so a repeated request for the same state
  // changes nothing, and the destructor undoes an override still in place.
  if (on && !wait_cursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!on && wait_cursor_) QApplication::restoreOverrideCursor();
  wait_cursor_ = on;
  return 1;
}

// ---- The update step ----

bool CKelvoView::UpdateDisplays() {
  // Returns false when nothing ran: there is no console, or a layout is being rebuilt.
  if (!source_.Exists() || !ready_) return false;
  // Taken as the update starts: a request handed over while it runs is the
  // next update's.
  std::uint32_t r = source_.TakeRequests();
  requests_ = r;
  if (r & kLayOutAgain) {
    LayoutDisplays(Settings().layout);
    // LayoutDisplays may have added kForceQlist to requests_, and it is carried into r so the
    // qlist grids of the new layout are forced.
    r = (r | (requests_ & kForceQlist)) & ~kLayOutAgain;
  }
  if (r & kEchoPanes) {
    if (UpdateEchoTexts()) frame_.UpdateEchoPanes();
    r &= ~kEchoPanes;
  }
  // The clock is refreshed on every update, whether requested or not.
  frame_.RefreshClock();
  if (r & kGmRatePanes) {
    frame_.UpdateGmRatePanes();
    r &= ~kGmRatePanes;
  }
  if (r & kClearGrids) {
    for (ViewGrid g : {ViewGrid::kExtra, ViewGrid::kChannel, ViewGrid::kSpots, ViewGrid::kUKeys,
                       ViewGrid::kCueSheet})
      ClearDisplay(g);
    r &= ~kClearGrids;
  }
  if (r & kTitle) {
    update(0, 0, width(), kTitleHeight);
    r &= ~kTitle;
  }
  // While the engine is busy, the panes and title above still update but no grid is filled. After
  // that, the map comes first, then the display-selection dialog, then the soft keys, before the
  // layout's grids. The soft keys fill only the UKeys grid and copy the console screen when
  // kSoftKeyScreen is set.
  if (source_.EngineBusy()) return true;
  if (map_) {
    map_->UpdateDisplay(source_.Map(), r);
    if (map_widget_) map_widget_->Sync();
    return true;
  }
  if (display_select_) return true;
  if (soft_keys_) {
    if (r & kSoftKeyScreen) {
      ScreenSurface screen;
      if (source_.CopyScreen(screen)) soft_keys_->RefreshScreen(ScreenImageOf(screen));
    }
    if (IsDisplayReady(ViewGrid::kUKeys)) UpdateGrid(ViewGrid::kUKeys, r);
    return true;
  }
  for (const GridPlacement& p : LayoutPlacements(Settings().layout, area_top_, area_bottom_))
    UpdateGrid(p.grid, r);
  return true;
}

void CKelvoView::UpdateGrid(ViewGrid g, std::uint32_t requests) {
  CGridWidget* w = GridWidget(g);
  if (!w) return;
  const bool force = (requests & kForceQlist) != 0;
  switch (g) {
    case ViewGrid::kChannel: channel_->UpdateDisplay(source_.Live()); break;
    case ViewGrid::kSpots: spots_->UpdateDisplay(source_.Live()); break;
    case ViewGrid::kExtra: extra_->UpdateDisplay(source_.Live()); break;
    case ViewGrid::kUKeys: ukeys_->UpdateDisplay(source_.UKeys()); break;
    // The qlist header also takes the widget's viewport width.
    case ViewGrid::kQlistHeader: qlist_header_->UpdateDisplay(source_.Qlist(), force, w->viewport()->width()); break;
    case ViewGrid::kCueSheet: cue_sheet_->UpdateDisplay(source_.Qlist(), force); break;
  }
  w->Sync();
}

bool CKelvoView::UpdateEchoTexts() {
  const ViewConsoleState st = source_.State();
  bool changed = false;
  const std::string t1 = EchoText(st.command_line);
  // The command line is tracked only while no message occupies the echo line; a changed extra line
  // reports a change at once.
  if (!frame_.MessageShown() && t1 != echo_text_) {
    echo_text_ = t1;
    changed = true;
  }
  const std::string t2 = EchoText(st.extra_line);
  if (t2 != extra_text_) {
    extra_text_ = t2;
    return true;
  }
  return changed;
}

// An out-of-range scheme falls back to 0. Grids already created keep the scheme they were made
// with.
void CKelvoView::ApplyColourScheme() { scheme_ = Settings().colour_scheme < kSchemeCount ? Settings().colour_scheme : 0; }

// ---- Layouts ----

void CKelvoView::LayoutDisplays(std::uint32_t n) {
  // ready_ stays false during the rebuild, so UpdateDisplays does nothing until it ends.
  ready_ = false;
  if (!area_fixed_) {
    // Fixed at the first layout: the frame cannot be resized.
    area_fixed_ = true;
    area_width_ = width();
    area_top_ = kTitleHeight;
    area_bottom_ = height();
  }
  DestroyAllDisplays();
  // An n at or past kLayoutCount leaves the view with no grids and the stored layout unchanged.
  if (n < kLayoutCount) {
    for (const GridPlacement& p : LayoutPlacements(n, area_top_, area_bottom_)) CreateDisplay(p);
    Settings().layout = n;
    // A layout with a qlist forces its first fill, both for the next update's requests and for the
    // fill below.
    if (LayoutShowsQlist(n)) {
      source_.OrRequests(kForceQlist);
      requests_ |= kForceQlist;
    }
    // The update step leaves the grids alone while the display-selection
    // dialog is open; a layout placed meanwhile (a new colour scheme) is
    // filled here, or the view stays blank behind the dialog.
    if (display_select_ && source_.Exists() && !source_.EngineBusy())
      for (const GridPlacement& p : LayoutPlacements(n, area_top_, area_bottom_)) UpdateGrid(p.grid, requests_);
  }
  ready_ = true;
}

PostEvent CKelvoView::Poster() {
  return [this](const InputEvent& e) { source_.PostEvent(e); };
}

// key is left empty, so grids pass on no key presses, only characters during text entry.
GridKeyHooks CKelvoView::KeyHooks() {
  GridKeyHooks hooks;
  hooks.text_entry = [this] { return source_.TextEntryActive(); };
  hooks.character = [this](char c) { source_.PostCharacter(c); };
  return hooks;
}

void CKelvoView::CreateDisplay(const GridPlacement& p) {
  // A grid reads the current scheme as it is created.
  CGridModel* model = nullptr;
  switch (p.grid) {
    case ViewGrid::kChannel: model = (channel_ = std::make_unique<CChannelGrid>(Poster(), scheme_)).get(); break;
    case ViewGrid::kSpots: model = (spots_ = std::make_unique<CSpotsGrid>(Poster(), scheme_)).get(); break;
    case ViewGrid::kExtra: model = (extra_ = std::make_unique<CExtraGrid>(Poster(), scheme_)).get(); break;
    case ViewGrid::kUKeys:
      model = (ukeys_ = std::make_unique<CUKeysGrid>(
                   [this](std::uint32_t row, std::uint32_t state) { source_.PressPanelRow(row, state); },
                   scheme_)).get();
      break;
    case ViewGrid::kCueSheet: model = (cue_sheet_ = std::make_unique<CCueSheetGrid>(scheme_)).get(); break;
    case ViewGrid::kQlistHeader: model = (qlist_header_ = std::make_unique<CQlistHeaderGrid>()).get(); break;
  }
  auto* w = new CGridWidget(*model, KeyHooks(), this);
  w->setFrameShape(QFrame::NoFrame);
  if (p.grid == ViewGrid::kQlistHeader) {
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // A placement whose bottom lies above its top gets a height of 0.
  w->setGeometry(0, p.top, area_width_, std::max(0, p.bottom - p.top));
  w->show();
  widgets_[static_cast<std::size_t>(p.grid)] = w;
}

void CKelvoView::DestroyDisplay(ViewGrid g) {
  // The widget goes before the model it references.
  auto& w = widgets_[static_cast<std::size_t>(g)];
  delete w;
  w = nullptr;
  switch (g) {
    case ViewGrid::kChannel: channel_.reset(); break;
    case ViewGrid::kSpots: spots_.reset(); break;
    case ViewGrid::kExtra: extra_.reset(); break;
    case ViewGrid::kUKeys: ukeys_.reset(); break;
    case ViewGrid::kCueSheet: cue_sheet_.reset(); break;
    case ViewGrid::kQlistHeader: qlist_header_.reset(); break;
  }
}

void CKelvoView::DestroyAllDisplays() {
  for (int g = 0; g < kViewGridCount; ++g) DestroyDisplay(static_cast<ViewGrid>(g));
}

CLiveGrid* CKelvoView::LiveModel(ViewGrid g) const {
  switch (g) {
    case ViewGrid::kChannel: return channel_.get();
    case ViewGrid::kSpots: return spots_.get();
    case ViewGrid::kExtra: return extra_.get();
    case ViewGrid::kUKeys: return ukeys_.get();
    default: return nullptr;
  }
}

// Grids with no widget are skipped, and the qlist header has no clear here.
void CKelvoView::ClearDisplay(ViewGrid g) {
  if (!GridWidget(g)) return;
  if (g == ViewGrid::kCueSheet)
    cue_sheet_->ClearDisplay();
  else if (g == ViewGrid::kChannel)
    channel_->ClearDisplay();
  else if (CLiveGrid* m = LiveModel(g))
    m->ClearDisplay();
  GridWidget(g)->Sync();
}

// A grid with no widget is never ready.
bool CKelvoView::IsDisplayReady(ViewGrid g) const {
  if (!GridWidget(g)) return false;
  switch (g) {
    case ViewGrid::kCueSheet: return cue_sheet_->IsDisplayReady();
    case ViewGrid::kQlistHeader: return qlist_header_->IsDisplayReady();
    // The channel, spots, extra and UKeys grids answer through LiveModel.
    default: return LiveModel(g)->IsDisplayReady();
  }
}
