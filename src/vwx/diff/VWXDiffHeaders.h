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
  // What a side shows, by type: 0 "Revision N" (the revision given), 1
  // "Local Version", 2 "Original Version", 3 "Merged Version", 4 "New
  // Version"; any other type shows nothing. The path text is the title.
  enum THeaderType : int
  {
    HEADER_REVISION = 0,
    HEADER_LOCAL = 1,
    HEADER_ORIGINAL = 2,
    HEADER_MERGED = 3,
    HEADER_NEW = 4
  };
  CDiffHeaders(const VCM::CString& strPath, int nType1, unsigned int nRevision1, int nType2, unsigned int nRevision2)
    : m_strTitle(strPath), m_strHeader1(HeaderText(nType1, nRevision1)), m_strHeader2(HeaderText(nType2, nRevision2))
  {
  }
  // The slow merge reads the two sides' labels by these names.
  const VCM::CString& GetFile1Header() const { return m_strHeader1; }
  const VCM::CString& GetFile2Header() const { return m_strHeader2; }
  static VCM::CString HeaderText(int nType, unsigned int nRevision)
  {
    switch (nType)
    {
      case HEADER_REVISION:
      {
        VCM::CString strText;
        strText.DoFormatUnicode(L"Revision %u", nRevision);
        return strText;
      }
      case HEADER_LOCAL: return L"Local Version";
      case HEADER_ORIGINAL: return L"Original Version";
      case HEADER_MERGED: return L"Merged Version";
      case HEADER_NEW: return L"New Version";
      default: return VCM::CString();
    }
  }
};

} // namespace VWX
} // namespace KOLVEX
