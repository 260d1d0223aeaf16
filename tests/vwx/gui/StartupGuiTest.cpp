// Start-up of the application in-process, as the entry points run it: the
// hosted runtime, a failed start and its retry, the full client and the
// resource archive.

#include "EnvGuard.h"
#include "GuiHarness.h"
#include "VCMResourcePath.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "kolvex-ui-probe.h"
#include "kolvex-ui.h"

#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <gdk/gdk.h>
#include <glib.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CProbe;

std::string ModeOf(const std::string& strPath)
{
  struct stat tInfo;
  if (::stat(strPath.c_str(), &tInfo) != 0)
    return "missing";
  char szMode[8];
  std::snprintf(szMode, sizeof(szMode), "%o", static_cast<unsigned>(tInfo.st_mode & 07777));
  return szMode;
}

// These tests are of a start: CTest runs each in a process of its own. Run
// one after another in one process, a test that finds the application of an
// earlier one still up says so rather than measuring that start.
const char NEEDS_ITS_OWN_PROCESS[] = "needs a process of its own: an earlier test left the application up";

bool AnApplicationIsUp()
{
  return wxTheApp != nullptr;
}

// The toolkit opens its display once per process, at its first start.
const char NEEDS_THE_FIRST_START[] = "needs a process of its own: the toolkit was started earlier in this process";

bool TheToolkitStartedBefore()
{
  return AnApplicationIsUp() || gdk_display_get_default() != nullptr;
}

std::string ReadEntry(wxFileSystem& tFileSystem, const wxString& strName)
{
  std::unique_ptr<wxFSFile> pFile(tFileSystem.OpenFile(strName));
  if (!pFile)
    return "<not found>";
  std::string strText;
  char szBuffer[256];
  wxInputStream* pStream = pFile->GetStream();
  while (pStream->Read(szBuffer, sizeof(szBuffer)).LastRead() > 0)
    strText.append(szBuffer, pStream->LastRead());
  return strText;
}

TEST(StartupGuiTest, HostedStartRunsOnInitOnceInMode2WithTheFrameHidden)
{
  if (AnApplicationIsUp())
    GTEST_SKIP() << NEEDS_ITS_OWN_PROCESS;
  TEST::CGuiHome tHome(2);
  CProbe tProbe;
  TEST::CTraceRecorder tTrace;

  EXPECT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  EXPECT_TRUE(tTrace.Lines().empty()) << "the mask comes from the options, which the first OnInit reads";
  EXPECT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  EXPECT_EQ(tTrace.Lines(), std::vector<std::string>{"KVXUI_EnsureInitialised()"});

  const TEST::TProbeRecord& tRecord = CProbe::Record();
  EXPECT_EQ(tRecord.nInitialised, 1);
  EXPECT_EQ(tRecord.nArgc, 1);
  EXPECT_EQ(tRecord.strArgv0, L"");
  EXPECT_EQ(tRecord.tState.nMode, 2);
  EXPECT_TRUE(tRecord.tState.bFrame);
  EXPECT_FALSE(tRecord.tState.bFrameShown);
  EXPECT_EQ(tRecord.strTitle, "Kolvex");
  EXPECT_EQ(tRecord.strAppName, "kolvex-gui");
  EXPECT_TRUE(wxGetApp().AppModeUI());
  EXPECT_EQ(wxGetApp().GetTopWindow(), wxGetApp().GetFrame());
}

TEST(StartupGuiTest, ResourceArchiveOfTheThemeIsOpenByBareNames)
{
  if (AnApplicationIsUp())
    GTEST_SKIP() << NEEDS_ITS_OWN_PROCESS;
  TEST::CGuiHome tHome(0, 2);
  ASSERT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  const wxString strArchive = wxGetApp().GetResourceArchivePath();
  EXPECT_EQ(strArchive, wxString(KOLVEX_TEST_RES_DIR "/kolvex-theme2.zip#zip:"));
  EXPECT_EQ(VCM::CResourcePath(VCM::CString(L"X")).GetPath(), strArchive + "X.xrc");
  EXPECT_NE(ReadEntry(wxGetApp().GetResourceFileSystem(), "html/welcome.html").find("<h1>Kolvex</h1>"),
            std::string::npos);
  EXPECT_NE(ReadEntry(wxGetApp().GetResourceFileSystem(), "html/kolvex.css").find("dark theme"), std::string::npos);
}

