#pragma once
// A table of a local database, described by its class's three static
// definitions and reached through its record class's members. The table is
// created in the file the first time a cursor opens on it; a file whose
// stored definition differs from the class's is refused.

#include "VCMString.h"
#include "VDBFieldDef.h"
#include "VDBFileDef.h"
#include "VDBIndexDef.h"
#include "VDBRecordLayout.h"

#include <cstdint>
#include <map>
#include <memory>

namespace KOLVEX {
namespace VDB {

class CDatabase;
class CTableSchema;

class CTable
{
public:
  CTable(CDatabase* pDatabase, const CRecordLayout& layout);
  virtual ~CTable();
  CTable(const CTable&) = delete;
  CTable& operator=(const CTable&) = delete;

  virtual const TFileDef* GetFileDef() const = 0;
  virtual const TFieldDef* GetFieldDefs() const = 0;
  virtual const TIndexDef* GetIndexDefs() const = 0;

  VCM::CString GetName() const;
  CDatabase* GetDatabase() const { return m_pDatabase; }
  const CRecordLayout& GetLayout() const { return m_layout; }

  // The checked definitions and their statements; on first use this also
  // creates the table in the database, or checks the one found there. A
  // table first made inside a transaction is made again once that
  // transaction may have been rolled back.
  const CTableSchema& GetSchema();

  // The rows of each value of an index's first key field, an integer one,
  // by value: counted by the database, no row read.
  std::map<int64_t, uint64_t> CountByFirstKey(int nIndex);

private:
  void MakeIn(const CTableSchema& schema);

  CDatabase* m_pDatabase;
  CRecordLayout m_layout;
  std::unique_ptr<CTableSchema> m_pSchema;
  // Whether the schema was made inside a transaction, and the connection's
  // rollbacks then.
  bool m_bMadeInTransaction = false;
  uint64_t m_nRollbacksAtMaking = 0;
};

} // namespace VDB
} // namespace KOLVEX
