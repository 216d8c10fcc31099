#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// The text box a shared routine writes into: a line edit, a multi-line edit or any setter.
// The text is always set as plain text, so a description that looks like markup shows as written.
// A null widget is ignored.
class TextBox {
public:
    TextBox(QLineEdit* edit);
    TextBox(QTextEdit* edit);
    TextBox(QPlainTextEdit* edit);
    TextBox(std::function<void(const QString&)> setter);

    void setText(const QString& text) const;

private:
    std::function<void(const QString&)> set_;
};