// The mapped files of the process that belong to a GL driver.
std::vector<std::string> GLDriverMappings()
{
  std::vector<std::string> aFound;
  std::ifstream tMaps("/proc/self/maps");
  for (std::string strLine; std::getline(tMaps, strLine);)
  {
    for (const char* pszPart : {"/libGL.so", "/libGLX", "/libEGL", "_dri.so", "/libLLVM"})
    {
      const std::string strFile = strLine.substr(std::min(strLine.find('/'), strLine.size()));
      if (strLine.find(pszPart) != std::string::npos &&
          std::find(aFound.begin(), aFound.end(), strFile) == aFound.end())
        aFound.push_back(strFile);
    }
  }
  return aFound;
}

// Where a GL driver is installed (a software one pulls in a compiler
// library of tens of resident megabytes), the client's start loads none.
TEST(StartupGuiTest, AStartLoadsNoGLDriverAndLeavesNoSwitchBehind)
{
  if (TheToolkitStartedBefore())
    GTEST_SKIP() << NEEDS_THE_FIRST_START;
  TEST::CEnvGuard tEnv;
  tEnv.Unset("GDK_GL");
  TEST::CGuiHome tHome;
  ASSERT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  EXPECT_EQ(GLDriverMappings(), std::vector<std::string>());
  EXPECT_EQ(std::getenv("GDK_GL"), nullptr) << "programs the client starts find GL as the user left it";
}

TEST(StartupGuiTest, AGLSwitchTheUserSetIsLeftAsHeSetIt)
{
  if (TheToolkitStartedBefore())
    GTEST_SKIP() << NEEDS_THE_FIRST_START;
  TEST::CEnvGuard tEnv;
  tEnv.Set("GDK_GL", "software-draw");
  TEST::CGuiHome tHome;
  ASSERT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  const char* pszSwitch = std::getenv("GDK_GL");
  EXPECT_STREQ(pszSwitch != nullptr ? pszSwitch : "<unset>", "software-draw");
}

TEST(StartupGuiTest, FailureInFrameConstructionFailsTheStartAndTheNextCallRetries)
{
  if (AnApplicationIsUp())
    GTEST_SKIP() << NEEDS_ITS_OWN_PROCESS;
  TEST::CGuiHome tHome;
  CProbe tProbe;
  CProbe::Record().mapFaults["frame"] = "no frame today";

  EXPECT_EQ(KVXUI_EnsureInitialised(), kvxuiFailure);
  EXPECT_FALSE(CProbe::Record().tState.bFrame);
  EXPECT_EQ(wxGetApp().GetFrame(), nullptr);
  EXPECT_EQ(wxGetApp().GetTopWindow(), nullptr);

  CProbe::Record().mapFaults.clear();
  EXPECT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  EXPECT_EQ(CProbe::Record().nStarted, 2);
  EXPECT_EQ(CProbe::Record().nInitialised, 2);
  EXPECT_NE(wxGetApp().GetFrame(), nullptr);
  EXPECT_EQ(ModeOf(tHome.GetPath() + "/.kolvex"), "750") << "made by the first start, umask 022";
}

TEST(StartupGuiTest, UnusableAppDataDirFailsTheStartUntilHomeIsFixed)
{
  if (AnApplicationIsUp())
    GTEST_SKIP() << NEEDS_ITS_OWN_PROCESS;
  TEST::CGuiHome tHome;
  const std::string strFile = tHome.GetPath() + "/not-a-dir";
  std::ofstream(strFile) << "x";
  ::setenv("HOME", strFile.c_str(), 1);
  CProbe tProbe;

  EXPECT_EQ(KVXUI_EnsureInitialised(), kvxuiFailure);
  EXPECT_EQ(CProbe::Record().aMessageBoxes,
            std::vector<std::string>{"Failed to create the directory '" + strFile + "/.kolvex'."});
  EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{wxOK | wxICON_ERROR});
  EXPECT_FALSE(CProbe::Record().tState.bFrame);

  ::setenv("HOME", tHome.GetPath().c_str(), 1);
  EXPECT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  EXPECT_TRUE(CProbe::Record().tState.bFrame);
  EXPECT_EQ(ModeOf(tHome.GetPath() + "/.kolvex"), "750");
}

