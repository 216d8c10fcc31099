#pragma once

#include <QVariant>
#include <QVariantList>

namespace db {

// A field value: a null QVariant for NULL, qlonglong for whole numbers, double, QString or QByteArray.
using Value = QVariant;
// Values bound, in order, to the "?" placeholders of a statement.
using Params = QVariantList;

enum class FieldType { Null, Integer, Real, Text, Blob };

} // namespace db
