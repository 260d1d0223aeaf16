#include "VDBTable.h"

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
    pSchema->CreateIn(*m_pDatabase, this);
    m_pSchema = std::move(pSchema);
  }
  return *m_pSchema;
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
