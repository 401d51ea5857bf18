// The grid widget on the offscreen platform: touches reach the model's hooks
// at the touched cell, keys go to the console and select nothing, characters
// only in text entry, and cells are painted in their colours.
#include <gtest/gtest.h>

#include <QApplication>

#include "pc_shell/tests/qt_test_app.h"
#include <QImage>
#include <QKeyEvent>
#include <QTest>

#include <string>
#include <vector>

#include "pc_shell/grid_model.h"
#include "pc_shell/qt/grid_widget.h"

namespace {

// Records the cells its touch hooks see.
class TouchModel : public CGridModel {
 public:
  TouchModel() : CGridModel(kGridChannel) {}
  void OnTouchDown(std::uint32_t, int x, int y) override { downs.push_back(HitTest(x, y)); }
  void OnTouchUp(std::uint32_t, int x, int y) override { ups.push_back(HitTest(x, y)); }
  std::vector<GridCellRef> downs, ups;
};

class GridWidgetTest : public ::testing::Test {
 protected:
  GridWidgetTest() {
    model.SetColumnCount(4);
    model.SetRowCount(20);
    model.SetFixedColumnCount(1);
    for (int c = 0; c < 4; ++c) model.SetColumnWidth(c, 40);
    for (int r = 0; r < 20; ++r) model.SetRowHeight(r, 20);
    GridKeyHooks hooks;
    hooks.key = [this](const QKeyEvent& e, bool down) { keys.push_back({e.key(), down}); };
    hooks.text_entry = [this] { return text_entry; };
    hooks.character = [this](char c) { chars += c; };
    widget = std::make_unique<CGridWidget>(model, hooks);
    widget->setFrameShape(QFrame::NoFrame);
    widget->resize(160, 100);
    widget->show();
    widget->Sync();
  }

  QtTestApp app;
  TouchModel model;
  std::vector<std::pair<int, bool>> keys;
  bool text_entry = false;
  std::string chars;
  std::unique_ptr<CGridWidget> widget;
};

TEST_F(GridWidgetTest, TouchesReachTheHooksAtTheTouchedCell) {
  QWidget* vp = widget->viewport();
  QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(50, 45));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(130, 5));
  QTest::mouseClick(vp, Qt::RightButton, {}, QPoint(50, 45));  // only the left button touches
  ASSERT_EQ(model.downs.size(), 1u);
  ASSERT_EQ(model.ups.size(), 1u);
  EXPECT_EQ(model.downs[0], (GridCellRef{2, 1}));
  EXPECT_EQ(model.ups[0], (GridCellRef{0, 3}));
  // After a scroll the same point is another row.
  model.SetScrollPosition(1, 40);
  widget->Sync();
  QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(50, 45));
  EXPECT_EQ(model.downs.back(), (GridCellRef{4, 1}));
}

TEST_F(GridWidgetTest, KeysGoToTheConsoleAndCharactersOnlyInTextEntry) {
  widget->setFocus();
  QTest::keyClick(widget.get(), Qt::Key_Down);
  QTest::keyClick(widget.get(), Qt::Key_A);
  text_entry = true;
  QTest::keyClick(widget.get(), Qt::Key_B, Qt::NoModifier);
  EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{Qt::Key_Down, true},
                                                     {Qt::Key_Down, false},
                                                     {Qt::Key_A, true},
                                                     {Qt::Key_A, false},
                                                     {Qt::Key_B, true},
                                                     {Qt::Key_B, false}}));
  EXPECT_EQ(chars, "b");
  EXPECT_EQ(model.ScrollY(), 0);  // the arrow key scrolled nothing
}

TEST_F(GridWidgetTest, CellsArePaintedInTheirColours) {
  model.text_background = Rgb(0, 0, 0);
  model.SetColours(1, 2, Rgb(130, 0, 0), Rgb(255, 255, 255));
  model.SetText(1, 2, "FL");
  model.RedrawCellDirect(1, 2);
  widget->Sync();
  const QImage image = widget->viewport()->grab().toImage();
  EXPECT_EQ(image.pixelColor(85, 38), QColor(130, 0, 0));  // inside cell (1, 2)
  EXPECT_EQ(image.pixelColor(125, 38), QColor(0, 0, 0));   // cell (1, 3): the default background
}

}  // namespace
