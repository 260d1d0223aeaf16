// The merge dialog as kvx-mergetool runs it on its own, end to end: a
// script of keys and commands resolves a conflict, saves and closes, and
// the state file the program writes at exit is read back.

#include "ChildProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

std::vector<std::string> Lines(const std::string& strText)
{
  std::vector<std::string> aLines;
  std::istringstream tIn(strText);
  for (std::string strLine; std::getline(tIn, strLine);)
    aLines.push_back(strLine);
  return aLines;
}

// The state's lines that start with the word, without it.
std::vector<std::string> Entries(const std::vector<std::string>& aState, const std::string& strWord)
{
  std::vector<std::string> aFound;
  for (const std::string& strLine : aState)
    if (strLine.rfind(strWord + " ", 0) == 0)
      aFound.push_back(strLine.substr(strWord.size() + 1));
  return aFound;
}

TEST(MergeToolProgramTest, AScriptResolvesSavesAndClosesTheDialog)
{
  TEST::CTempDir tDir;
  const auto Write = [&](const std::string& strName, const std::string& strText) {
    std::ofstream(tDir.GetPath() + "/" + strName, std::ios::binary) << strText;
    return tDir.GetPath() + "/" + strName;
  };
  const std::string strBase = Write("base.txt", "a\nx\nb\nc\n");
  const std::string strFile1 = Write("file1.txt", "a\ny\nb\nC\n");
  const std::string strFile2 = Write("file2.txt", "a\nz\nb\nc\n");
  const std::string strResult = Write("result.txt", "a\ny\nb\nC\n");
  // The first change (the conflict) is selected on showing: F7 from the
  // left pane to file 1's change, back to the conflict, file 1's side for
  // it, save; the close question answered Yes saves again.
  const std::string strScript = Write("script.txt", "# resolve the conflict\n"
                                                    "focus left\n"
                                                    "key F7\n"
                                                    "command 20381\n"
                                                    "command 20377\n"
                                                    "command 20383\n"
                                                    "answer yes\n"
                                                    "close\n");
  const std::string strState = tDir.GetPath() + "/state.txt";
  const TEST::TChildResult tRun = TEST::RunChild({KOLVEX_TEST_MERGETOOL_BINARY, "--state", strState, "--script",
                                                  strScript, "--large", strBase, strFile1, strFile2, strResult},
                                                 TEST::TEnvChanges(), std::chrono::seconds(60));
  ASSERT_EQ(tRun.nStatus, 0) << tRun.strStderr;
  std::ifstream tIn(strState, std::ios::binary);
  std::stringstream tText;
  tText << tIn.rdbuf();
  const std::vector<std::string> aState = Lines(tText.str());

  EXPECT_EQ(Entries(aState, "title"), std::vector<std::string>({"Kolvex Merge - [" + strResult + "]"}));
  EXPECT_EQ(Entries(aState, "saved"), std::vector<std::string>({"1"}));
  EXPECT_EQ(Entries(aState, "result"), std::vector<std::string>({"a\\ny\\nb\\nC\\n"}));
  EXPECT_EQ(TEST::CTempDir::ReadAll(strResult), "a\ny\nb\nC\n");
  // The rows: the conflict on row 1, file 1's change on row 3.
  EXPECT_EQ(Entries(aState, "row"), std::vector<std::string>({"0 1 0 0", "1 5 1 1", "2 1 2 2", "3 4 3 3"}));
  // Every chunk resolved: no conflict status (5) left.
  for (const std::string& strChunk : Entries(aState, "chunk"))
  {
    int nIndex = 0;
    int nStatus = 0;
    std::istringstream(strChunk) >> nIndex >> nStatus;
    EXPECT_NE(nStatus, 5) << strChunk;
  }
  EXPECT_NE(std::find(aState.begin(), aState.end(), "status 1 Conflict 1 of 1"), aState.end()) << tText.str();
  EXPECT_EQ(Entries(aState, "box"),
            std::vector<std::string>({"Do you want to save your changes?|Kolvex|Yes No Cancel |yes"}));
  // The large tool bar with Save first.
  EXPECT_EQ(Entries(aState, "toolsize"), std::vector<std::string>({"24x24"}));
  const std::vector<std::string> aTools = Entries(aState, "tool");
  ASSERT_GE(aTools.size(), 3u);
  EXPECT_EQ(aTools[0], "20383 Save");
  EXPECT_EQ(aTools[1], "-");
  EXPECT_EQ(aTools[2], "20386 Undo... (Ctrl+Z)");
  EXPECT_EQ(aTools.size(), 25u);
}

} // namespace
} // namespace KOLVEX
