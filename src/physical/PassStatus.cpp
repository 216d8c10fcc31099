/*
 * Decides when the progress of a physical sub-set may be written, and checks the raw keys, IDs and
 * statuses the steps work with. The test in memory and the condition of the update take their
 * limit from the same helper, so they cannot drift apart. Unusable input comes back as an empty or
 * default value.
 */
#include "physical/PassStatus.h"

#include "shared/TextHelpers.h"

namespace {

// The status below which `target` is written.
qint16 writeBelow(PhysicalSystemStatus target) {
    // With a limit of 4 instead of 5, a status of 3 becomes 5, but a status of 4 stays.
    if (target == PhysicalSystemStatus::moduleAllocationDone)
        return statusValue(PhysicalSystemStatus::modulesDefined);
    return statusValue(target);
}

} // namespace

bool statusRaises(qint16 statusAtOpening, PhysicalSystemStatus target) {
    return statusAtOpening < writeBelow(target);
}

qint16 raisePassStatus(db::Database& db, qint16 passId, qint16 statusAtOpening, PhysicalSystemStatus target) {
    if (!statusRaises(statusAtOpening, target))
        return statusAtOpening;
    // The limit is tested again on the stored value, since the status read at opening may be out
    // of date by now. A null status needs its own test because null < ? is never true in SQL.
    db.execute(QStringLiteral("update PhysicalSystem set status = ? "
                              "where physicalSystemID = ? and (status is null or status < ?)"),
               {statusValue(target), passId, writeBelow(target)});
    return statusValue(target);
}

bool isAllocationMarkerName(const QString& name) {
    return sqlValue(name).compare(kNotAllocated, Qt::CaseInsensitive) == 0;
}

std::optional<qint16> usablePassKey(const QString& key) {
    bool ok = false;
    const qlonglong number = key.toLongLong(&ok);
    // The range is checked on the wide number, before the cast: 40000 is refused here, where 16
    // bits would turn it into -25536.
    if (!ok || number < 1 || number > 32767)
        return std::nullopt;
    return static_cast<qint16>(number);
}

ElementKind elementKindOf(const QString& elementID) {
    // The comparison is case-sensitive, so "f12" is Other, and so is an empty ID.
    if (elementID.startsWith(u'F'))
        return ElementKind::Function;
    if (elementID.startsWith(u'D'))
        return ElementKind::DataStore;
    return ElementKind::Other;
}

QString elementKindText(ElementKind kind) {
    switch (kind) {
    case ElementKind::Function:
        return QStringLiteral("Function");
    case ElementKind::DataStore:
        return QStringLiteral("DataStore");
    case ElementKind::Other:
        break;
    }
    return QString();
}

PassHeaderRead readPassHeader(db::Database& db, qint16 passId) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("select name, architectureSubsetID, status from PhysicalSystem where physicalSystemID = ?"),
        {passId});
    PassHeaderRead read;
    if (rs.eof())
        return read;
    read.found = true;
    read.header.name = rs.field(0).toString();
    read.header.architectureSubsetID = rs.field(1).toString();
    bool ok = false;
    const double status = rs.field(2).toDouble(&ok);
    // A null, a text or a number outside 16 bits leaves the default of -1, which lies below every
    // status of the ladder.
    if (!rs.field(2).isNull() && ok && status >= -32768 && status <= 32767)
        read.header.status = static_cast<qint16>(qRound(status));
    return read;
}
