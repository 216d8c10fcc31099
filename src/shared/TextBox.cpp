#include "shared/TextBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {
// Kept as QPointer: a text box that is gone by the time the text arrives is left alone.
template <typename W> std::function<void(const QString&)> plainSetter(W* edit) {
    QPointer<W> guarded(edit);
    return [guarded](const QString& text) {
        if (!guarded)
            return;
        if constexpr (std::is_same_v<W, QLineEdit>)
            guarded->setText(text);
        else
            guarded->setPlainText(text);
    };
}
} // namespace

TextBox::TextBox(QLineEdit* edit) : set_(plainSetter(edit)) {}
TextBox::TextBox(QTextEdit* edit) : set_(plainSetter(edit)) {}
TextBox::TextBox(QPlainTextEdit* edit) : set_(plainSetter(edit)) {}
TextBox::TextBox(std::function<void(const QString&)> setter) : set_(std::move(setter)) {}

void TextBox::setText(const QString& text) const {
    if (set_)
        set_(text);
}
