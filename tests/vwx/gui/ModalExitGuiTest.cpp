// An exit asked for while a modal dialog of the running client is shown:
// a signal, Ctrl+Q in the dialog or the window manager's close of the main
// window ends the dialogs as their Cancel buttons would, then the client
// closes in its usual order. Each case is a process of its own, started in
// a fresh HOME with no server registered: it ends with status 0, leaves no
// crash dump file, prints no heap or toolkit complaint, and its settings
// file is what cancelling the same dialogs by hand and Ctrl+Q would leave.

#include "ClientProcess.h"
#include "TempHome.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace std::chrono_literals;
using TEST::CClientProcess;

const char MAIN_TITLE[] = "Kolvex";
const char REGISTER_SERVER[] = "Register Server";
const char REPOSITORY_SELECTION[] = "Repository Selection";
// A stock warning box has no title: it is found as the shown window that
// has none.
const char UNTITLED[] = "";

void Pause()
{
  ::usleep(300000);
}

// Where the case's exit is asked for: reached by its keys from a fresh
// start, left by hand with Escape in each of the titled windows in turn.
struct TState
{
  const char* pszName;
  std::function<bool(CClientProcess&)> fnReach;
  // The dialog shown once the state is reached, which a key is typed into.
  std::string strShown;
  std::vector<std::string> aEscapes;
};

unsigned long ShownWindow(CClientProcess& tClient, const std::string& strTitle)
{
  return strTitle.empty() ? tClient.WaitForUntitledWindow(20s) : tClient.WaitForWindow(strTitle, 20s);
}

bool Keys(CClientProcess& tClient, const std::string& strTitle, const std::vector<std::string>& aKeys)
{
  const unsigned long nWindow = ShownWindow(tClient, strTitle);
  const bool bSent = nWindow != 0 && tClient.SendKeys(nWindow, aKeys);
  Pause();
  return bSent;
}

bool Shown(CClientProcess& tClient, const std::string& strTitle)
{
  return ShownWindow(tClient, strTitle) != 0;
}

const std::vector<TState>& States()
{
  static const std::vector<TState> s_aStates = {
    {"RegisterServer",
     [](CClientProcess& tC) { return Shown(tC, REGISTER_SERVER); },
     REGISTER_SERVER,
     {REGISTER_SERVER, REPOSITORY_SELECTION}},
    {"RepositorySelection",
     [](CClientProcess& tC) { return Keys(tC, REGISTER_SERVER, {"Escape"}) && Shown(tC, REPOSITORY_SELECTION); },
     REPOSITORY_SELECTION,
     {REPOSITORY_SELECTION}},
    // A box over the wizard: the server page's Next with no server named.
    {"WarningOverWizard",
     [](CClientProcess& tC) {
       return Keys(tC, REGISTER_SERVER, {"alt+n"}) && Keys(tC, REGISTER_SERVER, {"alt+n"}) && Shown(tC, UNTITLED);
     },
     UNTITLED,
     {UNTITLED, REGISTER_SERVER, REPOSITORY_SELECTION}},
    {"OptionsSheet",
     [](CClientProcess& tC) {
       return tC.PassFirstStart(20s) && Keys(tC, MAIN_TITLE, {"ctrl+o"}) && Shown(tC, "Kolvex Options");
     },
     "Kolvex Options",
     {"Kolvex Options"}},
  };
  return s_aStates;
}

const TState& StateNamed(const std::string& strName)
{
  for (const TState& tState : States())
  {
    if (strName == tState.pszName)
      return tState;
  }
  return States().front();
}

struct TRun
{
  int nStatus = -2;
  std::string strSettings;
  TEST::CHeldDumpFile tDumpFile;
  bool bDumpFileLeft = true;
  std::string strStderr;
};

CClientProcess::TEnv ClientEnv()
{
  return {{"KOLVEX_RES_DIR", std::string(KOLVEX_TEST_RES_DIR)}};
}

void Finish(CClientProcess& tClient, const TEST::CTempHome& tHome, TRun& tRun)
{
  tRun.nStatus = tClient.WaitForExit(10s);
  tRun.strSettings = TEST::ReadTextFile(tHome.GetPath() + "/.kolvexrc");
  tRun.bDumpFileLeft = tRun.tDumpFile.IsLeft();
  tRun.strStderr = tClient.ReadStderr();
}

TEST::CHeldDumpFile HeldDumpFile(const CClientProcess& tClient)
{
  TEST::CHeldDumpFile tDumpFile;
  for (int i = 0; i < 100 && !tDumpFile.IsHeld(); ++i, ::usleep(20000))
    tDumpFile = tClient.HeldDumpFile();
  return tDumpFile;
}