TEST(StartupGuiTest, UnwritableAppDataDirIsRefused)
{
  if (AnApplicationIsUp())
    GTEST_SKIP() << NEEDS_ITS_OWN_PROCESS;
  if (::geteuid() == 0)
    GTEST_SKIP() << "access() grants root everything";
  TEST::CGuiHome tHome;
  const std::string strDir = tHome.GetPath() + "/.kolvex";
  ASSERT_EQ(::mkdir(strDir.c_str(), 0500), 0);
  CProbe tProbe;
  EXPECT_EQ(KVXUI_EnsureInitialised(), kvxuiFailure);
  EXPECT_EQ(CProbe::Record().aMessageBoxes,
            std::vector<std::string>{"You do not have access to the '" + strDir + "' directory."});
  ::chmod(strDir.c_str(), 0700);
}

// Log lines that outlive the toolkit's clean-up, which deletes the active
// log target. The toolkit sets its own target as it starts, so this one
// takes over once it is up.
std::vector<std::string> s_aLoggedErrors;
class CKeptLog : public wxLog
{
protected:
  void DoLogRecord(wxLogLevel nLevel, const wxString& strMessage, const wxLogRecordInfo&) override
  {
    if (nLevel <= wxLOG_Error)
      s_aLoggedErrors.push_back(strMessage.utf8_string());
  }
};

void KeepTheLog()
{
  delete wxLog::SetActiveTarget(new CKeptLog);
}

std::string s_strFullClientShot;
void ShootTheFrame()
{
  s_strFullClientShot = TEST::ScreenshotDir() + "/full-client.png";
  if (!TEST::SaveScreenshot(wxGetApp().GetFrame(), s_strFullClientShot))
    s_strFullClientShot.clear();
}

TEST(StartupGuiTest, FullClientShowsTheFrameAndGoesOnAfterARepositoryFailure)
{
  if (AnApplicationIsUp())
    GTEST_SKIP() << NEEDS_ITS_OWN_PROCESS;
  TEST::CGuiHome tHome;
  CProbe tProbe;
  CProbe::Record().mapFaults["repos"] = "server gone";
  CProbe::Record().nTicksLeft = 3;
  CProbe::Record().pfnOnFirstTick = &ShootTheFrame;
  CProbe::Record().pfnOnStarted = &KeepTheLog;

  EXPECT_EQ(KVXUI_RunGUI(nullptr), kvxuiSuccess);
  EXPECT_EQ(CProbe::Record().nInitialised, 1);
  EXPECT_TRUE(CProbe::Record().bResult);
  EXPECT_EQ(CProbe::Record().tState.nMode, 0);
  EXPECT_TRUE(CProbe::Record().tState.bFrameShown);
  EXPECT_EQ(CProbe::Record().strTitle, "Kolvex");
  EXPECT_GE(CProbe::Record().nTicks, 4) << "the loop ran on after start-up";
  EXPECT_EQ(s_aLoggedErrors, std::vector<std::string>{"Exception during repository initialisation: server gone"});
  EXPECT_FALSE(s_strFullClientShot.empty());
  EXPECT_EQ(wxTheApp, nullptr) << "cleaned up after the run";
}

