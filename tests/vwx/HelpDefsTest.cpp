// Help locations and the help books as the build writes them: the page a
// chapter and section name, the split of a location into book and page,
// and every page the client can name found in its book. Also the numbers
// the fault-injection dialog reads from its fields.

#include "VWXDebugExceptionsDlg.h"
#include "VWXHelpDefsHelper.h"

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpdata.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

using KOLVEX::CHelpDefsHelper;
using KOLVEX::VCM::CString;

namespace {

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
    CString strBook = L"stale", strPage = L"stale";
    CHelpDefsHelper::SplitLocation(tCase.pszLocation, strBook, strPage);
    EXPECT_EQ(strBook.utf8_string(), tCase.pszBook) << "location " << wxString(tCase.pszLocation).utf8_string();
    EXPECT_EQ(strPage.utf8_string(), tCase.pszPage) << "location " << wxString(tCase.pszLocation).utf8_string();
  }
}

// The books of the build tree, read the way the help window reads them.
class HelpBooks : public ::testing::Test
{
protected:
  // Without an application the file system has no handler of its own,
  // not even for local files.
  static void SetUpTestSuite()
  {
    wxFileSystem::AddHandler(new wxLocalFSHandler);
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
  }
  static void TearDownTestSuite() { wxFileSystem::CleanUpHandlers(); }

  bool AddBook(wxHtmlHelpData& tData, const char* pszBook)
  {
    return tData.AddBook(wxString::FromUTF8(KOLVEX_TEST_HELP_DIR) + "/" + pszBook + ".zip");
  }
};

TEST_F(HelpBooks, TitlesAndEveryPageTheClientCanName)
{
  const struct
  {
    const wchar_t* pszBook;
    const char* pszTitle;
  } aBooks[] = {
    {CHelpDefsHelper::USER_GUIDE, "Kolvex User Guide"},
    {CHelpDefsHelper::ADMIN_GUIDE, "Kolvex Administration Guide"},
  };
  for (const auto& tBook : aBooks)
  {
    wxHtmlHelpData tData;
    ASSERT_TRUE(AddBook(tData, wxString(tBook.pszBook).utf8_str()));
    ASSERT_EQ(tData.GetBookRecArray().GetCount(), 1u);
    EXPECT_EQ(tData.GetBookRecArray()[0].GetTitle().utf8_string(), tBook.pszTitle);
    EXPECT_EQ(tData.GetBookRecArray()[0].GetStart(), "ch01.html");
    wxFileSystem tFS;
    for (int nChapter = 1; nChapter <= 15; ++nChapter)
      for (int nSection = 1; nSection <= 10; ++nSection)
      {
        CString strBook, strPage;
        CHelpDefsHelper::SplitLocation(
          CHelpDefsHelper::GetRealHelpFilePath(tBook.pszBook, nChapter, nSection, CString()), strBook, strPage);
        std::unique_ptr<wxFSFile> pFile(tFS.OpenFile(tData.GetBookRecArray()[0].GetFullPath(strPage)));
        EXPECT_TRUE(pFile) << strBook.utf8_string() << ":" << strPage.utf8_string();
      }
  }
}

// The one anchor a window names is listed in the contents, on its page.
TEST_F(HelpBooks, AnchoredLocationResolves)
{
  wxHtmlHelpData tData;
  ASSERT_TRUE(AddBook(tData, "kolvex-user-guide"));
  CString strBook, strPage;
  CHelpDefsHelper::SplitLocation(CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 1, 2, L"#id374762"),
                                 strBook, strPage);
  bool bListed = false;
  const wxHtmlHelpDataItems& aContents = tData.GetContentsArray();
  for (size_t i = 0; i < aContents.GetCount(); ++i)
    bListed = bListed || aContents[i].page == strPage;
  EXPECT_TRUE(bListed) << strPage.utf8_string();
  const wxString strUrl = tData.FindPageByName(L"ch01s02.html");
  ASSERT_FALSE(strUrl.empty());
  wxFileSystem tFS;
  std::unique_ptr<wxFSFile> pFile(tFS.OpenFile(strUrl));
  ASSERT_TRUE(pFile);
  wxString strText;
  char aBuffer[4096];
  while (pFile->GetStream()->Read(aBuffer, sizeof aBuffer).LastRead() > 0)
    strText += wxString::FromUTF8(aBuffer, pFile->GetStream()->LastRead());
  EXPECT_NE(strText.find(L"name=\"id374762\""), wxString::npos);
}

TEST(DebugExceptionsNumbers, ReadLikeStrtolInTheCLocale)
{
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
