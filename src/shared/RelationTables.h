#pragma once

#include "shared/Collection.h"

// The six tables that hold the elements chosen for a functional sub-set, in the fixed order in
// which deletion and copying walk them: user needs, functions, data flows, data stores,
// terminators, actors. A new collection, without keys, on every call.
Collection getArchitectureRelationTables();
