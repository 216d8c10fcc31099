#include "shared/TextHelpers.h"

QString trimBlanks(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString sqlValue(QString& text, qint16 maxLen) {
    if (maxLen > 0 && maxLen < text.size())
        text.truncate(maxLen);
    return trimBlanks(text);
}

QString sqlValue(const QString& text) {
    return trimBlanks(text);
}

QString sqlText(QString& text, qint16 maxLen) {
    QString value = sqlValue(text, maxLen);
    value.replace(u'\'', QLatin1String("''"));
    return value;
}

QString sqlText(const QString& text) {
    QString copy = text;
    return sqlText(copy, -1);
}
