/*
 * Works out where a dialog goes, in twips, converts that to pixels and moves the dialog there.
 */
#include "shared/Placement.h"

#include "platform/os/Random.h"
#include "platform/ui/Twips.h"
#include "shared/MainWindowLink.h"

#include <QWidget>
#include <cmath>

QPoint formPlaceTwips(qint16 left, qint16 top, QSize screenTwips) {
    // One coordinate of 1 or more is enough to take both as given: (0, 50) stays (0, 50).
    if (left >= 1 || top >= 1)
        return {left, top};
    // In 32 bits and doubles: a large screen's twips overflow 16 bits.
    const double width = screenTwips.width();
    const double height = screenTwips.height();
    // Drawn only for the default place, the horizontal share first; swapping the draws changes the
    // places a given seed produces.
    const double r1 = os::rnd();
    const double r2 = os::rnd();
    const double x = std::round(width * 0.03) + r1 * (width * 0.12);
    const double y = std::round(height * 0.03) + r2 * (width * 0.1);
    // For a screen of 28800 x 16200 twips and both draws 0.5: x = 864 + 1728 = 2592, y = 486 +
    // 1440 = 1926.
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

void positionForm(QWidget* frm, qint16 left, qint16 top) {
    if (!frm)
        return;
    const QPoint twips = formPlaceTwips(left, top, ui::screenSizeTwips());
    const int x = ui::twipsToPixelsX(twips.x());
    const int y = ui::twipsToPixelsY(twips.y());
    if (MainWindowLink* main = mainWindow())
        main->moveChild(frm, x, y);
    else
        frm->move(x, y);
}
