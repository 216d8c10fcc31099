/*
 * Converts lengths between twips and pixels with the primary screen's logical dots per inch, read
 * anew at each call, or 96 where there is no screen.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace ui {

namespace {
double dpiX() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}
double dpiY() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}
} // namespace

// At 96 dpi, 1000 twips give 66.67, so 67 pixels, and 67 pixels give 1005 twips: a round trip need
// not return the number it began with.
int twipsToPixelsX(int twips) { return static_cast<int>(std::lround(twips * dpiX() / 1440.0)); }
int twipsToPixelsY(int twips) { return static_cast<int>(std::lround(twips * dpiY() / 1440.0)); }
int pixelsToTwipsX(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / dpiX())); }
int pixelsToTwipsY(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / dpiY())); }

int roundTwips(double twips) { return static_cast<int>(std::nearbyint(twips)); }

QSize screenSizeTwips() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const QSize px = s ? s->size() : QSize(1024, 768);
    return {pixelsToTwipsX(px.width()), pixelsToTwipsY(px.height())};
}

} // namespace ui
