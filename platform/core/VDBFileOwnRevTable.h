#pragma once
// A workspace file's own revisions, by file, stream key (always 2) and
// revision: the file's history as this workspace made and took it in,
// numbered 1, 2, ... per file without gaps, oldest first. Property 2 of a
// row is the server revision its bytes are (0: made only here), property 1
// its file type. The rows have the fields of the file-revision table, and
// their bytes are the content store's, shared by SHA-1 with the downloaded
// and local revisions there.

#include "VDBFileRevTable.h"

namespace KOLVEX {
namespace VDB {

class CFileOwnRevTable : public CTable
{
public:
  explicit CFileOwnRevTable(CDatabase* pDatabase)
    : CTable(pDatabase, CRecordLayout::Of<TFileRevRecord>(CFileRevTable::s_atRecordFields))
  {
  }

  const TFileDef* GetFileDef() const override { return &s_tFileDef; }
  const TFieldDef* GetFieldDefs() const override { return CFileRevTable::s_atFieldDefs; }
  const TIndexDef* GetIndexDefs() const override { return s_atIndexDefs; }

  static const TFileDef s_tFileDef;
  static const TIndexDef s_atIndexDefs[];
};

} // namespace VDB
} // namespace KOLVEX
