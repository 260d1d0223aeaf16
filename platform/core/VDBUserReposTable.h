#pragma once
// The repositories each registered connection's user may see, in
// repository order within each connection.

#include "VDBUserReposRecord.h"
#include "VDBDefinedTable.h"

namespace KOLVEX {
namespace VDB {

class CUserReposTable : public CDefinedTable<CUserReposTable, TUserReposRecord>
{
public:
  explicit CUserReposTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  // The record's members, in the order of s_atFieldDefs.
  static const TRecordField s_atRecordFields[4];
};

} // namespace VDB
} // namespace KOLVEX
