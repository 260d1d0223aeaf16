#pragma once
// The issue fields of every issue type: by identifier, and by owning type.

#include "VDBIssueFieldRecord.h"
#include "VDBDefinedTable.h"

namespace KOLVEX {
namespace VDB {

class CIssueFieldTable : public CDefinedTable<CIssueFieldTable, TIssueFieldRecord>
{
public:
  explicit CIssueFieldTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  // The record's members, in the order of s_atFieldDefs.
  static const TRecordField s_atRecordFields[12];
};

} // namespace VDB
} // namespace KOLVEX
