// Every way out of the running client, started as a process: each ends it
// with status 0, writes the settings File > Exit writes and leaves no crash
// dump file behind.

#include "ClientProcess.h"
#include "ExitRoads.h"
#include "TempHome.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace KOLVEX {
namespace {

using namespace std::chrono_literals;
using TEST::CClientProcess;
using TEST::TExitRoad;

const char MAIN_TITLE[] = "Kolvex";

struct TRun
{
  int nStatus = -2;
  std::string strSettings;
  TEST::CHeldDumpFile tDumpFile;
  bool bDumpFileLeft = true;
  std::string strStderr;
};

// One start in a fresh HOME, ended by the road once the window is up and
// the crash handler holds its dump file.
TRun RunAndEnd(const TExitRoad& tRoad)
{
  TEST::CTempHome tHome;
  TRun tRun;
  CClientProcess tClient(KOLVEX_TEST_CLIENT_BINARY, {{"KOLVEX_RES_DIR", std::string(KOLVEX_TEST_RES_DIR)}});
  if (!tClient.PassFirstStart(20s))
  {
    ADD_FAILURE() << "the first start's dialogs did not come: " << tClient.ReadStderr();
    return tRun;
  }
  const unsigned long nWindow = tClient.WaitForWindow(MAIN_TITLE, 20s);
  if (nWindow == 0)
  {
    ADD_FAILURE() << "no main window: " << tClient.ReadStderr();
    return tRun;
  }
  for (int i = 0; i < 100 && !tRun.tDumpFile.IsHeld(); ++i, usleep(20000))
    tRun.tDumpFile = tClient.HeldDumpFile();
  EXPECT_TRUE(tRun.tDumpFile.IsHeld()) << "the crash handler holds no dump file";
  EXPECT_TRUE(TEST::PrepareExit(tClient, nWindow, tRoad)) << tRoad.pszName << ": the menu did not open";
  EXPECT_TRUE(TEST::RequestExit(tClient, nWindow, tRoad)) << tRoad.pszName;
  tRun.nStatus = tClient.WaitForExit(10s);
  tRun.strSettings = TEST::ReadTextFile(tHome.GetPath() + "/.kolvexrc");
  tRun.bDumpFileLeft = tRun.tDumpFile.IsLeft();
  tRun.strStderr = tClient.ReadStderr();
  return tRun;
}

} // namespace

namespace TEST {

void PrintTo(const TExitRoad& tRoad, std::ostream* pOut)
{
  *pOut << tRoad.pszName;
}

} // namespace TEST

namespace {

class ExitRoadTest : public ::testing::TestWithParam<TExitRoad>
{
};

TEST_P(ExitRoadTest, EndsWithStatusZeroTheSettingsOfFileExitAndNoDumpFile)
{
  const TRun tBaseline = RunAndEnd(TEST::ExitRoads().front());
  ASSERT_EQ(tBaseline.nStatus, 0) << tBaseline.strStderr;
  ASSERT_FALSE(tBaseline.bDumpFileLeft) << tBaseline.tDumpFile.GetTarget();

  const TRun tRun = RunAndEnd(GetParam());
  EXPECT_EQ(tRun.nStatus, 0) << tRun.strStderr;
  EXPECT_EQ(tRun.strSettings, tBaseline.strSettings);
  EXPECT_FALSE(tRun.bDumpFileLeft) << tRun.tDumpFile.GetTarget();
}

// The signals ignored and blocked here, as a run started with nohup or as a
// shell's background job has them, put back as they were at the end.
class CIgnoredByTheStarter
{
public:
  explicit CIgnoredByTheStarter(int nSignal) : m_nSignal(nSignal)
  {
    struct sigaction tIgnore = {};
    tIgnore.sa_handler = SIG_IGN;
    sigemptyset(&tIgnore.sa_mask);
    ::sigaction(m_nSignal, &tIgnore, &m_tOld);
    sigset_t tBlock;
    sigemptyset(&tBlock);
    sigaddset(&tBlock, m_nSignal);
    ::pthread_sigmask(SIG_BLOCK, &tBlock, &m_tOldMask);
  }
  ~CIgnoredByTheStarter()
  {
    ::pthread_sigmask(SIG_SETMASK, &m_tOldMask, nullptr);
    ::sigaction(m_nSignal, &m_tOld, nullptr);
  }
  CIgnoredByTheStarter(const CIgnoredByTheStarter&) = delete;
  CIgnoredByTheStarter& operator=(const CIgnoredByTheStarter&) = delete;

private:
  int m_nSignal;
  struct sigaction m_tOld = {};
  sigset_t m_tOldMask;
};

// A client started by a run that ignores a signal itself still ends on it:
// the run starts the client as a desktop would, so the signal roads measure
// the client and not how the run was started.
TEST(ExitRoadStart, SignalRoadsEndTheClientWhenTheRunIgnoresTheirSignal)
{
  int nRoads = 0;
  for (const TExitRoad& tRoad : TEST::ExitRoads())
  {
    if (tRoad.nSignal == 0)
      continue;
    ++nRoads;
    const CIgnoredByTheStarter tIgnored(tRoad.nSignal);
    const TRun tRun = RunAndEnd(tRoad);
    EXPECT_EQ(tRun.nStatus, 0) << tRoad.pszName << ": " << tRun.strStderr;
  }
  EXPECT_EQ(nRoads, 3);
}

INSTANTIATE_TEST_SUITE_P(Roads, ExitRoadTest, ::testing::ValuesIn(TEST::ExitRoads()),
                         [](const ::testing::TestParamInfo<TExitRoad>& tInfo) { return std::string(tInfo.param.pszName); });

} // namespace
} // namespace KOLVEX
