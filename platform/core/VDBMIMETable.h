#pragma once
// The local file-type table: one row per MIME type, keyed by the type.

#include "VDBMIMERecord.h"
#include "VDBDefinedTable.h"

namespace KOLVEX {
namespace VDB {

class CMIMETable : public CDefinedTable<CMIMETable, TMIMERecord>
{
public:
  explicit CMIMETable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  // The record's members, in the order of s_atFieldDefs.
  static const TRecordField s_atRecordFields[5];
};

} // namespace VDB
} // namespace KOLVEX
