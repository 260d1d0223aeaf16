#include "VDBTable.h"

#include "VDBDatabase.h"
#include "VDBDatabaseError.h"
#include "VDBStatement.h"
#include "VDBTableSchema.h"

namespace KOLVEX {
namespace VDB {

CTable::CTable(CDatabase* pDatabase, const CRecordLayout& layout) : m_pDatabase(pDatabase), m_layout(layout) {}

CTable::~CTable() {}

VCM::CString CTable::GetName() const
{
  const TFileDef* pFileDef = GetFileDef();
  return VCM::CString(pFileDef != nullptr ? pFileDef->pszName : nullptr);
}

const CTableSchema& CTable::GetSchema()
{
  if (!m_pSchema)
  {
    if (m_pDatabase == nullptr)
      throw EDatabaseError(this, VCM::CString(L"The table has no database"));
    auto pSchema = std::make_unique<CTableSchema>(*this);
    MakeIn(*pSchema);
    m_pSchema = std::move(pSchema);
  }
  else if (m_bMadeInTransaction && m_pDatabase->GetRollbackCount() != m_nRollbacksAtMaking)
  {
    // A rollback since may have taken the new table away with the rest of
    // its transaction; making it again finds it there when it was kept.
    // The schema object stays: readers may hold it.
    MakeIn(*m_pSchema);
  }
  return *m_pSchema;
}

void CTable::MakeIn(const CTableSchema& schema)
{
  schema.CreateIn(*m_pDatabase, this);
  m_bMadeInTransaction = m_pDatabase->GetTransaction() != nullptr;
  m_nRollbacksAtMaking = m_pDatabase->GetRollbackCount();
}

std::map<int64_t, uint64_t> CTable::CountByFirstKey(int nIndex)
{
  const CTableSchema& schema = GetSchema();
  if (nIndex < 0 || nIndex >= schema.GetIndexCount() || schema.GetIndex(nIndex).nKeyCount < 1)
    throw EDatabaseError(this, VCM::CString(L"The table has no such index"));
  std::map<int64_t, uint64_t> mapCounts;
  CStatement statement(*m_pDatabase, schema.GetCountSQL(nIndex), this);
  while (statement.Step())
    mapCounts[statement.GetInt(0)] = static_cast<uint64_t>(statement.GetInt(1));
  return mapCounts;
}

} // namespace VDB
} // namespace KOLVEX
