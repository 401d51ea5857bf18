// The view's small windows: the display-selection dialog, the soft-key
// screen dialog and the message popup. Each is modeless and lives between
// the view's open and close.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <QDialog>
#include <QImage>

#include "show_data/show_header.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class IViewSource;

struct DisplaySelectActions {
  // The view's colour scheme follows the view settings.
  std::function<void()> apply_scheme;
  // The view's SetDisplayLayout(layout, close flag).
  std::function<void(std::uint32_t layout, std::uint32_t close)> set_layout;
  std::function<void()> go_to_main_screen;
};

class CDisplaySelectDialog : public QDialog {
 public:
  // `layout` is the layout checked at first (-1 none); `settings` are the
  // view settings the dialog shows and changes.
  CDisplaySelectDialog(QWidget* parent, int layout, kelvo::DisplayOptions& settings,
                       DisplaySelectActions actions);

  // "OK": takes the checks into the view settings and applies the layout,
  // which closes the dialog.
  void OnOK();
  // What the Up (-1) and Down (+1) keys do in the radio group: the layout
  // before or after the checked one is checked.
  void Step(int delta);
  void FocusLayout(int layout);
  // The scheme list was closed: its entry becomes the colour scheme.
  void OnSchemeCloseUp();
  // The checked layout button, -1 none.
  int LayoutIndex() const;

  QRadioButton* LayoutButton(int layout) const { return radios_[static_cast<std::size_t>(layout)]; }
  QCheckBox* spots = nullptr;
  QCheckBox* channels = nullptr;
  QCheckBox* extra = nullptr;
  QCheckBox* parameter_time = nullptr;
  QComboBox* scheme = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  kelvo::DisplayOptions& settings_;
  DisplaySelectActions actions_;
  QButtonGroup* group_ = nullptr;
  std::array<QRadioButton*, 11> radios_{};
};

class CSoftKeyDialog : public QDialog {
 public:
  static constexpr int kScreenTop = 50;
  // The twelve buttons' panel control rows, F1 first.
  static const std::array<std::uint32_t, 12> kButtonRows;

  CSoftKeyDialog(QWidget* parent, IViewSource& source);
  // Takes a copy of the console screen.
  void RefreshScreen(const QImage& screen);
  int ScreenLeft() const { return (width() - 320) / 2; }
  QPushButton* Button(int k) const { return buttons_[static_cast<std::size_t>(k)]; }
  // A click of an F button: a press and a release of its panel row.
  void ClickButton(int k);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  IViewSource& source_;
  std::array<QPushButton*, 12> buttons_{};
  QImage screen_;
};

class CMessagePopup : public QDialog {
 public:
  CMessagePopup();
  void SetText(const std::string& text);
  std::string Text() const;

 private:
  QLabel* label_ = nullptr;
};
