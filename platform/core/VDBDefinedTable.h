#pragma once
// A table whose class holds its definitions as static data: s_tFileDef,
// s_atFieldDefs, s_atIndexDefs and the record's members s_atRecordFields,
// all in the format of the definitions headers.

#include "VDBTable.h"

namespace KOLVEX {
namespace VDB {

template <class TTableClass, class TRecord>
class CDefinedTable : public CTable
{
public:
  explicit CDefinedTable(CDatabase* pDatabase)
    : CTable(pDatabase, CRecordLayout::Of<TRecord>(TTableClass::s_atRecordFields))
  {
  }

  const TFileDef* GetFileDef() const override { return &TTableClass::s_tFileDef; }
  const TFieldDef* GetFieldDefs() const override { return TTableClass::s_atFieldDefs; }
  const TIndexDef* GetIndexDefs() const override { return TTableClass::s_atIndexDefs; }
};

} // namespace VDB
} // namespace KOLVEX
