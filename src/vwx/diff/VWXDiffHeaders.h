#pragma once
// The title of a diff window and the labels over its two sides.

#include "VCMString.h"

#include <string>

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

public:
  // The text as title and each side labelled by its kind: 0 a revision
  // ("Revision <n>"), 1 the local file, 2 the original, 3 the merged and 4
  // the new version; any other kind is left unlabelled. The revision is
  // read for kind 0 only.
  CDiffHeaders(const VCM::CString& strTitle, int nType1, unsigned int nRevision1, int nType2, unsigned int nRevision2)
    : m_strTitle(strTitle), m_strHeader1(HeaderOf(nType1, nRevision1)), m_strHeader2(HeaderOf(nType2, nRevision2))
  {
  }

private:
  static VCM::CString HeaderOf(int nType, unsigned int nRevision)
  {
    static const wchar_t* const apszKinds[] = {nullptr, L"Local Version", L"Original Version", L"Merged Version",
                                               L"New Version"};
    if (nType == 0)
      return VCM::CString(L"Revision ") + VCM::CString(std::to_wstring(nRevision));
    return nType > 0 && nType <= 4 ? VCM::CString(apszKinds[nType]) : VCM::CString();
  }
};

} // namespace VWX
} // namespace KOLVEX
