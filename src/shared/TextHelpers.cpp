#include "shared/TextHelpers.h"

QString trimBlanks(const QString& text) {
    const QStringView kept = trimmedBlanks(text);
    return kept.size() == text.size() ? text : kept.toString();
}

QStringView trimmedBlanks(QStringView text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

QString sqlValue(QString& text, qint16 maxLen) {
    if (maxLen > 0 && maxLen < text.size()) {
        qsizetype keep = maxLen;
        // A character made of two UTF-16 units (an emoji) is kept whole or left out whole: half of
        // it would be stored as a replacement character, not as what the user sees.
        if (text[keep - 1].isHighSurrogate() && text[keep].isLowSurrogate())
            --keep;
        text.truncate(keep);
    }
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
