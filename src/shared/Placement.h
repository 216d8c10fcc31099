#pragma once

#include <QPoint>
#include <QSize>
#include <QtGlobal>

class QWidget;

// Where positionForm puts a dialog, in twips from the top-left corner of the main window's client
// area. When both left and top are below 1 this is the default place near the top-left corner:
// left = round(3 % of the screen's width) + r1 x 12 % of the width, top = round(3 % of the
// screen's height) + r2 x 10 % of the *width*, r1 and r2 being the next two draws of the program's
// pseudo-random generator (not reseeded here). Otherwise left and top are used as they are.
QPoint formPlaceTwips(qint16 left, qint16 top, QSize screenTwips);

// Moves a dialog to formPlaceTwips on the primary screen, converted to pixels, inside the main
// window's client area. Its size is left alone. A null dialog is ignored.
void positionForm(QWidget* frm, qint16 left, qint16 top);
