#pragma once

#include <QSize>

// Window positions and sizes are given in twips (1/1440 inch). Pixels = twips x dpi / 1440.
namespace ui {

int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);
// A length computed in twips as a whole number of twips, a half going to the even neighbour
// (2.5 -> 2, 3.5 -> 4), as the widths of the grids are rounded.
int roundTwips(double twips);
// The primary screen's size in twips.
QSize screenSizeTwips();

} // namespace ui
