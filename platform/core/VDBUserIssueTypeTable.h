#pragma once
// The issue types each registered connection's user works with, keyed by
// connection and type.

#include "VDBDefinedTable.h"
#include "VDBUserIssueTypeRecord.h"

namespace KOLVEX {
namespace VDB {

class CUserIssueTypeTable : public CDefinedTable<CUserIssueTypeTable, TUserIssueTypeRecord>
{
public:
  explicit CUserIssueTypeTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  // The record's members, in the order of s_atFieldDefs.
  static const TRecordField s_atRecordFields[3];
};

} // namespace VDB
} // namespace KOLVEX
