// The log pane comes back as it was left: a start with "Show Log" and a
// divider position stored shows the log with its divider there, which the
// close writes back as it finds it; a hidden log stays hidden. The client
// runs as a process in a HOME whose settings file holds what an earlier
// close wrote.

#include "ClientProcess.h"
#include "TempHome.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace KOLVEX {
namespace {

using namespace std::chrono_literals;
using TEST::CClientProcess;

// The value of the key in the "[Dlgs/Main]" group, -1 when it is missing.
long MainValue(const std::string& strSettings, const std::string& strEscapedKey)
{
  const size_t nGroup = strSettings.find("[Dlgs/Main]\n");
  if (nGroup == std::string::npos)
    return -1;
  const size_t nEnd = strSettings.find("\n[", nGroup + 1);
  const std::string strGroup = strSettings.substr(nGroup, nEnd == std::string::npos ? std::string::npos : nEnd - nGroup);
  std::smatch tMatch;
  if (!std::regex_search(strGroup, tMatch, std::regex("\n" + strEscapedKey + "=(-?[0-9]+)")))
    return -1;
  return std::strtol(tMatch[1].str().c_str(), nullptr, 10);
}

struct TCase
{
  const char* pszName;
  int nShown;
  int nPosition;
  // What the close writes: the log's state and its divider (0 while hidden).
  int nShownAfter;
  int nPositionAfter;
};

void PrintTo(const TCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

class StoredLogPane : public ::testing::TestWithParam<TCase>
{
};

TEST_P(StoredLogPane, ComesBackAsItWasLeft)
{
  const TCase& tCase = GetParam();
  TEST::CTempHome tHome;
  {
    std::ofstream tOut(tHome.GetPath() + "/.kolvexrc");
    tOut << "[Dlgs]\n[Dlgs/Main]\nShow\\ Log=" << tCase.nShown << "\nLog\\ Position=" << tCase.nPosition << "\n";
  }
  CClientProcess tClient(KOLVEX_TEST_CLIENT_BINARY, {{"KOLVEX_RES_DIR", std::string(KOLVEX_TEST_RES_DIR)}});
  ASSERT_TRUE(tClient.PassFirstStart(20s)) << tClient.ReadStderr();
  const unsigned long nMain = tClient.WaitForWindow("Kolvex", 20s);
  ASSERT_NE(nMain, 0u) << tClient.ReadStderr();
  ASSERT_TRUE(tClient.SendKeys(nMain, {"ctrl+q"}));
  ASSERT_EQ(tClient.WaitForExit(10s), 0) << tClient.ReadStderr();
  const std::string strSettings = TEST::ReadTextFile(tHome.GetPath() + "/.kolvexrc");
  EXPECT_EQ(MainValue(strSettings, "Show\\\\ Log"), tCase.nShownAfter) << strSettings;
  EXPECT_NEAR(MainValue(strSettings, "Log\\\\ Position"), tCase.nPositionAfter, 2) << strSettings;
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredLogPane,
                         ::testing::Values(TCase{"Shown", 1, 300, 1, 300}, TCase{"ShownLow", 1, 520, 1, 520},
                                           TCase{"Hidden", 0, 300, 0, 0}),
                         [](const ::testing::TestParamInfo<TCase>& tInfo) { return std::string(tInfo.param.pszName); });

} // namespace
} // namespace KOLVEX
