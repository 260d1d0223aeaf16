#pragma once
// The reference counters of each issue type.

#include "VDBIssueTypeReposRecord.h"
#include "VDBDefinedTable.h"

namespace KOLVEX {
namespace VDB {

class CIssueTypeReposTable : public CDefinedTable<CIssueTypeReposTable, TIssueTypeReposRecord>
{
public:
  explicit CIssueTypeReposTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  // The record's members, in the order of s_atFieldDefs.
  static const TRecordField s_atRecordFields[9];
};

} // namespace VDB
} // namespace KOLVEX
