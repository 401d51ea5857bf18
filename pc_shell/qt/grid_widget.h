// A display grid on the screen: paints its model's cells with the model's
// colours, turns the left mouse button into the model's touch hooks and the
// keys into the console's, and keeps the scroll bars and the model's scroll
// position in step. Nothing is ever selected or edited here.
#pragma once

#include <functional>

#include <QAbstractScrollArea>

#include "pc_shell/grid_model.h"

class QKeyEvent;

struct GridKeyHooks {
  // A key went down (true) or up; the console takes it as a PC key.
  std::function<void(const QKeyEvent&, bool down)> key;
  // Characters reach the console only while it is in text entry.
  std::function<bool()> text_entry;
  std::function<void(char)> character;
};

class CGridWidget : public QAbstractScrollArea {
 public:
  CGridWidget(CGridModel& model, GridKeyHooks keys = {}, QWidget* parent = nullptr);

  // After a refresh: the scroll bars follow the model, and the cells it
  // asked to redraw (or the whole grid) are painted again.
  void Sync();
  CGridModel& Model() { return model_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void OnScrollAction(bool vertical, int action);
  void UpdateScrollBars();
  void PaintCell(class QPainter& painter, GridCellRef cell);

  CGridModel& model_;
  GridKeyHooks keys_;
  bool syncing_ = false;
};
