#pragma once
// The issues: by identifier, reference, type, type and user, type and state.

#include "VDBIssueRecord.h"
#include "VDBDefinedTable.h"

namespace KOLVEX {
namespace VDB {

class CIssueTable : public CDefinedTable<CIssueTable, TIssueRecord>
{
public:
  explicit CIssueTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  // The record's members, in the order of s_atFieldDefs.
  static const TRecordField s_atRecordFields[8];
};

} // namespace VDB
} // namespace KOLVEX
