// The key click: "click.wav" from the panel's folder, played without the
// panel waiting for it. Without Qt Multimedia the click is silent.
#pragma once

#include <QString>

#include <memory>

#include "panel/console_port.h"

class QObject;

namespace kelvo::panel {

class QtClickSound final : public ClickSound {
 public:
  explicit QtClickSound(const QString& file);
  ~QtClickSound() override;
  void Play() override;

 private:
  QString file_;
  std::unique_ptr<QObject> effect_;
};

}  // namespace kelvo::panel
