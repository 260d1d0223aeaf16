// The runner of the window tests. Test bodies run on this thread, which is
// the GUI thread of the application they start. A toolkit assertion fails
// the running test instead of opening a modal alert, and a failed test
// leaves a screenshot of every shown top-level window.

#include "EnvGuard.h"
#include "GuiHarness.h"
#include "TempDir.h"
#include "VWAAnnotateTool.h"
#include "VWCCompareTool.h"
#include "VWEFormEditorTool.h"
#include "VWMMergeDialogTool.h"
#include "VWXApplication.h"
#include "VWXTempDirectory.h"

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <glib.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

void FailOnAssert(const wxString& strFile, int nLine, const wxString& strFunction, const wxString& strCondition,
                  const wxString& strMessage)
{
  ADD_FAILURE_AT(strFile.utf8_str(), nLine) << "toolkit assertion in " << strFunction.utf8_string() << ": "
                                            << strCondition.utf8_string() << " " << strMessage.utf8_string();
}

// Taken at the test's first failure, while its windows are still there: a
// fixture's tear-down may end the application, and its windows with it,
// before the test's end is reported.
class CScreenshotOnFailure : public ::testing::EmptyTestEventListener
{
  // The name is kept here: the runner holds its lock while it reports a
  // part's result, so the current test cannot be asked for then.
  void OnTestStart(const ::testing::TestInfo& tInfo) override
  {
    m_bTaken = false;
    m_strName = std::string(tInfo.test_suite_name()) + "." + tInfo.name();
  }

  void OnTestPartResult(const ::testing::TestPartResult& tResult) override
  {
    if (!tResult.failed() || m_bTaken || wxTheApp == nullptr)
      return;
    m_bTaken = true;
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
      wxImage::AddHandler(new wxPNGHandler);
    int nIndex = 0;
    for (wxWindow* pWindow : wxTopLevelWindows)
    {
      const std::string strPath =
        KOLVEX::TEST::ScreenshotDir() + "/" + m_strName + "-" + std::to_string(nIndex++) + ".png";
      if (KOLVEX::TEST::SaveScreenshot(pWindow, strPath))
        std::printf("screenshot: %s (%s)\n", strPath.c_str(), pWindow->GetLabel().utf8_string().c_str());
    }
  }

  bool m_bTaken = false;
  std::string m_strName;
};

// The busy cursor is counted by the toolkit for the whole process. An
// application still up ends its own, as its next idle pass would, so that
// the next test starts as a user finds a settled client; one still counted
// with no application left can never end, and fails the test that left it.
class CBusyCursorLeft : public ::testing::EmptyTestEventListener
{
  void OnTestEnd(const ::testing::TestInfo& tInfo) override
  {
    KOLVEX::TEST::SettleBusyCursor();
    if (KOLVEX::VWX::CApplication::GetInstance() != nullptr || !wxIsBusy())
      return;
    ADD_FAILURE() << tInfo.test_suite_name() << "." << tInfo.name()
                  << " left the busy cursor on with no application to end it";
    while (wxIsBusy())
      wxEndBusyCursor();
  }
};

// GLib reads the user's data and configuration folders once per process
// and keeps them. Read first inside a test, they would name that test's
// home, which goes with the test, and the toolkit's list of recent files
// would fail to be written there in every later test. Read here, they name
// a folder that lasts as long as the program; the variables are put back
// at once, so each test's home still holds the client's own files.
void KeepToolkitFoldersForTheRun(const std::string& strFolder)
{
  for (const char* pszSub : {"/data", "/config"})
    ::mkdir((strFolder + pszSub).c_str(), 0700);
  KOLVEX::TEST::CEnvGuard tEnv;
  tEnv.Set("XDG_DATA_HOME", strFolder + "/data");
  tEnv.Set("XDG_CONFIG_HOME", strFolder + "/config");
  g_get_user_data_dir();
  g_get_user_config_dir();
}

} // namespace

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  // No help window unless a test points this at the build tree's books: one
  // launched from a modal dialog runs a modal loop of its own, which no
  // test would answer.
  ::setenv("KOLVEX_HELP_DIR", "", 1);
  const KOLVEX::TEST::CTempDir tToolkitFolders;
  KeepToolkitFoldersForTheRun(tToolkitFolders.GetPath());
  // The clients' temporary directories go inside this run's folder: the
  // names a killed test left in /tmp never take the ones a later run needs.
  KOLVEX::VWX::CTempDirectory::SetPrefix(wxString::FromUTF8(tToolkitFolders.GetPath() + "/"));
  wxSetAssertHandler(&FailOnAssert);
  ::testing::UnitTest::GetInstance()->listeners().Append(new CScreenshotOnFailure);
  ::testing::UnitTest::GetInstance()->listeners().Append(new CBusyCursorLeft);
  // The program installs the merge dialog, the annotate window, the
  // stream compare window and the form editor for its whole run, as the
  // deliverable library does when it loads.
  const KOLVEX::VWM::CMergeDialogTool tMergeTool;
  const KOLVEX::VWA::CAnnotateTool tAnnotateTool;
  const KOLVEX::VWC::CCompareTool tCompareTool;
  const KOLVEX::VWE::CFormEditorTool tFormEditorTool;
  return RUN_ALL_TESTS();
}
