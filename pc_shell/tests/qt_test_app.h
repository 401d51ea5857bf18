// The QApplication a widget test runs in (offscreen under ctest).
#pragma once

#include <QApplication>

struct QtTestApp {
  int argc = 1;
  char name[8] = "test";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
};
