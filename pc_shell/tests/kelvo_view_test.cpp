// The main frame and its view on the offscreen platform, over a fake console:
// the layouts placed, the title band's colours, the update step's requests,
// the messages and panes, the display-selection dialog, the soft-key dialog
// and the popup.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Before Qt's headers, whose keywords the console's names would meet.
#include "console/console_system.h"
#include "controller/tests/recording_shell_port.h"
#include "controller/console_core.h"
#include "controller/user_table.h"
#include "engine/playback_engine.h"
#include "features/playbacks/playbacks.h"
#include "features/users/users.h"

#include <QApplication>

#include "pc_shell/tests/qt_test_app.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "pc_shell/qt/grid_widget.h"
#include "pc_shell/qt/main_frame.h"
#include "pc_shell/qt/settings_sheet.h"
#include "pc_shell/qt/view_dialogs.h"
#include "pc_shell/view_notifiers.h"
#include "pc_shell/view_source.h"
#include "platform/clock.h"
#include "renderer/screen_surface.h"
#include "show_data/show_header.h"

namespace {

class FakeSource : public IViewSource {
 public:
  bool Exists() override { return exists; }
  std::uint32_t TakeRequests() override { return std::exchange(requests, 0u); }
  void OrRequests(std::uint32_t bits) override { requests |= bits; }
  ViewConsoleState State() override { return state; }
  bool EngineBusy() override { return busy; }
  LiveGridSnapshot Live() override {
    ++live_reads;
    if (during_live) std::exchange(during_live, nullptr)();
    LiveGridSnapshot s;
    s.taken = true;
    return s;
  }
  UKeysSnapshot UKeys() override { return {}; }
  QlistSnapshot Qlist() override { return {}; }
  MapSnapshot Map() override { return {}; }
  bool CopyScreen(ScreenSurface&) override { return exists; }
  void PostEvent(const InputEvent&) override {}
  void PressPanelRow(std::uint32_t row, std::uint32_t state) override { rows.push_back({row, state}); }
  bool KeyboardKey(std::uint16_t vk, bool down) override {
    keys.push_back({vk, down});
    return true;
  }
  bool TextEntryActive() override { return text_entry; }
  void PostCharacter(char c) override { characters += c; }
  void TouchScreen(int x, int y) override { touches.push_back({x, y}); }
  void GoToMainScreen() override { ++home; }
  void RequestFullRedraw() override { ++redraws; }
  bool SceneExists(std::uint32_t n) override { return n == 3; }
  SmpteClockBytes Smpte() override { return clock; }
  void SetSmpte(const SmpteClockBytes& c) override { clock = c; }
  kelvo::ShowHeader& Header() override { return header; }
  bool MayChangeSystemOptions() override { return options_right; }
  void ShowConsoleMessage(MessageCode m) override { messages.push_back(m); }

  bool exists = true;
  bool options_right = true;
  std::vector<MessageCode> messages;
  bool busy = false;
  bool text_entry = false;
  std::string characters;
  std::uint32_t requests = 0;
  ViewConsoleState state;
  int live_reads = 0;
  // Runs while the update reads the grids, as the console's timer does.
  std::function<void()> during_live;
  int home = 0;
  int redraws = 0;
  SmpteClockBytes clock;
  kelvo::ShowHeader header;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> rows;
  std::vector<std::pair<std::uint16_t, bool>> keys;
  std::vector<std::pair<int, int>> touches;
};

class ViewTest : public ::testing::Test {
 protected:
  ViewTest() {
    frame.clock_text = [this] { return now; };
    frame.show();
  }

  std::int64_t Send(std::uint32_t m, std::uint64_t w = 0, std::int64_t l = 0) {
    return frame.View().OnViewMessage(m, w, l);
  }
  bool Placed(ViewGrid g) { return frame.View().GridWidget(g) != nullptr; }
  QRect Geometry(ViewGrid g) { return frame.View().GridWidget(g)->geometry(); }
  QColor TitlePixel() { return frame.View().grab().toImage().pixelColor(200, 12); }

