#pragma once
// The title of a diff window and the labels over its two sides.

#include "VCMString.h"

namespace KOLVEX {
namespace VWX {

class CDiffHeaders
{
public:
  CDiffHeaders() {}
  CDiffHeaders(const VCM::CString& strTitle, const VCM::CString& strHeader1, const VCM::CString& strHeader2)
    : m_strTitle(strTitle), m_strHeader1(strHeader1), m_strHeader2(strHeader2)
  {
  }

  const VCM::CString& GetTitle() const { return m_strTitle; }
  const VCM::CString& GetHeader1() const { return m_strHeader1; }
  const VCM::CString& GetHeader2() const { return m_strHeader2; }

private:
  VCM::CString m_strTitle;
  VCM::CString m_strHeader1;
  VCM::CString m_strHeader2;
};

} // namespace VWX
} // namespace KOLVEX
