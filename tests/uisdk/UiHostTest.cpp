// libkolvex-ui driven by a C host program, one process per case.

#include "ServerProcess.h"
#include "ChildProcess.h"
#include "TempDir.h"
#include "TempHome.h"
#include "VCMFilePath.h"
#include "VRMConnectDB.h"
#include "VRMServerInfo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::RunChild;
using TEST::TChildResult;

const std::chrono::seconds HOST_TIMEOUT(30);

// Fixture for cases that each start the host program in a temporary HOME of their own. A case
// first prepares that HOME with WriteOptions or RegisterDemoServer, then calls Run, and then
// checks the key=value output in m_mapOut and the trace on standard error.
class UiHostTest : public ::testing::Test
{
protected:
  // Runs the host once with aArgs after the program path and replaces m_mapOut with what it
  // printed. The raw output stays available in the result, for checks that need order or repeated
  // keys.
  TChildResult Run(const std::vector<std::string>& aArgs, TEST::TEnvChanges mapEnv = {})
  {
    std::vector<std::string> aArgv{KOLVEX_TEST_UI_HOST};
    aArgv.insert(aArgv.end(), aArgs.begin(), aArgs.end());
    // emplace leaves an existing key alone, so a HOME or KOLVEX_RES_DIR given by the case wins
    // over these defaults.
    mapEnv.emplace("HOME", m_tHome.GetPath());
    mapEnv.emplace("KOLVEX_RES_DIR", KOLVEX_TEST_RES_DIR);
    TChildResult tResult = RunChild(aArgv, mapEnv, HOST_TIMEOUT);
    m_mapOut = TEST::ParseKeyValues(tResult.strStdout);
    return tResult;
  }

  // Must come before Run, so that the file is there when the host starts. The directory may exist
  // already, as mkdir's result is not looked at, and a second call replaces the whole file instead
  // of adding to it.
  void WriteOptions(const std::string& strText)
  {
    ::mkdir((m_tHome.GetPath() + "/.kolvex").c_str(), 0750);
    std::ofstream(m_tHome.GetPath() + "/.kolvex/options.conf") << strText;
  }

  // A local server with the demo repository and the user "ann", registered
  // in the test's HOME; the registration logs in by itself.
  void RegisterDemoServer()
  {
    // Port 0 lets the server pick a free port, so the real one has to be asked from Port()
    // afterwards; 0 from there counts as a failed start.
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tData.GetPath() + "/data", "--port", "0", "--seed-demo", "--add-user", "ann"},
      m_tData.GetPath() + "/stderr.txt", "secret\n");
    ASSERT_NE(m_pServer->Port(), 0) << "the local server did not start";
    VRM::CConnectDB db{VCM::CFilePath()};
    // info.Add() below is given no database, so the one just constructed has to be the current one
    // first.
    ASSERT_EQ(VRM::CConnectDB::GetDB(), &db);
    VRM::CServerInfo info;
    info.SetServer(L"127.0.0.1");
    info.SetPort(m_pServer->Port());
    info.SetUser(L"ann");
    // Has to match the password line handed to the server above, as the user name has to match
    // --add-user.
    info.SetPassword(L"secret");
    info.SetClient(L"host");
    info.SetAutoConnect(true);
    ASSERT_TRUE(info.Add());
    // Closed before the caller starts the host, a separate process that uses the same HOME.
    db.CloseDB();
  }

  // The UI SDK's trace lines on the host's standard error from the first
  // that begins so, in order; other output between them is passed over.
  static std::vector<std::string> TraceLines(const std::string& strStderr, const std::string& strFirst)
  {
    std::vector<std::string> aLines;
    std::istringstream tLines(strStderr);
    std::string strLine;
    while (std::getline(tLines, strLine))
    {
      // An empty aLines means the first line wanted has not come yet. Once it is stored, this test
      // no longer skips anything, and later calls are collected whatever their name.
      if (aLines.empty() && strLine.compare(0, strFirst.size(), strFirst) != 0)
        continue;
      // Call lines start with "KVXUI_" and their details with two spaces. From "KVXUI_X()",
      // "noise", "  Returns kvxuiSuccess" the first and third are kept.
      if (strLine.compare(0, 6, "KVXUI_") == 0 || strLine.compare(0, 2, "  ") == 0)
        aLines.push_back(strLine);
    }
    return aLines;
  }

  TEST::CTempHome m_tHome;
  TEST::CTempDir m_tData;
  // Declared after m_tData so that it is destroyed first: the server's data and its stderr file
  // lie in that directory.
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  // Reading a missing key with [] inserts an empty string, which then fails a comparison with a
  // real value. Absence itself is therefore tested with count().
  std::map<std::string, std::string> m_mapOut;
};