  QtTestApp app;
  FakeSource source;
  std::string now = "14:05:09";
  CMainFrame frame{source, {}};
};

TEST_F(ViewTest, LayoutsPlaceTheirGridsAcrossTheDisplayArea) {
  Send(view_msg::SetLayout, 0, 0);
  const int b = frame.View().height();
  ASSERT_TRUE(Placed(ViewGrid::kSpots) && Placed(ViewGrid::kChannel) && Placed(ViewGrid::kExtra));
  EXPECT_FALSE(Placed(ViewGrid::kUKeys));
  EXPECT_EQ(Geometry(ViewGrid::kSpots), QRect(0, kTitleHeight, 800, b / 2 - kTitleHeight));
  EXPECT_EQ(Geometry(ViewGrid::kExtra).bottom() + 1, b);

  // A Qlist layout forces the Qlist display's first refresh.
  source.requests = 0;
  Send(view_msg::SetLayout, 8, 0);
  EXPECT_EQ(source.header.Display.layout, 8u);
  EXPECT_TRUE(Placed(ViewGrid::kQlistHeader) && Placed(ViewGrid::kCueSheet) && Placed(ViewGrid::kUKeys));
  EXPECT_FALSE(Placed(ViewGrid::kSpots));
  EXPECT_EQ(source.requests, 0x20u);

  // No layout takes every grid down and keeps the current one.
  Send(view_msg::SetLayout, kNoLayout, 0);
  for (int g = 0; g < kViewGridCount; ++g) EXPECT_FALSE(Placed(static_cast<ViewGrid>(g)));
  EXPECT_EQ(source.header.Display.layout, 8u);
}

TEST_F(ViewTest, TitleBandFollowsBlindAndExam) {
  source.state.show_name = "Gala";
  EXPECT_EQ(TitlePixel(), QColor(0, 0, 180));
  source.state.exam = true;
  EXPECT_EQ(TitlePixel(), QColor(8, 155, 52));
  source.state.blind = true;
  EXPECT_EQ(TitlePixel(), QColor(255, 120, 0));
  source.exists = false;  // no console: the normal band
  source.state = {};
  EXPECT_EQ(TitlePixel(), QColor(0, 0, 180));
}

TEST_F(ViewTest, UpdateConsumesTheRequestsAndSkipsTheGridsWhileTheEngineIsBusy) {
  source.requests = 0x2 | 0x4 | 0x8;
  source.state.command_line = ">";
  source.state.extra_line = "TIME In:";
  source.state.grand_master = 254;
  source.state.rate = 0;
  source.busy = true;
  Send(view_msg::Update);
  EXPECT_EQ(source.requests, 0u);
  EXPECT_TRUE(Placed(ViewGrid::kSpots));  // layout 0 placed
  EXPECT_EQ(source.live_reads, 0);
  EXPECT_EQ(frame.StatusBar().PaneText(0), "14:05:09");  // the bare prompt shows the time
  EXPECT_EQ(frame.StatusBar().PaneText(1), "TIME In:");
  EXPECT_EQ(frame.StatusBar().Pane(3), GrandMasterPane(254, false));
  EXPECT_EQ(frame.StatusBar().PaneText(4), "Rate:Hold");

  source.busy = false;
  Send(view_msg::Update);
  EXPECT_EQ(source.live_reads, 3);  // Spots, channel, Extra

  source.exists = false;
  source.requests = 0x8;
  Send(view_msg::Update);
  EXPECT_EQ(source.requests, 0x8u);  // nothing consumed without a console
}

// The console's timer hands the view its requests while the view updates
// (another thread): what it asks during an update waits for the next one,
// which shows the new command line in the echo pane.
TEST_F(ViewTest, ARequestHandedOverDuringAnUpdateIsServedByTheNext) {
  source.state.command_line = ">Edit: Snap 1";
  source.requests = 0x2 | 0x4;  // the grids laid out, the echo panes
  Send(view_msg::Update);
  ASSERT_EQ(frame.StatusBar().PaneText(0), ">Edit: Snap 1");
  source.during_live = [this] {
    source.state.command_line = ">Edit: Snap 2";
    source.requests |= 0x4;
  };
  Send(view_msg::Update);
  ASSERT_FALSE(source.during_live) << "the grids were read";
  EXPECT_EQ(source.requests, 0x4u) << "the echo panes are still asked for";
  Send(view_msg::Update);
  EXPECT_EQ(frame.StatusBar().PaneText(0), ">Edit: Snap 2");
}

TEST_F(ViewTest, EveryPaneShowsItsWholeSizingTextWithinTheFrame) {
  source.state.command_line = "> Chn 1";
  source.state.extra_line = "TIME In: 0:02.0  Out: 0:02.0";
  source.state.rate = 1000;
  source.requests = 0x4 | 0x8;
  Send(view_msg::Update);
  QApplication::processEvents();
  CColorStatusBar& bar = frame.StatusBar();
  // The extra line at home is the default-time line; the others as they are
  // sized.
  for (const auto& [pane, text] : std::vector<std::pair<int, QString>>{
           {1, "TIME In: 0:02.0  Out: 0:02.0"}, {3, "GM:100%"}, {4, "RATE:1000%"}}) {
    const QLabel* label = bar.PaneLabel(pane);
    EXPECT_GE(label->contentsRect().width() - 2 * label->margin(), label->fontMetrics().horizontalAdvance(text))
        << "pane " << pane;
  }
  EXPECT_EQ(bar.PaneText(1), "TIME In: 0:02.0  Out: 0:02.0");
  const QLabel* last = bar.PaneLabel(CColorStatusBar::kPanes - 1);
  EXPECT_LE(last->mapTo(&frame, QPoint(last->width(), 0)).x(), frame.width());
}

TEST_F(ViewTest, TheTimeAtTheBarePromptKeepsRunning) {
  source.state.command_line = ">";
  source.requests = 0x4;
  Send(view_msg::Update);
  EXPECT_EQ(frame.StatusBar().PaneText(0), "14:05:09");
  now = "14:05:10";
  Send(view_msg::Update);  // nothing requested: the clock moves all the same
  EXPECT_EQ(frame.StatusBar().PaneText(0), "14:05:10");

  // A message or a command line keeps the pane.
  Send(view_msg::Message, 59, 2);
  const std::string message = frame.StatusBar().PaneText(0);
  now = "14:05:11";
  Send(view_msg::Update);
  EXPECT_EQ(frame.StatusBar().PaneText(0), message);
  Send(view_msg::Message, 0, 3);
  source.state.command_line = "> Chn 1";
  source.requests = 0x4;
  Send(view_msg::Update);
  now = "14:05:12";
  Send(view_msg::Update);
  EXPECT_EQ(frame.StatusBar().PaneText(0), "> Chn 1");
}

TEST_F(ViewTest, MessagesHoldPaneZeroUntilKindThree) {
  source.state.command_line = "> Chn 1";
  source.requests = 0x4;
  Send(view_msg::Update);
  EXPECT_EQ(frame.StatusBar().PaneText(0), "> Chn 1");

  Send(view_msg::Message, 59, 2);  // an error message
  const std::string text = frame.StatusBar().PaneText(0);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(frame.StatusBar().Pane(0).back, Rgb(130, 0, 0));
  source.state.command_line = "> Chn 2";
  source.requests = 0x4;
  Send(view_msg::Update);
  EXPECT_EQ(frame.StatusBar().PaneText(0), text);  // the message stays

  Send(view_msg::Message, 0, 3);
  EXPECT_FALSE(frame.MessageShown());
  EXPECT_EQ(frame.StatusBar().Pane(0).back, kDefaultColour);
  source.requests = 0x4;
  Send(view_msg::Update);
  EXPECT_EQ(frame.StatusBar().PaneText(0), "> Chn 2");

  // A message beside a help text: the one close takes both down.
  Send(view_msg::Message, reinterpret_cast<std::uintptr_t>("Help: GO"), 0);
  Send(view_msg::Message, 59, 2);
  Send(view_msg::Message, 0, 3);
  EXPECT_EQ(frame.View().Popup(), nullptr);
  EXPECT_FALSE(frame.MessageShown());
  source.requests = 0x4;
  Send(view_msg::Update);
  EXPECT_EQ(frame.StatusBar().PaneText(0), "> Chn 2");
}

TEST_F(ViewTest, PopupIsRefusedWhileADialogIsOpen) {
  EXPECT_EQ(Send(view_msg::Message, reinterpret_cast<std::uintptr_t>("Help: GO"), 0), 1);
  ASSERT_NE(frame.View().Popup(), nullptr);
  Send(view_msg::Message, reinterpret_cast<std::uintptr_t>("Help: PAUSE"), 0);
  EXPECT_EQ(frame.View().Popup()->Text(), "Help: PAUSE");
  Send(view_msg::Message, 0, 3);
  EXPECT_EQ(frame.View().Popup(), nullptr);

  EXPECT_EQ(Send(view_msg::OpenSoftKeys), 1);
  EXPECT_EQ(Send(view_msg::OpenSoftKeys), 0);
  EXPECT_EQ(Send(view_msg::Message, reinterpret_cast<std::uintptr_t>("Help: GO"), 0), 0);
  EXPECT_EQ(frame.View().Popup(), nullptr);
  EXPECT_EQ(Send(view_msg::CloseSoftKeys), 1);
  EXPECT_EQ(Send(view_msg::CloseSoftKeys), 0);
}

TEST_F(ViewTest, SoftKeyScreenTakesTouchesAndEnterIsF12) {
  Send(view_msg::OpenSoftKeys);
  CSoftKeyDialog* d = frame.View().SoftKeys();
  ASSERT_NE(d, nullptr);
  const int x0 = d->ScreenLeft();
  QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(x0 + 10, 60));
  QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(x0 + 10, 300));  // below the screen
  EXPECT_EQ(source.touches, (std::vector<std::pair<int, int>>{{10, 10}}));
  EXPECT_FALSE(d->Button(0)->isEnabled());
  QTest::keyClick(d, Qt::Key_Return);
  EXPECT_EQ(source.keys, (std::vector<std::pair<std::uint16_t, bool>>{{123, true}, {123, false}}));
  EXPECT_EQ(frame.View().SoftKeys(), d);  // it stays open
  // Other keys are PC keys, or characters while a text is typed.
  source.keys.clear();
  QTest::keyClick(d, Qt::Key_G);
  EXPECT_EQ(source.keys, (std::vector<std::pair<std::uint16_t, bool>>{{'G', true}, {'G', false}}));
  source.text_entry = true;
  QTest::keyClick(d, Qt::Key_G);
  EXPECT_EQ(source.characters, "g");
  EXPECT_EQ(source.keys.size(), 2u);
}

