#pragma once
// A failure of the table engine, with the table it happened on. Defined
// inline: the engine in the core library raises it and the client catches
// it, so both must see one definition without linking each other.

#include "KVXBaseException.h"
#include "VCMString.h"
#include "VDBTable.h"

namespace KOLVEX {
namespace VDB {

class EDatabaseError : public EBaseException
{
public:
  EDatabaseError(CTable* pTable, const VCM::CString& strError)
    : m_strTableName(pTable != nullptr ? pTable->GetName() : VCM::CString(L"<none>")), m_strError(strError)
  {
  }
  EDatabaseError(const VCM::CString& strTableName, const VCM::CString& strError)
    : m_strTableName(strTableName), m_strError(strError)
  {
  }
  EDatabaseError(const EDatabaseError& other)
    : EBaseException(other), m_strTableName(other.m_strTableName), m_strError(other.m_strError)
  {
  }
  ~EDatabaseError() override {}

  VCM::CString GetErrorMessage() const override
  {
    VCM::CString strMessage;
    strMessage.DoFormatUnicode(L"Database error: Table:[%s] Error: %s", m_strTableName.wc_str(), m_strError.wc_str());
    return strMessage;
  }

  const VCM::CString& GetTableName() const { return m_strTableName; }
  const VCM::CString& GetError() const { return m_strError; }

private:
  VCM::CString m_strTableName;
  VCM::CString m_strError;
};

} // namespace VDB
} // namespace KOLVEX
