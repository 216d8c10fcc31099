#pragma once

#include "shared/ScratchTables.h"

#include <QString>

// The question of a step dialog's exit button. On yes the scratch tables are dropped (a missing
// one, or no database, is skipped) and the result is true; on no nothing changes and the result is
// false. Without an argument the tables are those of the open database.
bool confirmExit(const ScratchTables& scratch = ScratchTables::ofOpenDatabase());

// The question asked while a functional step dialog is being closed: true on yes.
bool askSaveWork();

// Their texts and titles, as shown.
inline const QString kConfirmExitTitle = QStringLiteral(" Megerősítés ");
inline const QString kConfirmExitText = QStringLiteral(" Biztosan ki szeretne lépni? \r\n"
                                                       " (Az aktuális munka mentésre kerül \r\n"
                                                       " és bármikor visszatérhet ahhoz.) ");
inline const QString kAskSaveWorkText = QStringLiteral(" Szeretné a munkát elmenteni?");