TEST_F(ViewTest, KeysTypedIntoTheFrameReachTheConsoleAsPcKeys) {
  Send(view_msg::SetLayout, 1, 0);
  QWidget* grid = frame.View().GridWidget(ViewGrid::kChannel);
  using Keys = std::vector<std::pair<std::uint16_t, bool>>;
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::uint16_t vk;
  };
  const Case cases[] = {{Qt::Key_G, {}, 'G'},
                        {Qt::Key_5, {}, '5'},
                        {Qt::Key_5, Qt::KeypadModifier, 0x65},
                        {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
                        {Qt::Key_Minus, {}, 0xBD},
                        {Qt::Key_F12, {}, 0x7B},
                        {Qt::Key_PageDown, {}, 0x22},
                        {Qt::Key_Up, {}, 0x26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vk);
    source.keys.clear();
    QTest::keyClick(grid, c.key, c.modifiers);
    EXPECT_EQ(source.keys, (Keys{{c.vk, true}, {c.vk, false}}));
  }
  // A key the console has no use for sends nothing; a held key repeats its
  // press only.
  source.keys.clear();
  QTest::keyClick(grid, Qt::Key_Escape);
  QKeyEvent repeat_release(QEvent::KeyRelease, Qt::Key_G, {}, "g", true);
  QApplication::sendEvent(grid, &repeat_release);
  EXPECT_TRUE(source.keys.empty());
  // Characters go only to a text entry; the view itself takes keys too.
  QTest::keyClick(grid, Qt::Key_A);
  EXPECT_EQ(source.characters, "");
  source.text_entry = true;
  QTest::keyClicks(&frame.View(), "b1");
  EXPECT_EQ(source.characters, "b1");
  // A dialog keeps its keys.
  source.keys.clear();
  Send(view_msg::OpenDisplaySelect);
  QTest::keyClick(frame.View().DisplaySelect(), Qt::Key_Down);
  EXPECT_TRUE(source.keys.empty());
}

