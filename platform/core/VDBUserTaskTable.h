#pragma once
// The tasks of each registered connection's user, per repository, keyed by
// connection, repository and project item ("user_task").

#include "VDBDefinedTable.h"
#include "VDBUserTaskRecord.h"

namespace KOLVEX {
namespace VDB {

class CUserTaskTable : public CDefinedTable<CUserTaskTable, TUserTaskRecord>
{
public:
  explicit CUserTaskTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  // The record's members, in the order of s_atFieldDefs.
  static const TRecordField s_atRecordFields[8];
};

} // namespace VDB
} // namespace KOLVEX
