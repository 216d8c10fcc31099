#pragma once

#include <QSize>

// Window positions and sizes are given in twips (1/1440 inch). Pixels = twips x dpi / 1440.
namespace ui {

int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);
// The primary screen's size in twips.
QSize screenSizeTwips();

} // namespace ui
