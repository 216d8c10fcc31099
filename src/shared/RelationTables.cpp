/*
 * Fills a collection from a fixed list of names, whose written order becomes the order in which
 * deletion and copying walk them.
 */
#include "shared/RelationTables.h"

Collection getArchitectureRelationTables() {
    Collection tables;
    for (const char* name :
         {"RelationArchitectureUserNeed", "RelationArchitectureFunction", "RelationArchitectureDataflow",
          "RelationArchitectureDatastore", "RelationArchitectureTerminator", "RelationArchitectureActor"})
        tables.add(QString::fromLatin1(name));
    return tables;
}
