#pragma once

#include <QString>

// Making a sub-set current or forgetting it, held in the run state and mirrored in status-bar
// panel 2 and the menu.
void setCurrentFassName(const QString& name);
void setCurrentPassName(const QString& name);
void resetCurrentFass();
void resetCurrentPass();
void refreshStatusBar();
