#pragma once
// Help locations: "book:page", the page of a chapter and section named the
// way the help books name their files ("ch05.html", "ch14s03.html").

#include "VCMString.h"

namespace KOLVEX {

class CHelpDefsHelper
{
public:
  static const wchar_t USER_GUIDE[];
  static const wchar_t ADMIN_GUIDE[];

  // Section 1 is the chapter's own page; the anchor, empty or beginning
  // with "#", is appended as it stands.
  static VCM::CString GetRealHelpFilePath(const VCM::CString& strBook, int nChapter, int nSection,
                                          const VCM::CString& strAnchor);
  // Splits at the first colon; without one the location is a page of the
  // user guide.
  static void SplitLocation(const VCM::CString& strLocation, VCM::CString& strBook, VCM::CString& strPage);
};

} // namespace KOLVEX
