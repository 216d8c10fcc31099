/*
 * Builds text keys from a prefix, the local date and time and a random number, and repeats an
 * insert until a key is accepted. The time part uses the system's long format, from which
 * timeFormatWithoutZone first removes the zone fields. The insert loop knows nothing of how keys
 * are made: the caller supplies both the key source and the insert.
 */
#include "shared/Keys.h"

#include "platform/db/DbError.h"
#include "platform/os/Os.h"
#include "platform/os/Random.h"

#include <QLocale>
#include <QRegularExpression>

QString timeFormatWithoutZone(const QString& format) {
    QString out;
    // The loop header does not advance i; each branch moves it past what it has consumed.
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            // A quoted literal, with '' standing for one apostrophe, is copied whole.
            qsizetype j = i + 1;
            // Stops on the closing apostrophe, or at the end of the format when the literal is not
            // closed; mid then simply copies what is left.
            while (j < format.size()) {
                if (format[j] == u'\'') {
                    if (j + 1 < format.size() && format[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += format.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == u't') {
            while (i < format.size() && format[i] == u't')
                ++i;
            // A whole run such as "tttt" leaves a single mark.
            out += QChar(0); // marks where the zone stood
        } else {
            out += c;
            ++i;
        }
    }
    // Brackets that held only the zone go with it, and so do the blanks beside it.
    static const QRegularExpression emptyBrackets(QStringLiteral("\\(\\s*\\x{0}\\s*\\)"));
    static const QRegularExpression zone(QStringLiteral("\\s*\\x{0}\\s*"));
    // Brackets must go before the split, or "HH:mm:ss (t)" would keep an empty "()". Here it
    // becomes "HH:mm:ss" and a mark, and the split then drops the mark with its blank.
    out.replace(emptyBrackets, QString(QChar(0)));
    // A zone between two other fields leaves one blank there; at either end it leaves none.
    QString result;
    const QStringList parts = out.split(zone);
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        if (!result.isEmpty())
            result += u' ';
        result += part;
    }
    return result;
}

namespace {
// The date and time follow the system locale, so the shape of a key differs between machines;
// treat it as opaque text.
QString newKey(const QString& prefix) {
    os::randomize();
    const double r = os::rnd();
    const QDateTime now = os::now();
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(now.date(), QLocale::ShortFormat);
    const QString time =
        locale.toString(now.time(), timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
    // Rounding makes 1000 possible: 0.4567 gives 457 and 0.9996 gives 1000.
    const int n = qRound(r * 1000.0);
    return prefix + date + u'-' + time + u'-' + QString::number(n);
}
} // namespace

QString newArchitectureSubsetID() {
    return newKey(QStringLiteral("Arch"));
}
QString newSubSystemID() {
    return newKey(QStringLiteral("Sub"));
}
QString newModuleID() {
    return newKey(QStringLiteral("Mod"));
}

// The parameter newKey is the caller's function and hides the file's own newKey(prefix).
QString insertWithFreshKey(const std::function<QString()>& newKey, const std::function<bool(const QString&)>& insert,
                           const QString& failedText) {
    for (int draw = 0; draw < kKeyDraws; ++draw) {
        const QString key = newKey();
        if (insert(key))
            return key;
    }
    throw db::DbError(failedText);
}
