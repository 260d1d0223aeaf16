/*
 * Builds and takes apart help locations: what GetRealHelpFilePath joins with a colon,
 * SplitLocation separates again at the first one.
 */
#include "VWXHelpDefsHelper.h"

namespace KOLVEX {

const wchar_t CHelpDefsHelper::USER_GUIDE[] = L"kolvex-user-guide";
const wchar_t CHelpDefsHelper::ADMIN_GUIDE[] = L"kolvex-admin-guide";

namespace {

const int LAST_ONE_DIGIT = 9;

wxString TwoDigits(int nNumber)
{
  return nNumber <= LAST_ONE_DIGIT ? wxString::Format(L"0%d", nNumber) : wxString::Format(L"%d", nNumber);
}

} // namespace

VCM::CString CHelpDefsHelper::GetRealHelpFilePath(const VCM::CString& strBook, int nChapter, int nSection,
                                                  const VCM::CString& strAnchor)
{
  // Admin guide, chapter 14, section 3 and no anchor give "kolvex-admin-guide:ch14s03.html";
  // chapter 5, section 1 drops the section part and ends in "ch05.html".
  const wxString strSection = nSection == 1 ? wxString() : L"s" + TwoDigits(nSection);
  return VCM::CString(wxString::Format(L"%s:ch%s%s.html%s", static_cast<const wxString&>(strBook), TwoDigits(nChapter),
                                       strSection, static_cast<const wxString&>(strAnchor)));
}

void CHelpDefsHelper::SplitLocation(const VCM::CString& strLocation, VCM::CString& strBook, VCM::CString& strPage)
{
  const size_t nColon = strLocation.find(L':');
  // Only a missing colon selects the user guide; a location that begins with one gives an empty
  // book.
  if (nColon == wxString::npos)
  {
    strBook = USER_GUIDE;
    strPage = strLocation;
    return;
  }
  strBook = strLocation.substr(0, nColon);
  strPage = strLocation.substr(nColon + 1);
}

} // namespace KOLVEX