// A client started in a fresh HOME and taken to the state, then left by
// fnLeave; the run's end as the process left it.
TRun RunFrom(const TState& tState, const std::function<void(CClientProcess&, TRun&)>& fnLeave)
{
  TEST::CTempHome tHome;
  TRun tRun;
  CClientProcess tClient(KOLVEX_TEST_CLIENT_BINARY, ClientEnv());
  if (!tState.fnReach(tClient))
  {
    const int nStatus = tClient.WaitForExit(1s);
    ADD_FAILURE() << tState.pszName << " was not reached (exit status " << nStatus << "): " << tClient.ReadStderr();
    return tRun;
  }
  tRun.tDumpFile = HeldDumpFile(tClient);
  fnLeave(tClient, tRun);
  Finish(tClient, tHome, tRun);
  return tRun;
}

// The state left by hand: Escape in each of its dialogs, then Ctrl+Q.
TRun LeaveByHand(const TState& tState)
{
  return RunFrom(tState, [&](CClientProcess& tClient, TRun&) {
    for (const std::string& strTitle : tState.aEscapes)
      EXPECT_TRUE(Keys(tClient, strTitle, {"Escape"})) << strTitle;
    EXPECT_TRUE(Keys(tClient, MAIN_TITLE, {"ctrl+q"}));
  });
}

const TRun& ByHand(const TState& tState)
{
  static std::map<std::string, TRun> s_mapRuns;
  const auto it = s_mapRuns.find(tState.pszName);
  if (it != s_mapRuns.end())
    return it->second;
  return s_mapRuns[tState.pszName] = LeaveByHand(tState);
}

struct TCase
{
  const char* pszState;
  const char* pszRequest;
  int nSignal;
  // Typed into the state's dialog when there is no signal; empty for the
  // window manager's close of the main window.
  std::vector<std::string> aKeys;
};

TRun RequestExitIn(const TCase& tCase)
{
  const TState& tState = StateNamed(tCase.pszState);
  return RunFrom(tState, [&](CClientProcess& tClient, TRun& tRun) {
    EXPECT_TRUE(tRun.tDumpFile.IsHeld()) << "the crash handler holds no dump file";
    if (tCase.nSignal != 0)
      EXPECT_TRUE(tClient.Signal(tCase.nSignal));
    else if (!tCase.aKeys.empty())
      EXPECT_TRUE(tClient.SendKeys(ShownWindow(tClient, tState.strShown), tCase.aKeys));
    else
      EXPECT_TRUE(tClient.RequestClose(tClient.WaitForWindow(MAIN_TITLE, 20s)));
  });
}

} // namespace
} // namespace KOLVEX

namespace KOLVEX {
namespace {

void PrintTo(const TCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszState << "/" << tCase.pszRequest;
}

class ModalExitTest : public ::testing::TestWithParam<TCase>
{};

TEST_P(ModalExitTest, CancelsTheDialogsThenClosesInOrder)
{
  const TCase& tCase = GetParam();
  const TRun tRun = RequestExitIn(tCase);
  EXPECT_EQ(tRun.nStatus, 0) << tRun.strStderr;
  EXPECT_FALSE(tRun.bDumpFileLeft) << tRun.tDumpFile.GetTarget();
  std::istringstream tLines(tRun.strStderr);
  for (std::string strLine; std::getline(tLines, strLine);)
  {
    EXPECT_EQ(strLine.find("munmap_chunk"), std::string::npos) << strLine;
    EXPECT_EQ(strLine.find("Gtk-CRITICAL"), std::string::npos) << strLine;
    EXPECT_EQ(strLine.find("Gtk-WARNING"), std::string::npos) << strLine;
    EXPECT_EQ(strLine.find("ERROR: AddressSanitizer"), std::string::npos) << strLine;
  }
  const TRun& tByHand = ByHand(StateNamed(tCase.pszState));
  ASSERT_EQ(tByHand.nStatus, 0) << tByHand.strStderr;
  EXPECT_EQ(tRun.strSettings, tByHand.strSettings);
}

INSTANTIATE_TEST_SUITE_P(
  Cases, ModalExitTest,
  ::testing::Values(TCase{"RegisterServer", "SIGTERM", SIGTERM, {}}, TCase{"RegisterServer", "SIGINT", SIGINT, {}},
                    TCase{"RegisterServer", "SIGHUP", SIGHUP, {}}, TCase{"RegisterServer", "CtrlQ", 0, {"ctrl+q"}},
                    TCase{"RegisterServer", "CloseMainWindow", 0, {}},
                    TCase{"RepositorySelection", "SIGTERM", SIGTERM, {}},
                    TCase{"WarningOverWizard", "SIGTERM", SIGTERM, {}},
                    TCase{"WarningOverWizard", "CloseMainWindow", 0, {}}, TCase{"OptionsSheet", "SIGTERM", SIGTERM, {}},
                    TCase{"OptionsSheet", "CtrlQ", 0, {"ctrl+q"}}),
  [](const ::testing::TestParamInfo<TCase>& tInfo) {
    return std::string(tInfo.param.pszState) + "_" + tInfo.param.pszRequest;
  });

} // namespace
} // namespace KOLVEX
