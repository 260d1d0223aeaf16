// The program as the window manager and the desktop see it: the main
// window's WM_CLASS is "kolvex-gui", "Kolvex" however the program is
// started, so that a launcher's StartupWMClass and a task bar find it.

#include "ClientProcess.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace KOLVEX {
namespace {

using namespace std::chrono_literals;
using TEST::CClientProcess;

struct TStartCase
{
  const char* pszName;
  // How the program is named to it, and where it starts from.
  enum
  {
    RELATIVE_PATH,
    FULL_PATH,
    LINK_OF_ANOTHER_NAME
  } nWay;
};

void PrintTo(const TStartCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

class ProgramIdentityTest : public ::testing::TestWithParam<TStartCase>
{
};

TEST_P(ProgramIdentityTest, MainWindowsClassIsTheProgramsWhateverItsFirstArgument)
{
  TEST::CTempHome tHome;
  const std::filesystem::path tProgram(KOLVEX_TEST_CLIENT_BINARY);
  std::string strProgram = tProgram.string();
  std::string strArgv0 = strProgram;
  std::string strDir;
  switch (GetParam().nWay)
  {
  case TStartCase::RELATIVE_PATH:
    strArgv0 = "./" + tProgram.filename().string();
    strDir = tProgram.parent_path().string();
    break;
  case TStartCase::FULL_PATH:
    break;
  case TStartCase::LINK_OF_ANOTHER_NAME:
    strProgram = tHome.GetPath() + "/some other name";
    std::filesystem::create_symlink(tProgram, strProgram);
    strArgv0 = strProgram;
    break;
  }
  CClientProcess tClient(strProgram, {{"KOLVEX_RES_DIR", std::string(KOLVEX_TEST_RES_DIR)}}, strArgv0, strDir);
  ASSERT_TRUE(tClient.PassFirstStart(20s)) << tClient.ReadStderr();
  const unsigned long nWindow = tClient.WaitForWindow("Kolvex", 20s);
  ASSERT_NE(nWindow, 0u) << tClient.ReadStderr();
  EXPECT_EQ(tClient.WindowClass(nWindow), "\"kolvex-gui\", \"Kolvex\"");
  EXPECT_TRUE(tClient.Signal(SIGTERM));
  EXPECT_EQ(tClient.WaitForExit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, ProgramIdentityTest,
                         ::testing::Values(TStartCase{"RelativePath", TStartCase::RELATIVE_PATH},
                                           TStartCase{"FullPath", TStartCase::FULL_PATH},
                                           TStartCase{"LinkOfAnotherName", TStartCase::LINK_OF_ANOTHER_NAME}),
                         [](const ::testing::TestParamInfo<TStartCase>& tInfo) { return std::string(tInfo.param.pszName); });

} // namespace
} // namespace KOLVEX
