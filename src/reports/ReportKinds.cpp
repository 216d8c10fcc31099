/*
 * Ties each report's name to its menu item, its window caption and the pair of functions that
 * preview and save it, so a caller can run a report from its row alone. One shared list holds the
 * rows, and the lookup by name walks that list and returns a pointer into it. A report without a
 * row here cannot be found by name.
 */
#include "reports/Reports.h"

namespace reports {

// Each row fills ReportKind's members in their declared order. The first three are all strings, so
// two of them swapped would still compile; the builder and the writer differ in type, so swapping
// those would not.
const QList<ReportKind>& reportKinds() {
    // Built on the first call and kept until the program ends, which is what keeps references and
    // pointers to its rows valid.
    static const QList<ReportKind> kinds = {
        {QStringLiteral("FassSelectedUN"), QStringLiteral("menuToolsRepFassUN"),
         QStringLiteral("Riport: Funkcionális szerkezet/Kiválasztott felhasználói igények"),
         &previewFassSelectedUN, &saveFassSelectedUN},
        {QStringLiteral("FassSelectedFunctions"), QStringLiteral("menuToolsRepFassFunct"),
         QStringLiteral("Riport: Funkcionális szerkezet/Kiválasztott funkciók"),
         &previewFassSelectedFunctions, &saveFassSelectedFunctions},
        {QStringLiteral("FassSelectedDatastores"), QStringLiteral("menuToolsRepFassDS"),
         QStringLiteral("Riport: Funkcionális szerkezet/Kiválasztott adatbázisok"),
         &previewFassSelectedDatastores, &saveFassSelectedDatastores},
        {QStringLiteral("FassSelectedDataflows"), QStringLiteral("menuToolsRepFassDF"),
         QStringLiteral("Riport: Funkcionális szerkezet/Kiválasztott adatfolyamok"),
         &previewFassSelectedDataflows, &saveFassSelectedDataflows},
        {QStringLiteral("FassUnselectedDataflowsOfSelectedFunctions"),
         QStringLiteral("menuToolsRepFassUnselDFF"),
         QStringLiteral(
             "Riport: Funkcionális szerkezet/Ki nem választott adatfolyamok a kiválasztott funkciókhoz"),
         &previewFassUnselectedDataflowsOfSelectedFunctions, &saveFassUnselectedDataflowsOfSelectedFunctions},
        {QStringLiteral("FassUnselectedDataflowsOfSelectedDatastores"),
         QStringLiteral("menuToolsRepFassUnselDFDS"),
         QStringLiteral(
             "Riport: Funkcionális szerkezet/Ki nem választott adatfolyamok a kiválasztott adatbázisokhoz"),
         &previewFassUnselectedDataflowsOfSelectedDatastores,
         &saveFassUnselectedDataflowsOfSelectedDatastores},
        {QStringLiteral("FassAll"), QStringLiteral("menuToolsRepAll"),
         QStringLiteral("Riport: Funkcionális szerkezet/Összes kiválasztott elem"), &previewFassAll,
         &saveFassAll},
        {QStringLiteral("FassSelectedTerminatorsAndActors"), QStringLiteral("menuToolsRepFassTA"),
         QStringLiteral("Riport: Funkcionális szerkezet/Kiválasztott érintettek"),
         &previewFassSelectedTerminatorsAndActors, &saveFassSelectedTerminatorsAndActors},
        {QStringLiteral("PassFunctions"), QStringLiteral("menuToolsRepPassFunct"),
         QStringLiteral("Riport a funkciókról a fizikai szerkezetben"), &previewPassFunctions,
         &savePassFunctions},
        {QStringLiteral("PassDatastores"), QStringLiteral("menuToolsRepPassDS"),
         QStringLiteral("Riport az adatbázisokról a fizikai szerkezetben"), &previewPassDatastores,
         &savePassDatastores},
        {QStringLiteral("PassDataflows"), QStringLiteral("menuToolsRepPassDF"),
         QStringLiteral("Riport az adatfolyamokról a fizikai szerkezetben"), &previewPassDataflows,
         &savePassDataflows},
    };
    return kinds;
}

// "fassall" finds the FassAll row, while a partial name such as "Fass" finds none. The row belongs
// to the list, so the caller must not delete it.
const ReportKind* findReportKind(const QString& kind) {
    // Taken by reference, because the address of a copy would dangle after the return.
    for (const ReportKind& k : reportKinds())
        if (k.kind.compare(kind, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

} // namespace reports