// Cases that compare KVXUI_ trace lines write this before Run.
const char TRACE_ON[] = "[Client]\nTraceMask=2\n";

TEST_F(UiHostTest, EnsureInitialisedTwiceStartsOnceInMode2)
{
  WriteOptions("[Client]\nTraceMask=2\n");
  const TChildResult tResult = Run({"ensure"});
  // The host exits with 0 even when the library calls it makes fail; their results are in the
  // printed keys. A nonzero status means the run itself went wrong, so the keys are not worth
  // checking.
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["first"], "0");
  EXPECT_EQ(m_mapOut["second"], "0");
  EXPECT_EQ(m_mapOut["inits"], "1");
  EXPECT_EQ(m_mapOut["argc"], "1");
  EXPECT_EQ(m_mapOut["argv0"], "[]");
  EXPECT_EQ(m_mapOut["init1.result"], "1");
  EXPECT_EQ(m_mapOut["init1.mode"], "2");
  EXPECT_EQ(m_mapOut["init1.frame"], "1");
  EXPECT_EQ(m_mapOut["init1.shown"], "0");
  EXPECT_EQ(m_mapOut["init1.crash-handler"], "0");
  EXPECT_EQ(m_mapOut["init1.app"], "kolvex-gui");
  // The first call's OnInit sets the mask, so only the second call's line
  // is written.
  size_t nLines = 0;
  // The newline in the pattern makes it match just where the line ends after the parentheses, and
  // nAt + 1 moves the search past the match already counted.
  for (size_t nAt = tResult.strStderr.find("KVXUI_EnsureInitialised()\n"); nAt != std::string::npos;
       nAt = tResult.strStderr.find("KVXUI_EnsureInitialised()\n", nAt + 1))
    ++nLines;
  EXPECT_EQ(nLines, 1u) << tResult.strStderr;
}

// The second call has to fail as well: a failed first attempt must not leave the library looking
// initialised. No init is counted for either call.
TEST_F(UiHostTest, WithoutADisplayEnsureInitialisedFails)
{
  const TChildResult tResult = Run({"ensure"}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["first"], "1");
  EXPECT_EQ(m_mapOut["second"], "1");
  EXPECT_EQ(m_mapOut["inits"], "0");
}

TEST_F(UiHostTest, HomeNamingAFileFailsWithoutAFrameUntilHomeIsFixed)
{
  const std::string strFile = m_tHome.GetPath() + "/file";
  std::ofstream(strFile) << "x";
  // HOME names a regular file, so no .kolvex directory can be made below it. The good path goes
  // along as an argument, for the host to switch to between its two calls.
  const TChildResult tResult = Run({"ensure-fix", m_tHome.GetPath()}, {{"HOME", strFile}});
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["first"], "1");
  EXPECT_EQ(m_mapOut["box"], "Failed to create the directory '" + strFile + "/.kolvex'.");
  EXPECT_EQ(m_mapOut["box.style"], "516");
  EXPECT_EQ(m_mapOut["init1.result"], "0");
  EXPECT_EQ(m_mapOut["init1.frame"], "0");
  // The failed start must not be final: with HOME put right, the second call runs a new init that
  // does have a frame.
  EXPECT_EQ(m_mapOut["second"], "0");
  EXPECT_EQ(m_mapOut["init2.frame"], "1");
  EXPECT_NE(tResult.strStderr.find("start-up failed: Failed to access application directory " + strFile +
                                   "/.kolvex"),
            std::string::npos)
    << tResult.strStderr;
}

