#include "panel/qt/click_sound.h"

#include <QFileInfo>
#include <QObject>

#if KELVO_HAVE_MULTIMEDIA
#include <QApplication>
#include <QSoundEffect>
#include <QUrl>
#endif

namespace kelvo::panel {

QtClickSound::QtClickSound(const QString& file) : file_(file) {}
QtClickSound::~QtClickSound() = default;

void QtClickSound::Play() {
#if KELVO_HAVE_MULTIMEDIA
  if (!QFileInfo::exists(file_)) {
    QApplication::beep();  // the system's own sound stands in for a missing file
    return;
  }
  if (!effect_) {
    auto* effect = new QSoundEffect;
    effect->setSource(QUrl::fromLocalFile(file_));
    effect_.reset(effect);
  }
  static_cast<QSoundEffect*>(effect_.get())->play();  // returns at once
#endif
}

}  // namespace kelvo::panel
