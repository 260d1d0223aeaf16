// kvx-annotate against the local server: the client's own frame, under a
// HOME of the test's, opens demo_test's guide.txt annotated, or its
// history, and writes the window's state; a stopped server makes it say why
// and exit 1.

#include "DemoReposFixture.h"
#include "FileOpenFixture.h"
#include "LocalServer.h"
#include "TempDir.h"
#include "VRWWorkspace.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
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

const std::vector<std::string> DEMO_TEST_GUIDE = {"--stream", "demo/demo_test"};

// The program over guide.txt of demo_test, or of the place given, ann's
// password on its input, under a HOME of its own unless one is given.
TAnnotateRun RunAnnotate(uint16_t nPort, const std::vector<std::string>& aMore = DEMO_TEST_GUIDE,
                         const std::string& strGivenHome = std::string())
{
  const CTempDir tOwnHome;
  const std::string strHome = strGivenHome.empty() ? tOwnHome.GetPath() : strGivenHome;
  const std::string strState = tOwnHome.GetPath() + "/state.txt";
  std::string strCommand = "HOME='" + strHome + "' '" KVX_ANNOTATE_PATH "' --port " + std::to_string(nPort) +
                           " --user ann --repository demo --file guide.txt --state '" + strState + "'";
  for (const std::string& strArg : aMore)
    strCommand += " " + strArg;
  strCommand += " >/dev/null 2>'" + tOwnHome.GetPath() + "/err.txt'";
  TAnnotateRun tRun;
  FILE* pInput = ::popen(strCommand.c_str(), "w");
  if (pInput == nullptr)
    return tRun;
  std::fputs("secret\n", pInput);
  const int nStatus = ::pclose(pInput);
  tRun.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
  // The program's toolkit complains on its standard error, which CI's
  // check of this program does not see.
  std::ifstream tErr(tOwnHome.GetPath() + "/err.txt");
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

std::string Value(const TAnnotateRun& tRun, const std::string& strKey);

// Every message of the run, for a failure's text.
std::string Messages(const TAnnotateRun& tRun)
{
  std::string strAll;
  for (int i = 0; tRun.mapState.count("message." + std::to_string(i)) != 0; ++i)
    strAll += Value(tRun, "message." + std::to_string(i)) + "\n";
  return strAll;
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
  ASSERT_EQ(tRun.nExit, 0) << Messages(tRun);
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
  EXPECT_NE(strSecond.find("|255,254,255|This file shows who last changed each line."), std::string::npos) << strSecond;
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
  const TAnnotateRun tUsers = RunAnnotate(tServer.Port(), {"--stream", "demo/demo_test", "--view", "1"});
  ASSERT_EQ(tUsers.nExit, 0) << Messages(tUsers);
  EXPECT_EQ(Value(tUsers, "view"), "1");
  EXPECT_EQ(NamedChunks(tUsers), (std::vector<std::string>{"lead@buildhost", "demo@localhost"}));
}

// A workspace of demo_test made by the client under the same HOME: the
// program finds it by its folder and shows its guide.txt, the lines of the
// downloaded revision each with the changeset that wrote it, and with
// --history the workspace's own history of the file.
TEST(AnnotateProgramGuiTest, AWorkspacesGuideIsFoundByItsFolder)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    const std::string strRoot = t.strHome + "/guide-ws";
    VRW::TObjectRef<VRW::CWorkspace> workspace = AddWorkspace(t, strRoot, L"Guide", 3, L"/demo/demo_test");
    ASSERT_NE(workspace.GetObject(), nullptr);
    workspace.GetObject()->CloseDB();
    const TAnnotateRun tRun = RunAnnotate(t.tServer.Port(), {"--workspace", strRoot}, t.strHome);
    ASSERT_EQ(tRun.nExit, 0) << Messages(tRun);
    EXPECT_EQ(Value(tRun, "title"), "Kolvex Annotate - [guide.txt]");
    EXPECT_EQ(NamedChunks(tRun).size(), 6u);
    EXPECT_NE(Value(tRun, "line.1").find("|173,234,173|The guide to the demo"), std::string::npos)
      << Value(tRun, "line.1");
    EXPECT_NE(Value(tRun, "line.13"), "<none>");
    EXPECT_NE(Value(tRun, "entry.0"), "<none>") << "the workspace's list";

    const TAnnotateRun tHistory = RunAnnotate(t.tServer.Port(), {"--workspace", strRoot, "--history"}, t.strHome);
    ASSERT_EQ(tHistory.nExit, 0) << Messages(tHistory);
    // The workspace's history: its one own revision, the download of
    // changeset 21's revision 6, with that changeset's description.
    EXPECT_EQ(Value(tHistory, "title"), "History of 'guide.txt'");
    EXPECT_EQ(Value(tHistory, "row.0").rfind("120|21|6|", 0), 0u) << Value(tHistory, "row.0");
    EXPECT_EQ(tHistory.mapState.count("row.1"), 0u) << Value(tHistory, "row.1");
    EXPECT_EQ(Value(tHistory, "page"), "Description");
    EXPECT_EQ(Value(tHistory, "description"), "Reword the workspace lines");

    // A local revision on top: both kinds of own row, newest first, each
    // with its type, the local one selected with no description; the local
    // row names no user, changeset 21 its submitter, the seed's lead.
    ASSERT_TRUE(EditIn(*workspace.GetObject(), L"guide.txt", strRoot + "/guide.txt", "A line of my own.\n", true));
    workspace.GetObject()->CloseDB();
    const TAnnotateRun tOwn = RunAnnotate(t.tServer.Port(), {"--workspace", strRoot, "--history"}, t.strHome);
    ASSERT_EQ(tOwn.nExit, 0) << Messages(tOwn);
    EXPECT_EQ(Value(tOwn, "row.0").rfind("121|Local|||", 0), 0u) << Value(tOwn, "row.0");
    EXPECT_EQ(Value(tOwn, "row.1").rfind("120|21|6|lead|", 0), 0u) << Value(tOwn, "row.1");
    // Local rows picture 9; the changeset that added the file 14, its path
    // shown on the first revision only.
    EXPECT_NE(Value(tOwn, "row.0").find("||text/plain|9|-"), std::string::npos) << Value(tOwn, "row.0");
    EXPECT_NE(Value(tOwn, "row.1").find("|guide.txt|text/plain|14|-"), std::string::npos) << Value(tOwn, "row.1");
    EXPECT_EQ(tOwn.mapState.count("row.2"), 0u) << Value(tOwn, "row.2");
    EXPECT_EQ(Value(tOwn, "description"), "");
  });
}