TEST_F(UiHostTest, InitialiseActiveReposTakesTheOnlyRepositoryOfTheOnlyServer)
{
  WriteOptions(TRACE_ON);
  RegisterDemoServer();
  // The server must be running and registered by now, since the host finds both through HOME.
  const TChildResult tResult = Run({"repos"});
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["ensure"], "0");
  // "0" is success and "1" failure, as the traced kvxuiSuccess here and kvxuiFailure in the next
  // case show.
  EXPECT_EQ(m_mapOut["repos"], "0");
  EXPECT_EQ(m_mapOut.count("modal"), 0u) << "no dialog: " << m_mapOut["modal"];
  EXPECT_EQ(m_mapOut["title"], "Repository 'demo' - Kolvex");
  EXPECT_EQ(m_mapOut["server-image"], "1") << "connected";
  EXPECT_EQ(TraceLines(tResult.strStderr, "KVXUI_InitialiseActiveRepos()"),
            (std::vector<std::string>{"KVXUI_InitialiseActiveRepos()", "  Returns kvxuiSuccess"}))
    << tResult.strStderr;
}

TEST_F(UiHostTest, InitialiseActiveReposWithTheWizardAndTheDialogCancelledFails)
{
  WriteOptions(std::string(TRACE_ON) + "[Connection]\nFinderPorts=\n");
  const TChildResult tResult = Run({"repos"});
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["repos"], "1");
  // Searched in the raw output because both lines have the key "modal", and a map holds one value
  // for a key and loses their order.
  EXPECT_NE(tResult.strStdout.find("modal=Register Server\nmodal=Repository Selection\n"), std::string::npos)
    << tResult.strStdout;
  EXPECT_EQ(m_mapOut["title"], "Kolvex");
  // The connected case above expects "1" here.
  EXPECT_EQ(m_mapOut["server-image"], "-1");
  EXPECT_EQ(TraceLines(tResult.strStderr, "KVXUI_InitialiseActiveRepos()"),
            (std::vector<std::string>{"KVXUI_InitialiseActiveRepos()", "  Returns kvxuiFailure"}))
    << tResult.strStderr;
}

TEST_F(UiHostTest, InitialiseActiveReposReportsTheCoreExceptionAndFails)
{
  WriteOptions(TRACE_ON);
  // The extra argument makes the host raise a fault with this text, which has to come back in the
  // trace between the call and its result.
  const TChildResult tResult = Run({"repos", "boom"});
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["repos"], "1");
  EXPECT_EQ(m_mapOut.count("modal"), 0u) << "the fault comes before any choice";
  EXPECT_EQ(TraceLines(tResult.strStderr, "KVXUI_InitialiseActiveRepos()"),
            (std::vector<std::string>{"KVXUI_InitialiseActiveRepos()", "  ** Handled exception 'boom'",
                                      "  Returns kvxuiFailure"}))
    << tResult.strStderr;
}

// A pointer is traced as lower-case hex after "0x"; a null one as "0x0".
TEST_F(UiHostTest, SettersTraceTheirPointersAndANullSwitchesTheCallbackOff)
{
  WriteOptions(TRACE_ON);
  const TChildResult tResult = Run({"setters"});
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["progress.on"], "0");
  EXPECT_EQ(m_mapOut["progress.off"], "0");
  EXPECT_EQ(m_mapOut["editor.off"], "0");
  EXPECT_EQ(m_mapOut["errorlog.off"], "0");
  // The callback's address differs from run to run, so the host prints the line it expects for its
  // own pointers, and that is compared with the trace. The null calls have fixed text.
  EXPECT_EQ(TraceLines(tResult.strStderr, "KVXUI_SetProgressCB("),
            (std::vector<std::string>{m_mapOut["progress.on.text"], "KVXUI_SetProgressCB(0x0,0x0)",
                                      "KVXUI_SetEditorCB(0x0,0x0)", "KVXUI_SetErrorLogCB(0x0,0x0)"}))
    << tResult.strStderr;
}