TEST_F(ViewTest, DisplaySelectionDialogStepsAndAppliesTheLayout) {
  Send(view_msg::SetLayout, 7, 0);
  Send(view_msg::OpenDisplaySelect);
  CDisplaySelectDialog* d = frame.View().DisplaySelect();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->LayoutIndex(), 7);
  EXPECT_TRUE(d->spots->isChecked() && d->channels->isChecked() && d->extra->isChecked());
  EXPECT_FALSE(d->parameter_time->isChecked());
  // The popup and the grids' refresh wait while it is open.
  EXPECT_EQ(Send(view_msg::Message, reinterpret_cast<std::uintptr_t>("Help"), 0), 0);

  Send(view_msg::DisplaySelectStep, 40);
  Send(view_msg::DisplaySelectStep, 40);
  Send(view_msg::DisplaySelectStep, 40);
  Send(view_msg::DisplaySelectStep, 40);  // past 10: nothing
  EXPECT_EQ(d->LayoutIndex(), 10);
  d->channels->setChecked(false);
  Send(view_msg::DisplaySelectStep, 13);
  EXPECT_EQ(frame.View().DisplaySelect(), nullptr);
  EXPECT_EQ(source.header.Display.layout, 10u);
  EXPECT_EQ(source.header.Display.jump_channels, 0);
  EXPECT_TRUE(Placed(ViewGrid::kUKeys) && Placed(ViewGrid::kSpots));
  EXPECT_EQ(source.home, 1);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ViewTest, OkWithTheSameLayoutLaysOutOnlyWhenParameterTimeChanged) {
  Send(view_msg::SetLayout, 1, 0);
  // The grid's widget goes when the layout is placed again.
  QPointer<CGridWidget> before = frame.View().GridWidget(ViewGrid::kChannel);
  Send(view_msg::OpenDisplaySelect);
  frame.View().DisplaySelect()->OnOK();
  EXPECT_FALSE(before.isNull());

  Send(view_msg::OpenDisplaySelect);
  frame.View().DisplaySelect()->parameter_time->setChecked(true);
  frame.View().DisplaySelect()->OnOK();
  EXPECT_TRUE(before.isNull());
  EXPECT_EQ(source.header.Display.relayout_pending, 0);
  EXPECT_EQ(source.header.Display.parameter_time, 1);

  // Layout 11 has no button: with none checked the dialog only closes.
  Send(view_msg::SetLayout, 11, 0);
  Send(view_msg::OpenDisplaySelect);
  CDisplaySelectDialog* d = frame.View().DisplaySelect();
  ASSERT_EQ(d->LayoutIndex(), -1);
  d->OnOK();
  EXPECT_EQ(frame.View().DisplaySelect(), nullptr);
  EXPECT_EQ(source.header.Display.layout, 11u);
  EXPECT_TRUE(Placed(ViewGrid::kCueSheet));
  EXPECT_EQ(source.home, 3);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ViewTest, ChoosingASchemeRebuildsTheGridsInItWhileTheDialogStays) {
  Send(view_msg::SetLayout, 1, 0);
  Send(view_msg::OpenDisplaySelect);
  CDisplaySelectDialog* d = frame.View().DisplaySelect();
  d->scheme->setCurrentIndex(1);  // moving through the list alone changes nothing
  EXPECT_EQ(frame.View().CurrentScheme(), 0u);
  d->OnSchemeCloseUp();
  EXPECT_EQ(frame.View().CurrentScheme(), 1u);
  EXPECT_EQ(frame.View().GridWidget(ViewGrid::kChannel)->Model().grid_background, SchemeColour(1, 14));
  EXPECT_EQ(frame.View().DisplaySelect(), d);
}

