#pragma once

#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The plain controls the dialogs build in code, each made with its caption and with its name as
// objectName, so that tests find it with findChild. Anything more a dialog wants of a control
// (a buddy, a font, a size) it sets on what these return.
namespace ui {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption);
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption);
// A step's subtitle: a label in bold.
QLabel* makeSubTitle(QWidget* parent, const QString& name, const QString& caption = {});

// How a multi-line text box differs from an editable one with its scroll bar shown as needed.
struct TextBoxOptions {
    bool readOnly = false;
    bool scrollBarAlwaysOn = false; // the vertical one
};
QPlainTextEdit* makeTextBox(QWidget* parent, const QString& name, const TextBoxOptions& options = {});

} // namespace ui
