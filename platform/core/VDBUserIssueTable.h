#pragma once
// The issues of each registered connection's user, per repository, keyed by
// connection, repository and issue ("user_issue").

#include "VDBDefinedTable.h"
#include "VDBUserIssueRecord.h"

namespace KOLVEX {
namespace VDB {

class CUserIssueTable : public CDefinedTable<CUserIssueTable, TUserIssueRecord>
{
public:
  explicit CUserIssueTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  // The record's members, in the order of s_atFieldDefs.
  static const TRecordField s_atRecordFields[12];
};

} // namespace VDB
} // namespace KOLVEX
