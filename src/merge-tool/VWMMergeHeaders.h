#pragma once
// The merge dialog's title and the labels of file 1 and file 2.

#include "VCMString.h"

namespace KOLVEX {
namespace VWM {

class CMergeHeaders
{
public:
  CMergeHeaders(const VCM::CString& strTitle, const VCM::CString& strFile1Header, const VCM::CString& strFile2Header)
    : m_strTitle(strTitle), m_strFile1Header(strFile1Header), m_strFile2Header(strFile2Header)
  {
  }

  // The merge dialog's title: the title text in the tool's frame.
  VCM::CString GetTitle() const { return VCM::CString(L"Kolvex Merge - [") + m_strTitle + L"]"; }
  const VCM::CString& GetTitleText() const { return m_strTitle; }
  const VCM::CString& GetFile1Header() const { return m_strFile1Header; }
  const VCM::CString& GetFile2Header() const { return m_strFile2Header; }

private:
  VCM::CString m_strTitle;
  VCM::CString m_strFile1Header;
  VCM::CString m_strFile2Header;
};

} // namespace VWM
} // namespace KOLVEX
