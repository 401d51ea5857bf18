// The console screen's colour indices as an image for a window.
#pragma once

#include <QImage>

class ScreenSurface;

QImage ScreenImageOf(const ScreenSurface& screen);
