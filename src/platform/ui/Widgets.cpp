/*
 * Makes labels, buttons and text boxes under the given parent, which then owns and deletes them as
 * Qt parents do; with a null parent the caller owns them.
 */
#include "platform/ui/Widgets.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ui {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QPlainTextEdit* makeTextBox(QWidget* parent, const QString& name, const TextBoxOptions& options) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    if (options.readOnly)
        box->setReadOnly(true);
    if (options.scrollBarAlwaysOn)
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QLabel* makeSubTitle(QWidget* parent, const QString& name, const QString& caption) {
    QLabel* label = makeLabel(parent, name, caption);
    // font() gives the label's present font, so the copy keeps its family and size and changes
    // only the weight.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace ui
