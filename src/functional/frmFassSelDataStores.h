#pragma once

#include "functional/DataStepLayout.h"
#include "functional/FassStep.h"

#include <QStringList>

// Step 4 of the functional chain: the data stores of the sub-set. Offers the data stores that the
// chosen data flows touch (OpenMode::Modify or status 2 to 6) or every data store not yet chosen
// (status 7 or more); an item reads "<number> - <name>". OK rewrites the sub-set's data-store rows,
// raises the status to 5 and opens the further data-flow step with the same mode.
class frmFassSelDataStores : public FassStep {
    Q_OBJECT
public:
    frmFassSelDataStores();
    void initForm(const QString& architectureSubsetID, OpenMode mode);

    // The status read when the step opened: it chose the offer and the preload.
    qint16 fassStatus() const { return statusAtOpen(); }

protected:
    void save() override;

private:
    void describe(const QString& itemText);
    TwoListControls lists() const;

    DataStepControls c_;
    // Saved data stores the chosen list cannot show (no reference row or no name); the save
    // deletes every row of the sub-set, so it writes these back.
    QStringList unlistedKeys_;
};

inline const QString kDatastoresIdentifiedSubTitle =
    QStringLiteral(" Adatbázisok kiválasztása a leválogatott adatfolyamokhoz kapcsolódóan");
inline const QString kDatastoresAllSubTitle = QStringLiteral(" Válogatás az összes adatbázisból");