// Checked out with an edit on disk, the workspace's guide.txt lists the
// edits first (revision 0 of no changeset) and then, unchanged, the six
// entries the server's annotation gives the stream's guide.
TEST(AnnotateProgramGuiTest, ACheckedOutGuidesEditsComeFirstAndTheServersSixEntriesFollow)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    const std::string strRoot = t.strHome + "/edited-ws";
    VRW::TObjectRef<VRW::CWorkspace> workspace = AddWorkspace(t, strRoot, L"Edited", 3, L"/demo/demo_test");
    ASSERT_NE(workspace.GetObject(), nullptr);
    std::string strText;
    {
      std::ifstream in(strRoot + "/guide.txt", std::ios::binary);
      strText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(strText.empty());
    ASSERT_TRUE(EditIn(*workspace.GetObject(), L"guide.txt", strRoot + "/guide.txt", strText + "A line of my own.\n",
                       false));
    workspace.GetObject()->CloseDB();

    const TAnnotateRun tStream = RunAnnotate(t.tServer.Port(), DEMO_TEST_GUIDE, t.strHome);
    ASSERT_EQ(tStream.nExit, 0) << Messages(tStream);
    const TAnnotateRun tRun = RunAnnotate(t.tServer.Port(), {"--workspace", strRoot}, t.strHome);
    ASSERT_EQ(tRun.nExit, 0) << Messages(tRun);
    EXPECT_EQ(Value(tRun, "line.14").substr(Value(tRun, "line.14").rfind('|') + 1), "A line of my own.");
    std::vector<std::string> aServer, aAfterEdits;
    for (int i = 0; tStream.mapState.count("entry." + std::to_string(i)) != 0; ++i)
      aServer.push_back(Value(tStream, "entry." + std::to_string(i)));
    ASSERT_EQ(aServer.size(), 6u);
    // The edits' entry: no revision, no changeset, and the runs that keep
    // the guide's thirteen lines (at least one).
    const std::string strFirst = Value(tRun, "entry.0");
    EXPECT_EQ(strFirst.rfind("0,0,", 0), 0u) << strFirst;
    EXPECT_NE(strFirst, "0,0,0") << "the edits keep the guide's lines";
    for (int i = 1; tRun.mapState.count("entry." + std::to_string(i)) != 0; ++i)
      aAfterEdits.push_back(Value(tRun, "entry." + std::to_string(i)));
    EXPECT_EQ(aAfterEdits, aServer);
  });
}