// The update step leaves the grids alone while the dialog is open: a scheme
// chosen there builds them at once, or the view stays blank behind it.
TEST_F(ViewTest, ASchemeChosenInTheDialogFillsTheRebuiltGridsAtOnce) {
  Send(view_msg::SetLayout, 0, 0);
  Send(view_msg::OpenDisplaySelect);
  CDisplaySelectDialog* d = frame.View().DisplaySelect();
  d->scheme->setCurrentIndex(1);
  source.live_reads = 0;
  d->OnSchemeCloseUp();
  EXPECT_EQ(source.live_reads, 3);  // Spots, channel, Extra
  source.busy = true;  // a busy engine leaves them for the next tick
  source.live_reads = 0;
  d->OnSchemeCloseUp();
  EXPECT_EQ(source.live_reads, 0);
}

TEST_F(ViewTest, ASchemeClickedInTheOpenListIsTheOneApplied) {
  Send(view_msg::SetLayout, 1, 0);
  Send(view_msg::OpenDisplaySelect);
  CDisplaySelectDialog* d = frame.View().DisplaySelect();
  d->scheme->showPopup();
  QAbstractItemView* list = d->scheme->view();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  QApplication::processEvents();
  ASSERT_FALSE(list->isVisible());
  EXPECT_EQ(d->scheme->currentIndex(), 1);
  EXPECT_EQ(frame.View().CurrentScheme(), 1u);
  EXPECT_EQ(frame.View().GridWidget(ViewGrid::kChannel)->Model().grid_background, SchemeColour(1, 14));
}