// A host that calls in after the run has ended and cleaned up gets a new
// application, never a success over one that is gone.
TEST(StartupGuiTest, AHostedCallAfterTheRunHasEndedStartsAgain)
{
  if (AnApplicationIsUp())
    GTEST_SKIP() << NEEDS_ITS_OWN_PROCESS;
  TEST::CGuiHome tHome;
  CProbe tProbe;
  CProbe::Record().nTicksLeft = 1;
  EXPECT_EQ(KVXUI_RunGUI(nullptr), kvxuiSuccess);
  ASSERT_EQ(wxTheApp, nullptr);

  ASSERT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  ASSERT_NE(wxTheApp, nullptr);
  EXPECT_EQ(CProbe::Record().nInitialised, 2);
  EXPECT_EQ(CProbe::Record().tState.nMode, 2);
  EXPECT_NE(wxGetApp().GetFrame(), nullptr);
}

// A hosted application runs no OnExit; its temporary directory, and what
// was put in it, still go when it ends, as the full client's do.
TEST(StartupGuiTest, AHostedApplicationsEndRemovesItsTemporaryDirectory)
{
  if (AnApplicationIsUp())
    GTEST_SKIP() << NEEDS_ITS_OWN_PROCESS;
  TEST::CGuiHome tHome;
  ASSERT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  const std::string strDir = wxGetApp().GetTempDirPath().ToUTF8String();
  ASSERT_EQ(ModeOf(strDir), "700");
  std::ofstream(strDir + "/copy.txt") << "a copy\n";
  ASSERT_EQ(ModeOf(strDir + "/copy.txt"), "644");

  kvxui_probe_end_hosted();
  EXPECT_EQ(wxTheApp, nullptr);
  EXPECT_EQ(ModeOf(strDir), "missing");
}

// A command run in one application of the process points SIGCHLD at that
// application. A child that ends in the next one before it has run a
// command of its own (the toolkit spawns one to reach the session bus) is
// waited for as in a process that never ran a command.
TEST(StartupGuiTest, AChildEndingInTheNextApplicationAfterACommandIsWaitedFor)
{
  TEST::CGuiHome tHome;
  long nCommandExit = -1;
  TEST::RunInFullClient([&] { nCommandExit = wxExecute(L"true", wxEXEC_SYNC); });
  EXPECT_EQ(nCommandExit, 0);
  ASSERT_EQ(wxTheApp, nullptr);

  gboolean bSpawned = FALSE;
  gint nStatus = -1;
  TEST::RunInFullClient([&] {
    gchar* aArgv[] = {const_cast<gchar*>("true"), nullptr};
    bSpawned = g_spawn_sync(nullptr, aArgv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr,
                            &nStatus, nullptr);
  });
  EXPECT_TRUE(bSpawned);
  EXPECT_EQ(nStatus, 0);
}

TEST(StartupGuiTest, ExceptionFromAnEventHandlerIsDroppedAndTheLoopGoesOn)
{
  TEST::CGuiHome tHome;
  ASSERT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  bool bRanAfter = false;
  wxGetApp().GetFrame()->CallAfter([] { throw std::runtime_error("handler failed"); });
  wxGetApp().GetFrame()->CallAfter([&bRanAfter] {
    bRanAfter = true;
    wxGetApp().ExitMainLoop();
  });
  wxGetApp().OnRun();
  EXPECT_TRUE(bRanAfter);
  EXPECT_NE(wxGetApp().GetFrame(), nullptr);
}

TEST(StartupGuiTest, EndOfSessionReachesTheFrame)
{
  TEST::CGuiHome tHome;
  ASSERT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  wxCloseEvent tEvent(wxEVT_QUERY_END_SESSION);
  wxGetApp().ProcessEvent(tEvent);
  EXPECT_TRUE(wxGetApp().GetFrame()->IsSessionEnding());
}

TEST(StartupGuiTest, OnExitReleasesTheWindowDisabler)
{
  TEST::CGuiHome tHome;
  ASSERT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  wxGetApp().GetFrame()->Show();
  wxGetApp().SetWindowDisabler(new wxWindowDisabler);
  EXPECT_FALSE(wxGetApp().GetFrame()->IsEnabled());
  EXPECT_EQ(wxGetApp().OnExit(), 0);
  EXPECT_EQ(wxGetApp().GetWindowDisabler(), nullptr);
  EXPECT_TRUE(wxGetApp().GetFrame()->IsEnabled());
}

} // namespace
} // namespace KOLVEX
