#pragma once

#include "shared/OpenMode.h"

#include <QString>

// The mode named by its text, as the test tables write it: "complete", "modify", anything else None.
inline OpenMode openModeFromText(const QString& text) {
    if (text == QLatin1String("complete"))
        return OpenMode::Complete;
    if (text == QLatin1String("modify"))
        return OpenMode::Modify;
    return OpenMode::None;
}