TEST_F(ViewTest, SettingsSheetLoadsSelectsPagesAndActsOnClicks) {
  kelvo::ShowHeader& h = source.header;
  const kelvo::ShowHeader saved_flags_time{};
  CPropSheetSystemSettings* sheet = frame.View().OpenSettingsSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->tabs->count(), 4);
  EXPECT_EQ(sheet->tabs->tabText(2), "I.O.");

  sheet->OnSelectPage(3, 250);
  EXPECT_EQ(sheet->tabs->currentIndex(), 1);
  EXPECT_EQ(h.DefaultTime[kelvo::TimeKind::Scene], 250u);
  EXPECT_EQ(sheet->object_time[1]->text(), "2");
  EXPECT_EQ(sheet->object_time[2]->text(), "5");

  // A click acts at once and asks for a full redraw.
  const std::uint32_t flags = h.SystemFlags.load();
  sheet->behavior_checks[4]->click();  // Track
  EXPECT_NE(h.SystemFlags.load() & kelvo::SystemFlag::Track, flags & kelvo::SystemFlag::Track);
  EXPECT_GE(source.redraws, 1);
  h.SystemFlags = flags;

  // A refused I.O. value applies nothing of the page.
  sheet->OnSelectPage(4, 0);
  sheet->vc_ports[0]->setText("300");
  sheet->frames->setText("99");
  sheet->midi_channel->setText("1");
  sheet->offset->setText("36");
  EXPECT_FALSE(sheet->OnPageOk(2));
  EXPECT_EQ(h.VC[0], 1);
  sheet->frames->setText("30");
  EXPECT_TRUE(sheet->OnPageOk(2));
  EXPECT_EQ(h.VC[0], 44);
  h.VC[0] = 1;
  h.DefaultTime[kelvo::TimeKind::Scene] = saved_flags_time.DefaultTime[kelvo::TimeKind::Scene];

  sheet->OnClock(3);  // teach
  EXPECT_EQ(source.clock.teach, 1);
  EXPECT_EQ(source.clock.enabled, 1);
}

// Without the system-options right nothing of the Behavior, Defaults and I.O.
// pages reaches the settings, by a click, a page's OK or the sheet's apply:
// the console says "ACCESS DENIED" and the controls show the settings again.
// The View page is the PC's own and stays free.
TEST_F(ViewTest, SettingsSheetChangesNoSystemOptionWithoutTheRight) {
  kelvo::ShowHeader& h = source.header;
  CPropSheetSystemSettings* sheet = frame.View().OpenSettingsSheet();
  ASSERT_NE(sheet, nullptr);
  source.options_right = false;
  const std::uint32_t flags = h.SystemFlags.load();
  const std::uint32_t time = h.Time;
  const std::uint16_t vc = h.VC[0].load();
  const std::uint8_t pattern = h.ChsPtrn;

  struct Road {
    const char* name;
    std::function<void()> act;
  };
  const Road roads[] = {
      {"Track clicked", [&] { sheet->behavior_checks[4]->click(); }},
      {"Behavior OK", [&] { sheet->behavior_checks[0]->setChecked(!sheet->behavior_checks[0]->isChecked()); sheet->OnPageOk(0); }},
      {"pattern clicked", [&] { sheet->pattern->button(2)->click(); }},
      {"Defaults OK", [&] { sheet->system_time[0]->setText("7"); sheet->OnPageOk(1); }},
      {"system time sent", [&] { sheet->OnSelectPage(2, 4321); }},
      {"Enable VC and OK", [&] { sheet->io_checks[0]->setChecked(!sheet->io_checks[0]->isChecked()); sheet->vc_ports[0]->setText("9"); sheet->OnPageOk(2); }},
      {"Enable Midi clicked", [&] { sheet->io_checks[2]->click(); }},
      {"Enable SMPTE clicked", [&] { sheet->io_checks[3]->click(); }},
      {"Load Defaults", [&] { sheet->OnLoadDefaults(); }},
      {"apply all", [&] { sheet->behavior_checks[4]->setChecked(!sheet->behavior_checks[4]->isChecked()); sheet->ApplyAllPages(); }},
  };
  for (const Road& road : roads) {
    source.messages.clear();
    road.act();
    EXPECT_EQ(h.SystemFlags.load(), flags) << road.name;
    EXPECT_EQ(h.Time, time) << road.name;
    EXPECT_EQ(h.VC[0].load(), vc) << road.name;
    EXPECT_EQ(h.ChsPtrn, pattern) << road.name;
    EXPECT_EQ(source.clock.enabled, 0) << road.name;
    EXPECT_EQ(source.messages, std::vector<MessageCode>{msg::AccessDenied}) << road.name;
    EXPECT_EQ(sheet->behavior_checks[4]->isChecked(), (flags & kelvo::SystemFlag::Track) != 0) << road.name;
    EXPECT_EQ(sheet->system_time[0]->text().toStdString(), std::to_string(time / 6000)) << road.name;
  }

  // The View page applies, and with the right back the pages act again.
  sheet->view_checks[3]->setChecked(!sheet->view_checks[3]->isChecked());
  EXPECT_TRUE(sheet->OnPageOk(3));
  EXPECT_EQ(h.Display.parameter_time != 0, sheet->view_checks[3]->isChecked());
  source.options_right = true;
  source.messages.clear();
  sheet->behavior_checks[4]->click();
  EXPECT_NE(h.SystemFlags.load() & kelvo::SystemFlag::Track, flags & kelvo::SystemFlag::Track);
  EXPECT_TRUE(source.messages.empty());
  h.SystemFlags = flags;
}

