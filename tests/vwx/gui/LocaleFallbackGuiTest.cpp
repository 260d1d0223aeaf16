// A machine whose only locales are C.UTF-8 and the user's, a language
// written right to left that the client shows in English: with no English
// locale the client starts quietly in C.UTF-8, left to right, with UTF-8
// file names, and says so once in the log pane. The locale is one of the
// test's own, built with localedef into a directory LOCPATH names, which
// also hides the machine's locale archive.

#include "ChildProcess.h"
#include "GuiHarness.h"
#include "LogRecorder.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXListLog.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace KOLVEX {
namespace {

using TEST::MainFrame;

const char USER_LOCALE[] = "ar_EG.UTF-8";
const char FALLBACK_LINE[] = "Kolvex runs in the C.UTF-8 locale.";

int RowsContaining(VWX::CListLog& tLog, const std::string& strText)
{
  int nRows = 0;
  for (int i = 0; i < tLog.GetItemCount(); ++i)
    nRows += tLog.GetItemText(i).utf8_string().find(strText) != std::string::npos ? 1 : 0;
  return nRows;
}

TEST(LocaleFallbackTest, WithoutEnglishTheClientStartsQuietlyInCUtf8)
{
  TEST::CGuiHome tHome;
  const std::string strLocales = tHome.GetPath() + "/locales";
  std::filesystem::create_directory(strLocales);
  const TEST::TChildResult tBuilt = TEST::RunChild(
    {"/usr/bin/localedef", "-i", "ar_EG", "-f", "UTF-8", strLocales + "/" + USER_LOCALE}, {}, std::chrono::seconds(120));
  ASSERT_EQ(tBuilt.nStatus, 0) << tBuilt.strStderr;
  ::setenv("LOCPATH", strLocales.c_str(), 1);
  ::setenv("LANG", USER_LOCALE, 1);
  ::unsetenv("LC_ALL");
  ::unsetenv("LANGUAGE");

  // The recorder is made once the toolkit is up, which replaces any target
  // set before, and goes before the loop ends, whose clean-up deletes the
  // active one.
  std::vector<std::pair<wxLogLevel, std::string>> aRecords;
  TEST::CLogRecorder* pLog = nullptr;
  TEST::RunInFullClient([&] {
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
    EXPECT_TRUE(wxGetApp().IsInLocaleFallback());
    EXPECT_EQ(MainFrame().GetLayoutDirection(), wxLayout_LeftToRight);
    // A file name beyond ASCII goes to the file system as UTF-8.
    const wxString strName = wxString::FromUTF8(tHome.GetPath() + "/Gr\xC3\xBC\xC3\x9F" "e.csv");
    ASSERT_TRUE(MainFrame().GetListLog()->SaveToFile(VCM::CString(strName)));
    EXPECT_TRUE(std::ifstream(tHome.GetPath() + "/Gr\xC3\xBC\xC3\x9F" "e.csv").good());
    EXPECT_TRUE(wxFileName::FileExists(strName));
    ASSERT_TRUE(TEST::WaitFor([] { return RowsContaining(*MainFrame().GetListLog(), FALLBACK_LINE) > 0; }));
    EXPECT_EQ(RowsContaining(*MainFrame().GetListLog(), FALLBACK_LINE), 1);
    aRecords = pLog->GetRecords();
    delete pLog;
    pLog = nullptr;
  },
                        [&] { pLog = new TEST::CLogRecorder; });
  EXPECT_TRUE(TEST::CProbe::Record().aMessageBoxes.empty()) << TEST::CProbe::Record().aMessageBoxes.front();
  for (const auto& tRecord : aRecords)
    EXPECT_GT(tRecord.first, wxLOG_Warning) << "logged: " << tRecord.second;
  ::unsetenv("LOCPATH");
  ::setenv("LANG", "C.UTF-8", 1);
}

} // namespace
} // namespace KOLVEX
