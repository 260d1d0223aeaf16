#pragma once
// The issue types: by identifier, and by their unique name.

#include "VDBIssueTypeRecord.h"
#include "VDBDefinedTable.h"

namespace KOLVEX {
namespace VDB {

class CIssueTypeTable : public CDefinedTable<CIssueTypeTable, TIssueTypeRecord>
{
public:
  explicit CIssueTypeTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  // The record's members, in the order of s_atFieldDefs.
  static const TRecordField s_atRecordFields[9];
};

} // namespace VDB
} // namespace KOLVEX
