// Help locations: the page a chapter and section name and the split of a
// location into book and page. Also the numbers the fault-injection dialog
// reads from its fields.

#include "VWXDebugExceptionsDlg.h"
#include "VWXHelpDefsHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using KOLVEX::CHelpDefsHelper;
using KOLVEX::VCM::CString;

namespace {

// The anchor is given with its '#', as it is appended to the page name unchanged.
struct TPathCase
{
  const wchar_t* pszBook;
  int nChapter;
  int nSection;
  const wchar_t* pszAnchor;
  const char* pszExpected;
};

TEST(HelpDefs, RealHelpFilePath)
{
  // Section 1 is the chapter's own page and adds no section part: 9 and 1 give ch09.html, while 14
  // and 3 give ch14s03.html. Both numbers are padded to two digits.
  const TPathCase aCases[] = {
    {CHelpDefsHelper::USER_GUIDE, 9, 1, L"", "kolvex-user-guide:ch09.html"},
    {CHelpDefsHelper::USER_GUIDE, 10, 10, L"", "kolvex-user-guide:ch10s10.html"},
    {CHelpDefsHelper::USER_GUIDE, 1, 2, L"#id374762", "kolvex-user-guide:ch01s02.html#id374762"},
    {CHelpDefsHelper::USER_GUIDE, 5, 1, L"", "kolvex-user-guide:ch05.html"},
    {CHelpDefsHelper::ADMIN_GUIDE, 14, 3, L"", "kolvex-admin-guide:ch14s03.html"},
    {CHelpDefsHelper::ADMIN_GUIDE, 15, 9, L"", "kolvex-admin-guide:ch15s09.html"},
  };
  for (const TPathCase& tCase : aCases)
  {
    EXPECT_EQ(CHelpDefsHelper::GetRealHelpFilePath(tCase.pszBook, tCase.nChapter, tCase.nSection, tCase.pszAnchor)
                .utf8_string(),
              tCase.pszExpected);
  }
}

TEST(HelpDefs, SplitLocation)
{
  // The split is at the first colon, so "a:b:c" gives "a" and "b:c". Without a colon the user
  // guide is taken as the book; with a leading colon the book stays empty and gets no default.
  const struct
  {
    const wchar_t* pszLocation;
    const char* pszBook;
    const char* pszPage;
  } aCases[] = {
    {L"", "kolvex-user-guide", ""},
    {L"kolvex-admin-guide:", "kolvex-admin-guide", ""},
    {L"ch05.html", "kolvex-user-guide", "ch05.html"},
    {L"a:b:c", "a", "b:c"},
    {L":ch01.html", "", "ch01.html"},
  };
  for (const auto& tCase : aCases)
  {
    // Filled beforehand, so the empty results show that both outputs are overwritten and not just
    // left alone.
    CString strBook = L"stale", strPage = L"stale";
    CHelpDefsHelper::SplitLocation(tCase.pszLocation, strBook, strPage);
    EXPECT_EQ(strBook.utf8_string(), tCase.pszBook) << "location " << wxString(tCase.pszLocation).utf8_string();
    EXPECT_EQ(strPage.utf8_string(), tCase.pszPage) << "location " << wxString(tCase.pszLocation).utf8_string();
  }
}

TEST(DebugExceptionsNumbers, ReadLikeStrtolInTheCLocale)
{
  // Leading blanks are skipped, digits are read up to the first other character, and no digits
  // give 0. The twenty-digit values exceed even 64 bits and have to end at the limits of int.
  const struct
  {
    const wchar_t* pszText;
    int nExpected;
  } aCases[] = {
    {L"5", 5},
    {L"5abc", 5},
    {L"", 0},
    {L"abc", 0},
    {L"  12", 12},
    {L"-3", -3},
    {L"007", 7},
    {L"99999999999999999999", INT_MAX},
    {L"-99999999999999999999", INT_MIN},
    // No C-locale form: counts as empty.
    {L"\u00e9", 0},
  };
  for (const auto& tCase : aCases)
    EXPECT_EQ(KOLVEX::VWX::CDebugExceptionsDlg::ParseNumber(tCase.pszText), tCase.nExpected)
      << wxString(tCase.pszText).utf8_string();
}

} // namespace
