#pragma once

#include <QString>

// How a sub-set's steps are opened: None before a mode is chosen, Complete to take an unfinished
// sub-set on from where its status stands, Modify to walk a sub-set through its steps again.
enum class OpenMode { None, Complete, Modify };

// The mode as the dialogs show it in captions and messages: "", "complete" or "modify".
inline QString openModeText(OpenMode mode) {
    switch (mode) {
    case OpenMode::Complete:
        return QStringLiteral("complete");
    case OpenMode::Modify:
        return QStringLiteral("modify");
    case OpenMode::None:
        break;
    }
    return QString();
}
