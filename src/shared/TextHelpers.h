#pragma once

#include <QString>
#include <QStringView>

// Text helpers that behave like the VB string functions the rest of the program expects.

// Leading and trailing blanks removed (spaces only, as VB's Trim: tabs and line breaks stay).
QString trimBlanks(const QString& text);
// The same, as a view of the text's own characters.
QStringView trimmedBlanks(QStringView text);

// Cleans a typed text for a quoted SQL literal. When 0 < maxLen < the text's length, the caller's
// variable is first cut to its first maxLen characters (blanks included; a character made of two
// UTF-16 units that the cut would split is left out whole); the result is the
// (possibly cut) text without leading and trailing blanks and with every apostrophe doubled.
// maxLen -1 means no cut.
QString sqlText(QString& text, qint16 maxLen);
QString sqlText(const QString& text); // no cut; the argument is left alone

// The same cleaning without doubling the apostrophes: the value to bind as a statement parameter
// where sqlText's result would have been pasted into a literal.
QString sqlValue(QString& text, qint16 maxLen);
QString sqlValue(const QString& text);
