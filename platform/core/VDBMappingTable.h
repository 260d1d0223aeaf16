#pragma once
// The workspaces of this client, by mapping ID (index 0) and within each
// registration and repository (index 1).

#include "VDBDefinedTable.h"
#include "VDBMappingRecord.h"

namespace KOLVEX {
namespace VDB {

class CMappingTable : public CDefinedTable<CMappingTable, TMappingRecord>
{
public:
  explicit CMappingTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  // The record's members, in the order of s_atFieldDefs.
  static const TRecordField s_atRecordFields[12];
};

} // namespace VDB
} // namespace KOLVEX