// Applying every page takes the controls as they stand; a refused I.O. value
// leaves only that page out, and the View page's layout goes to the view.
TEST_F(ViewTest, SettingsSheetAppliesEveryPageAndHandsOnTheLayout) {
  kelvo::ShowHeader& h = source.header;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> layouts;
  CPropSheetSystemSettings sheet(nullptr, source, [&](std::uint32_t l, std::uint32_t close) {
    layouts.emplace_back(l, close);
  });
  ASSERT_TRUE(sheet.LoadAllPages());
  const std::uint32_t flags = h.SystemFlags.load();
  const std::uint8_t parameter_time = h.Display.parameter_time;
  const std::uint16_t vc = h.VC[0];
  sheet.behavior_checks[4]->setChecked(!sheet.behavior_checks[4]->isChecked());  // Track
  sheet.view_checks[3]->setChecked(!sheet.view_checks[3]->isChecked());
  sheet.vc_ports[0]->setText("300");
  sheet.frames->setText("99");
  sheet.layout->button(4)->setChecked(true);

  EXPECT_TRUE(sheet.ApplyAllPages());
  EXPECT_NE(h.SystemFlags.load() & kelvo::SystemFlag::Track, flags & kelvo::SystemFlag::Track);
  EXPECT_NE(h.Display.parameter_time, parameter_time);
  EXPECT_EQ(h.VC[0].load(), vc);
  ASSERT_EQ(layouts.size(), 1u);
  EXPECT_EQ(layouts[0], std::make_pair(4u, 1u));
  h.SystemFlags = flags;
  h.Display.parameter_time = parameter_time;
}

// ---- Over a console ----

// The frame over a whole console system.
class ViewOverAConsole : public ::testing::Test {
 protected:
  QtTestApp app;
  RecordingShellPort shell;
  kelvo::ManualClock clock{0};
  std::unique_ptr<CConsoleSystem> system = std::make_unique<CConsoleSystem>(shell, clock);
  ConsoleViewSource source{system->Header()};
  CMainFrame frame{source, {}};
};

TEST_F(ViewOverAConsole, GrandMasterPaneFollowsTheFaderAndBlackout) {
  // A repaint tick: the requests handed on, then the view's update.
  auto tick = [&] {
    system->TakeRequestedViewUpdates();
    frame.View().OnViewMessage(view_msg::Update, 0, 0);
  };
  tick();
  EXPECT_EQ(frame.StatusBar().Pane(3), GrandMasterPane(0, false));

  // The fader up, as the engine's tick reads it (a tick may run at any time),
  // and the level it reads from it.
  system->PanelState().PanelControlArray[0] = 255;
  system->Engine().SetGrandMaster(255);
  tick();
  EXPECT_EQ(frame.StatusBar().Pane(3), (PaneLook{"GM:100%", Rgb(0, 200, 0), Rgb(0, 0, 0)}));

  auto blackout = [&] {
    system->Core().Mutex.Lock();
    EXPECT_FALSE(msg::IsFailure(CPlaybackKeys::Of(system->Core()).ToggleBlackout(nullptr)));
    system->Core().Mutex.Unlock();
    tick();
  };
  blackout();
  EXPECT_EQ(frame.StatusBar().Pane(3), (PaneLook{"GM: BO", Rgb(130, 0, 0), Rgb(255, 255, 255)}));
  blackout();
  EXPECT_EQ(frame.StatusBar().PaneText(3), "GM:100%");
}