// --history opens the file's history instead: six revision rows newest
// first, the first of them selected, its description on the page shown;
// the server's message about the history comes after the rows.
TEST(AnnotateProgramGuiTest, TheHistoryOfTheGuideIsWrittenAsItsWindowShowsIt)
{
  CLocalServer tServer({"--history-message", "Older revisions are archived"});
  ASSERT_NE(tServer.Port(), 0);
  const TAnnotateRun tRun = RunAnnotate(tServer.Port(), {"--stream", "demo/demo_test", "--history"});
  ASSERT_EQ(tRun.nExit, 0) << Messages(tRun);
  EXPECT_EQ(Value(tRun, "title"), "History of 'guide.txt'");
  EXPECT_EQ(tRun.mapState.count("line.1"), 0u) << "no annotate window";
  int nRows = 0;
  while (tRun.mapState.count("row." + std::to_string(nRows)) != 0)
    ++nRows;
  ASSERT_EQ(nRows, 6) << Messages(tRun);
  for (int n = 0; n < nRows; ++n)
  {
    // type|changeset|rev|user|date|path|file type|image|background
    std::vector<std::string> aFields;
    std::string strRow = Value(tRun, "row." + std::to_string(n));
    for (size_t nBar; (nBar = strRow.find('|')) != std::string::npos; strRow.erase(0, nBar + 1))
      aFields.push_back(strRow.substr(0, nBar));
    aFields.push_back(strRow);
    ASSERT_EQ(aFields.size(), 9u) << Value(tRun, "row." + std::to_string(n));
    EXPECT_EQ(aFields[0], "117") << n;
    EXPECT_FALSE(aFields[1].empty()) << n << ": the changeset's ID text";
    EXPECT_EQ(aFields[2], std::to_string(6 - n));
    EXPECT_FALSE(aFields[4].empty()) << n << ": the date";
    EXPECT_EQ(aFields[5], "guide.txt") << n;
    EXPECT_EQ(aFields[6], "text/plain") << n;
    EXPECT_EQ(aFields[7], n == 5 ? "14" : "16") << n << ": revision 1 added the file";
    EXPECT_EQ(aFields[8], "-") << n;
  }
  EXPECT_EQ(Value(tRun, "page"), "Description");
  EXPECT_EQ(Value(tRun, "description"), "Reword the workspace lines");
  EXPECT_EQ(tRun.mapState.count("integration.0"), 0u) << "revision 6 was no merge";
  EXPECT_NE(Messages(tRun).find("Older revisions are archived\n"), std::string::npos) << Messages(tRun);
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
  EXPECT_EQ(Value(tRun, "message.0").rfind("Unable to connect", 0), 0u)
    << "the client's row: " << Value(tRun, "message.0");
  EXPECT_EQ(tRun.mapState.count("title"), 0u);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
