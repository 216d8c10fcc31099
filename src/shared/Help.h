#pragma once

#include <QString>

// The help page of a topic ("index", "f_un", "f_f", "f_df", "f_ds", "f_df4ds", "f_ta"; letter
// case counts); empty for any other topic.
QString helpPage(const QString& topic);

// The file of a topic's page: the program's folder, "/help/", the page and ".html".
QString helpPagePath(const QString& topic);

// Opens the topic's page with the desktop's program for such pages and returns at once. Whether
// that worked is not looked at and nothing is shown: a missing page or help folder goes unreported.
// An unknown topic opens nothing.
void showHelp(const QString& topic);