TEST_F(ViewOverAConsole, OkOfTheDisplaySelectionBringsBackTheMainScreensSoftKeys) {
  CConsoleCore& core = system->Core();
  {
    kelvo::ConsoleLock lock(core.Mutex);
    core.GoToMode(screen::kDisplaySelect, 0, 1);
    core.BuildSoftKeyBar();
  }
  ASSERT_STREQ(core.Screen.SoftKeys[11].Label, "O.K.");
  frame.View().OnViewMessage(view_msg::OpenDisplaySelect, 0, 0);
  ASSERT_NE(frame.View().DisplaySelect(), nullptr);
  frame.View().DisplaySelect()->OnOK();  // the mouse on "OK": no console key runs
  std::uint8_t requests = 0;
  {
    kelvo::ConsoleLock lock(core.Mutex);
    core.RefreshDisplays(&requests);
  }
  EXPECT_EQ(core.Modes.CurrentMode, screen::kMain);
  EXPECT_STREQ(core.Screen.SoftKeys[10].Label, "Display");
  EXPECT_STREQ(core.Screen.SoftKeys[11].Label, "");
}

// The OK of the display selection asks for the main screen from outside the
// keys: while the start-up lock holds, the lock screen stays in front.
TEST_F(ViewOverAConsole, OkOfTheDisplaySelectionLeavesTheStartUpLockUp) {
  CConsoleCore& core = system->Core();
  {
    kelvo::ConsoleLock lock(core.Mutex);
    system->Header().SetFlag(0x2000, true);  // the password asked at start
    EXPECT_EQ(CUsers::Of(core).EnterStartupScreen(), msg::Done);
  }
  frame.View().OnViewMessage(view_msg::OpenDisplaySelect, 0, 0);
  ASSERT_NE(frame.View().DisplaySelect(), nullptr);
  frame.View().DisplaySelect()->OnOK();
  EXPECT_EQ(core.Modes.CurrentMode, screen::kLock);
  EXPECT_TRUE(CUsers::Of(core).StartupLocked());
}

// The real source asks the console's user table: with the Operator logged on
// a click on the sheet changes nothing and the console's message line says
// "ACCESS DENIED".
TEST_F(ViewOverAConsole, SettingsSheetAsksTheRightOfTheUserLoggedOn) {
  struct NoCodes : UserCodeStore {
    std::optional<std::string> Load(const char*) override { return std::nullopt; }
    bool Save(const char*, const std::string&) override { return true; }
  } codes;
  UserTable users(codes);
  CConsoleCore& core = system->Core();
  core.Services.UsersOverride = &users;
  users.SetCurrent(UserTable::kOperator);
  const std::uint32_t flags = system->Header().SystemFlags.load();

  CPropSheetSystemSettings* sheet = frame.View().OpenSettingsSheet();
  ASSERT_NE(sheet, nullptr);
  sheet->behavior_checks[4]->click();  // Track
  EXPECT_EQ(system->Header().SystemFlags.load(), flags);
  EXPECT_EQ(core.Display.MessageNumber, msg::AccessDenied.value);

  users.SetCurrent(UserTable::kProgrammer);
  sheet->behavior_checks[4]->click();
  EXPECT_NE(system->Header().SystemFlags.load() & kelvo::SystemFlag::Track, flags & kelvo::SystemFlag::Track);
  core.Services.UsersOverride = nullptr;
}

}  // namespace

// The dialog opens over the console's window unless the panel stands there:
// then it moves beside the panel, clear of its LCD and keys.
TEST_F(ViewTest, DisplaySelectionDialogOpensClearOfThePanel) {
  Send(view_msg::OpenDisplaySelect);
  CDisplaySelectDialog* d = frame.View().DisplaySelect();
  ASSERT_NE(d, nullptr);
  const QRect centred = d->frameGeometry();
  const QRect area = d->screen()->availableGeometry();
  const QRect view(frame.View().mapToGlobal(QPoint(0, 0)), frame.View().size());
  EXPECT_TRUE(view.contains(centred.center())) << "with no panel known it stands over the view";
  Send(view_msg::DisplaySelectStep, 13);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The panel over the console's window, as both open with no window manager,
  // leaving room for the dialog on its right (the test's screen is small).
  const QRect panel(area.topLeft(), QSize(area.width() - centred.width(), area.height()));
  ASSERT_TRUE(panel.intersects(centred));
  frame.View().SetPanelFrame({panel.x(), panel.y(), panel.width(), panel.height()});
  Send(view_msg::OpenDisplaySelect);
  d = frame.View().DisplaySelect();
  ASSERT_NE(d, nullptr);
  const QRect placed = d->frameGeometry();
  const QRect covered = placed.intersected(panel);
  EXPECT_TRUE(covered.isEmpty()) << "the dialog still covers the panel";
  EXPECT_TRUE(area.contains(placed)) << "the dialog left the screen";
  Send(view_msg::DisplaySelectStep, 13);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
