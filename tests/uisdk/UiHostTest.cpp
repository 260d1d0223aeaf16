// libkolvex-ui driven by a C host program, one process per case.

#include "ChildProcess.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <string>

namespace KOLVEX {
namespace {

using TEST::RunChild;
using TEST::TChildResult;

const std::chrono::seconds HOST_TIMEOUT(30);

class UiHostTest : public ::testing::Test
{
protected:
  TChildResult Run(const std::vector<std::string>& aArgs, TEST::TEnvChanges mapEnv = {})
  {
    std::vector<std::string> aArgv{KOLVEX_TEST_UI_HOST};
    aArgv.insert(aArgv.end(), aArgs.begin(), aArgs.end());
    mapEnv.emplace("HOME", m_tHome.GetPath());
    mapEnv.emplace("KOLVEX_RES_DIR", KOLVEX_TEST_RES_DIR);
    TChildResult tResult = RunChild(aArgv, mapEnv, HOST_TIMEOUT);
    m_mapOut = TEST::ParseKeyValues(tResult.strStdout);
    return tResult;
  }

  void WriteOptions(const std::string& strText)
  {
    ::mkdir((m_tHome.GetPath() + "/.kolvex").c_str(), 0750);
    std::ofstream(m_tHome.GetPath() + "/.kolvex/options.conf") << strText;
  }

  TEST::CTempHome m_tHome;
  std::map<std::string, std::string> m_mapOut;
};

TEST_F(UiHostTest, EnsureInitialisedTwiceStartsOnceInMode2)
{
  WriteOptions("[Client]\nTraceMask=2\n");
  const TChildResult tResult = Run({"ensure"});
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
  for (size_t nAt = tResult.strStderr.find("KVXUI_EnsureInitialised()\n"); nAt != std::string::npos;
       nAt = tResult.strStderr.find("KVXUI_EnsureInitialised()\n", nAt + 1))
    ++nLines;
  EXPECT_EQ(nLines, 1u) << tResult.strStderr;
}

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
  const TChildResult tResult = Run({"ensure-fix", m_tHome.GetPath()}, {{"HOME", strFile}});
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["first"], "1");
  EXPECT_EQ(m_mapOut["box"], "Failed to create the directory '" + strFile + "/.kolvex'.");
  EXPECT_EQ(m_mapOut["box.style"], "516");
  EXPECT_EQ(m_mapOut["init1.result"], "0");
  EXPECT_EQ(m_mapOut["init1.frame"], "0");
  EXPECT_EQ(m_mapOut["second"], "0");
  EXPECT_EQ(m_mapOut["init2.frame"], "1");
  EXPECT_NE(tResult.strStderr.find("start-up failed: Failed to access application directory " + strFile +
                                   "/.kolvex"),
            std::string::npos)
    << tResult.strStderr;
}

struct TMonitorCase
{
  const char* pszName;
  const char* pszFlag;
  const char* pszMode;
  const char* pszCrashHandler;
};

class UiHostMonitorTest : public UiHostTest, public ::testing::WithParamInterface<TMonitorCase>
{
};

TEST_P(UiHostMonitorTest, RunsItsModeHiddenAndReturnsWhenTheLoopEnds)
{
  const TChildResult tResult = Run({"monitor", GetParam().pszFlag});
  ASSERT_EQ(tResult.nStatus, 0) << tResult.strStderr;
  EXPECT_EQ(m_mapOut["result"], "0");
  EXPECT_EQ(m_mapOut["inits"], "1");
  EXPECT_EQ(m_mapOut["ticks"], "1");
  EXPECT_EQ(m_mapOut["init1.mode"], GetParam().pszMode);
  EXPECT_EQ(m_mapOut["init1.crash-handler"], GetParam().pszCrashHandler);
  EXPECT_EQ(m_mapOut["loop.frame"], "1");
  EXPECT_EQ(m_mapOut["loop.shown"], "0");
  EXPECT_EQ(m_mapOut["loop.title"], "Kolvex") << "no repository context";
}

INSTANTIATE_TEST_SUITE_P(Flags, UiHostMonitorTest,
                         ::testing::Values(TMonitorCase{"WithCrashHandler", "0", "3", "1"},
                                           TMonitorCase{"WithoutCrashHandler", "1", "4", "0"}),
                         [](const ::testing::TestParamInfo<TMonitorCase>& tInfo) {
                           return std::string(tInfo.param.pszName);
                         });

} // namespace
} // namespace KOLVEX
