#pragma once
// A text longer than its field admits. The message names the actual length
// before the maximum, although the constructors take the maximum first.

#include "VDBDatabaseError.h"

namespace KOLVEX {
namespace VDB {

class EStringFieldTooLong : public EDatabaseError
{
public:
  EStringFieldTooLong(CTable* pTable, const VCM::CString& strFieldName, int nMaxLength, int nActualLength)
    : EDatabaseError(pTable, VCM::CString()), m_strFieldName(strFieldName), m_nMaxLength(nMaxLength),
      m_nActualLength(nActualLength)
  {
  }
  EStringFieldTooLong(const VCM::CString& strTableName, const VCM::CString& strFieldName, int nMaxLength,
                      int nActualLength)
    : EDatabaseError(strTableName, VCM::CString()), m_strFieldName(strFieldName), m_nMaxLength(nMaxLength),
      m_nActualLength(nActualLength)
  {
  }
  EStringFieldTooLong(const EStringFieldTooLong& other)
    : EDatabaseError(other), m_strFieldName(other.m_strFieldName), m_nMaxLength(other.m_nMaxLength),
      m_nActualLength(other.m_nActualLength)
  {
  }
  ~EStringFieldTooLong() override {}

  VCM::CString GetErrorMessage() const override
  {
    VCM::CString strMessage;
    strMessage.DoFormatUnicode(L"String data for field '%s' in table '%s' was %d characters when a maximum of %d applies",
                               m_strFieldName.wc_str(), GetTableName().wc_str(), m_nActualLength, m_nMaxLength);
    return strMessage;
  }

  const VCM::CString& GetFieldName() const { return m_strFieldName; }
  int GetMaxLength() const { return m_nMaxLength; }
  int GetActualLength() const { return m_nActualLength; }

private:
  VCM::CString m_strFieldName;
  int m_nMaxLength;
  int m_nActualLength;
};

} // namespace VDB
} // namespace KOLVEX
