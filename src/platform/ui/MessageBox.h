#pragma once

#include <QString>
#include <functional>

namespace ui {

// The application's title: the title of every box that has none of its own.
inline const QString kAppTitle = QStringLiteral("TARVO kiválasztó eszköz");

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No };

// Shows a modal message box and returns the button pressed. The text and title are shown exactly
// as given (CR LF as line breaks); an empty title shows the application's title.
Answer messageBox(const QString& text, Buttons buttons = Buttons::Ok, const QString& title = {},
                  Icon icon = Icon::None);

// Tests answer the boxes with a responder instead of a person; it receives the text, the title
// actually shown and the buttons.
using Responder = std::function<Answer(const QString& text, const QString& title, Buttons buttons)>;
void setResponder(Responder responder);

} // namespace ui
