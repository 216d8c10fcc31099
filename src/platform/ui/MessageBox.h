#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace ui {

// The application's title: the title of every box that has none of its own.
inline const QString kAppTitle = QStringLiteral("TARVO kiválasztó eszköz");

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No };

// Shows a modal message box and returns the button pressed. The text and title are shown exactly
// as given (CR LF as line breaks); an empty title shows the application's title. defaultButton,
// when given and one of the box's buttons, is the one that Enter presses; otherwise the platform
// chooses.
Answer messageBox(const QString& text, Buttons buttons = Buttons::Ok, const QString& title = {},
                  Icon icon = Icon::None, std::optional<Answer> defaultButton = std::nullopt);

// Tests answer the boxes with a responder instead of a person; it receives the text, the title
// actually shown and the buttons.
using Responder = std::function<Answer(const QString& text, const QString& title, Buttons buttons)>;
void setResponder(Responder responder);

// Everything a box shows, for a responder that also looks at the icon and the default button.
struct BoxRequest {
    QString text;
    QString title; // as shown
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    std::optional<Answer> defaultButton;
};
using RequestResponder = std::function<Answer(const BoxRequest& request)>;
// Takes the place of any responder set before (as setResponder takes the place of this one).
void setRequestResponder(RequestResponder responder);

} // namespace ui
