#include "platform/ui/HashPlaces.h"

namespace ui {

size_t noCaseHash(QStringView text, size_t seed) noexcept {
    // Over the case-folded code points, as the comparison sees them.
    size_t hash = seed;
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = chars[i].unicode();
        if (c < 0x80) {
            // A plain ASCII letter folds to its small letter; the rest of ASCII folds to itself.
            if (c >= u'A' && c <= u'Z')
                c += u'a' - u'A';
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < size && chars[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(static_cast<char16_t>(c), chars[++i].unicode());
            c = QChar::toCaseFolded(c);
        }
        hash = hash * 31 + c;
    }
    // Keys often differ only in their last digits: mixed, so that such keys spread over the
    // whole table instead of filling neighbouring buckets (64-bit finaliser of MurmurHash3).
    quint64 mixed = hash;
    mixed ^= mixed >> 33;
    mixed *= 0xff51afd7ed558ccdULL;
    mixed ^= mixed >> 33;
    mixed *= 0xc4ceb9fe1a85ec53ULL;
    mixed ^= mixed >> 33;
    return static_cast<size_t>(mixed);
}

} // namespace ui