TEST_F(UiHostTest, AfterStartIdleTimerIdlePassesRunFromTheHostsLoop)
{
  WriteOptions(TRACE_ON);
  const TChildResult tResult = Run({"idle", "5"});
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["timer"], "0");
  // A lower bound, as more passes than asked for are no error. If the key is missing, std::stoi
  // throws on the empty string and the test fails that way.
  EXPECT_GE(std::stoi(m_mapOut["passes"]), 5) << "the loop's turns were bounded before five passes came";
  EXPECT_NE(tResult.strStderr.find("KVXUI_StartIdleTimer()\n"), std::string::npos) << tResult.strStderr;
}

TEST_F(UiHostTest, OnDisposeDeletesEveryTopWindowAndAgainSucceedsAtOnce)
{
  WriteOptions(TRACE_ON);
  const TChildResult tResult = Run({"dispose"});
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["progress"], "0");
  // The progress dialog is opened first so that disposal has more than the frame to delete.
  EXPECT_GE(std::stoi(m_mapOut["top.before"]), 2) << "the frame and the progress dialog";
  EXPECT_EQ(m_mapOut["first"], "0");
  EXPECT_EQ(m_mapOut["top.after"], "0");
  EXPECT_EQ(m_mapOut["second"], "0");
  EXPECT_EQ(m_mapOut["timer.after"], "1") << "no frame is left";
  // The trace goes on working after disposal: the second OnDispose and the refused StartIdleTimer
  // are both still written.
  EXPECT_EQ(TraceLines(tResult.strStderr, "KVXUI_OnDispose()"),
            (std::vector<std::string>{"KVXUI_OnDispose()", "KVXUI_OnDispose()", "KVXUI_StartIdleTimer()"}))
    << tResult.strStderr;
}

TEST_F(UiHostTest, WithoutAFrameTheFramesFunctionsFail)
{
  // Runs without a display, so initialisation fails and no frame comes to be; the calls must then
  // return failure instead of using one.
  const TChildResult tResult = Run({"no-frame"}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["timer"], "1");
  EXPECT_EQ(m_mapOut["repos"], "1");
  EXPECT_EQ(m_mapOut["progress"], "1");
  EXPECT_EQ(m_mapOut["inits"], "0");
}

// One monitor flag with the mode and crash handler state it should lead to. They are strings
// because the flag is a program argument and the others are compared with printed text.
struct TMonitorCase
{
  const char* pszName;
  const char* pszFlag;
  const char* pszMode;
  const char* pszCrashHandler;
};

// Adds WithParamInterface rather than TestWithParam, which would bring in a second ::testing::Test
// base beside the one from UiHostTest.
class UiHostMonitorTest : public UiHostTest, public ::testing::WithParamInterface<TMonitorCase>
{
};

TEST_P(UiHostMonitorTest, RunsItsModeHiddenAndReturnsWhenTheLoopEnds)
{
  const TChildResult tResult = Run({"monitor", GetParam().pszFlag});
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["result"], "0");
  EXPECT_EQ(m_mapOut["inits"], "1");
  // One tick shows that the host's loop really ran before the call returned.
  EXPECT_EQ(m_mapOut["ticks"], "1");
  EXPECT_EQ(m_mapOut["init1.mode"], GetParam().pszMode);
  EXPECT_EQ(m_mapOut["init1.crash-handler"], GetParam().pszCrashHandler);
  // Taken while the loop runs: the frame exists but stays hidden.
  EXPECT_EQ(m_mapOut["loop.frame"], "1");
  EXPECT_EQ(m_mapOut["loop.shown"], "0");
  EXPECT_EQ(m_mapOut["loop.title"], "Kolvex") << "no repository context";
}

// Flag "0" should give mode 3 with the crash handler, flag "1" mode 4 without it.
INSTANTIATE_TEST_SUITE_P(Flags, UiHostMonitorTest,
                         ::testing::Values(TMonitorCase{"WithCrashHandler", "0", "3", "1"},
                                           TMonitorCase{"WithoutCrashHandler", "1", "4", "0"}),
                         [](const ::testing::TestParamInfo<TMonitorCase>& tInfo) {
                           return std::string(tInfo.param.pszName);
                         });

} // namespace
} // namespace KOLVEX
