#include "VDBTable.h"

#include "VDBDatabaseError.h"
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

} // namespace VDB
} // namespace KOLVEX
