// kvx-annotate against the local server: the client's own frame, under a
// HOME of the test's, opens demo_test's guide.txt annotated and writes the
// window's state; a stopped server makes it say why and exit 1.

#include "LocalServer.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

struct TAnnotateRun
{
  int nExit = -1;
  std::map<std::string, std::string> mapState;
};

// The program over guide.txt of demo_test, ann's password on its input.
TAnnotateRun RunAnnotate(uint16_t nPort, const std::vector<std::string>& aMore = {})
{
  const CTempDir tHome;
  const std::string strState = tHome.GetPath() + "/state.txt";
  std::string strCommand = "HOME='" + tHome.GetPath() + "' '" KVX_ANNOTATE_PATH "' --port " + std::to_string(nPort) +
                           " --user ann --repository demo --stream demo/demo_test --file guide.txt --state '" +
                           strState + "'";
  for (const std::string& strArg : aMore)
    strCommand += " " + strArg;
  strCommand += " >/dev/null 2>'" + tHome.GetPath() + "/err.txt'";
  TAnnotateRun tRun;
  FILE* pInput = ::popen(strCommand.c_str(), "w");
  if (pInput == nullptr)
    return tRun;
  std::fputs("secret\n", pInput);
  const int nStatus = ::pclose(pInput);
  tRun.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
  // The program's toolkit complains on its standard error, which CI's
  // check of this program does not see.
  std::ifstream tErr(tHome.GetPath() + "/err.txt");
  for (std::string strLine; std::getline(tErr, strLine);)
    EXPECT_EQ(strLine.find("Gtk-"), std::string::npos) << strLine;
  std::ifstream tIn(strState);
  for (std::string strLine; std::getline(tIn, strLine);)
  {
    const size_t nEquals = strLine.find('=');
    if (nEquals != std::string::npos)
      tRun.mapState[strLine.substr(0, nEquals)] = strLine.substr(nEquals + 1);
  }
  return tRun;
}

std::string Value(const TAnnotateRun& tRun, const std::string& strKey)
{
  const auto it = tRun.mapState.find(strKey);
  return it == tRun.mapState.end() ? std::string("<none>") : it->second;
}

// The named chunks, in order.
std::vector<std::string> NamedChunks(const TAnnotateRun& tRun)
{
  std::vector<std::string> aNames;
  for (int i = 0; i < 16; ++i)
    if (!Value(tRun, "chunk." + std::to_string(i)).empty() && Value(tRun, "chunk." + std::to_string(i)) != "<none>")
      aNames.push_back(Value(tRun, "chunk." + std::to_string(i)));
  return aNames;
}

TEST(AnnotateProgramGuiTest, TheGuideOfDemoTestIsWrittenAsTheWindowShowsIt)
{
  CLocalServer tServer;
  ASSERT_NE(tServer.Port(), 0);
  const TAnnotateRun tRun = RunAnnotate(tServer.Port());
  ASSERT_EQ(tRun.nExit, 0) << Value(tRun, "message.0");
  EXPECT_EQ(Value(tRun, "title"), "Kolvex Annotate - [guide.txt]");
  EXPECT_EQ(Value(tRun, "view"), "3") << "Recent Changes";
  EXPECT_EQ(NamedChunks(tRun).size(), 6u);
  const std::vector<std::string> aBrushes = {"50,204,50",   "91,214,91",   "132,224,132",
                                             "173,234,173", "214,244,214", "255,254,255"};
  for (size_t i = 0; i < aBrushes.size(); ++i)
    EXPECT_EQ(Value(tRun, "brush." + std::to_string(i)), aBrushes[i]) << i;
  // One row per line of the guide, line 1 the retitled one.
  int nLines = 0;
  while (tRun.mapState.count("line." + std::to_string(nLines + 1)) != 0)
    ++nLines;
  EXPECT_EQ(nLines, 13);
  const std::string strFirst = Value(tRun, "line.1");
  EXPECT_NE(strFirst.find("|173,234,173|The guide to the demo"), std::string::npos) << strFirst;
  const std::string strSecond = Value(tRun, "line.2");
  EXPECT_NE(strSecond.find("|255,254,255|This file shows who last changed each line."), std::string::npos)
    << strSecond;
  // Six revisions in the server's list, each with its changeset.
  int nEntries = 0;
  while (tRun.mapState.count("entry." + std::to_string(nEntries)) != 0)
    ++nEntries;
  EXPECT_EQ(nEntries, 6);
  // The log holds the connection's note, and no failure.
  for (int i = 0; tRun.mapState.count("message." + std::to_string(i)) != 0; ++i)
    EXPECT_EQ(Value(tRun, "message." + std::to_string(i)).rfind("Failed", 0), std::string::npos)
      << Value(tRun, "message." + std::to_string(i));

  // The user view: the guide's two writers.
  const TAnnotateRun tUsers = RunAnnotate(tServer.Port(), {"--view", "1"});
  ASSERT_EQ(tUsers.nExit, 0) << Value(tUsers, "message.0");
  EXPECT_EQ(Value(tUsers, "view"), "1");
  EXPECT_EQ(NamedChunks(tUsers), (std::vector<std::string>{"lead@buildhost", "demo@localhost"}));
}

TEST(AnnotateProgramGuiTest, AStoppedServerEndsTheRunWithItsFailure)
{
  uint16_t nPort = 0;
  {
    CLocalServer tServer;
    nPort = tServer.Port();
    ASSERT_NE(nPort, 0);
  }
  const TAnnotateRun tRun = RunAnnotate(nPort);
  EXPECT_EQ(tRun.nExit, 1);
  EXPECT_EQ(Value(tRun, "message.0").rfind("Unable to connect", 0), 0u) << "the client's row: " << Value(tRun, "message.0");
  EXPECT_EQ(tRun.mapState.count("title"), 0u);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
