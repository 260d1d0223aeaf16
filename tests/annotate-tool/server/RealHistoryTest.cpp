// Histories of this project's own files, from the clone the test runs in:
// the oldest versions of three documents, written out with git and loaded
// into a fresh store. The server's runs for each pair are the client
// engine's, the model gives the replay's attribution, and every line's text
// is the text of the line it traces to in the version it is given to.

#include "AnnotateHistory.h"
#include "AnnotateReplay.h"
#include "ChildProcess.h"
#include "VFHMemReadStream.h"
#include "VROAnnotateState.h"
#include "VROFileEnum.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelperRepos.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

const uint32_t DEMO_TEST = 3;
// Counts versions that could be read, not commits, and so bounds the git calls and the size of the
// load.
const size_t MOST_VERSIONS = 40;
const char* const FILES[] = {"README.md", "docs/architecture.md", "docs/local-server.md"};

// git as PATH finds it; empty when it does not.
std::string GitProgram()
{
  // Without a PATH the stream is empty, the loop never runs and the result is empty. Otherwise the
  // first directory with an executable git wins, and empty elements are passed over.
  const char* pszPath = std::getenv("PATH");
  std::istringstream in(pszPath != nullptr ? pszPath : "");
  for (std::string strDir; std::getline(in, strDir, ':');)
    if (!strDir.empty() && access((strDir + "/git").c_str(), X_OK) == 0)
      return strDir + "/git";
  return std::string();
}

TChildResult Git(const std::vector<std::string>& aArgs)
{
  // Looked up once, at the first call. When there is no git nothing is run and the caller gets a
  // default result, so its status says nothing about the clone.
  static const std::string s_strGit = GitProgram();
  if (s_strGit.empty())
    return TChildResult();
  std::vector<std::string> aAll = {s_strGit, "-C", KOLVEX_SOURCE_DIR};
  aAll.insert(aAll.end(), aArgs.begin(), aArgs.end());
  return RunChild(aAll, TEnvChanges(), std::chrono::seconds(60));
}

class RealHistoryTest : public WorkspaceTest
{
protected:
  // The oldest versions of the file, oldest first; empty with the reason
  // when git cannot give them.
  std::vector<std::string> Versions(const std::string& strFile, std::string& strWhy)
  {
    // One commit hash per line, oldest first, of the commits that touched the file.
    const TChildResult log = Git({"log", "--reverse", "--format=%H", "--", strFile});
    if (log.nStatus != 0)
    {
      strWhy = "git cannot list the history of " + strFile;
      return {};
    }
    std::vector<std::string> aVersions;
    std::istringstream in(log.strStdout);
    for (std::string strCommit; aVersions.size() < MOST_VERSIONS && std::getline(in, strCommit);)
    {
      // A commit that removed the file is in the log too, but git cannot show the file there. It
      // is left out, so the versions around it become neighbours.
      const TChildResult shown = Git({"show", strCommit + ":" + strFile});
      if (shown.nStatus == 0)
        aVersions.push_back(shown.strStdout);
    }
    // One version gives no pair to compare. The caller goes by strWhy and not by an empty list,
    // since a single version is still returned.
    if (aVersions.size() < 2)
      strWhy = strFile + " has fewer than two versions here";
    return aVersions;
  }
};

TEST_F(RealHistoryTest, TheProjectsOwnHistoriesTraceEveryLineToItsText)
{
  const TChildResult shallow = Git({"rev-parse", "--is-shallow-repository"});
  // Asked before the status is looked at, because without git the result above comes from no run
  // at all.
  if (GitProgram().empty())
    GTEST_SKIP() << "no git on the PATH";
  if (shallow.nStatus != 0)
    GTEST_SKIP() << "no clone at " << KOLVEX_SOURCE_DIR;
  // Tests for a prefix, as git's answer ends with a line end.
  if (shallow.strStdout.rfind("true", 0) == 0)
    GTEST_SKIP() << "a shallow clone holds no history";
  std::vector<std::vector<std::string>> aHistories;
  std::vector<std::string> aArgs;
  for (size_t f = 0; f < std::size(FILES); ++f)
  {
    std::string strWhy;
    aHistories.push_back(Versions(FILES[f], strWhy));
    // Skips the whole test, even when the files before this one had enough versions.
    if (!strWhy.empty())
      GTEST_SKIP() << strWhy;
    std::string strList;
    for (size_t v = 0; v < aHistories[f].size(); ++v)
    {
      // Both numbers count from 0: f1v0 is the oldest version of the second file. The list keeps
      // that order, so the last line is the newest version.
      const std::string strName = "f" + std::to_string(f) + "v" + std::to_string(v);
      m_tDir.Write(strName, aHistories[f][v]);
      strList += m_tDir.File(strName) + "\n";
    }
    m_tDir.Write("list" + std::to_string(f), strList);
    // The option is given once per file, as in "3:real/f0.txt:" and the path of list0. The number
    // f ties the stored name to FILES and aHistories further down.
    aArgs.insert(aArgs.end(), {"--load-history", std::to_string(DEMO_TEST) + ":real/f" + std::to_string(f) +
                                                   ".txt:" + m_tDir.File("list" + std::to_string(f))});
  }
  Start("A", aArgs);
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = view->GetStreamFileEnum(DEMO_TEST, L"real", false, false);
  ASSERT_TRUE(files.IsOk());
  VRO::CAnnotateState* pState = view->GetAnnotateState();
  ASSERT_NE(pState, nullptr);
  for (size_t f = 0; f < aHistories.size(); ++f)
  {
    SCOPED_TRACE(FILES[f]);
    const std::vector<std::string>& aVersions = aHistories[f];
    VRO::CFileEnum::TEntry entry;
    ASSERT_TRUE(files->GetFileByName(VCM::CString(wxString::FromUTF8("f" + std::to_string(f) + ".txt")), entry));
    const uint32_t nCount = static_cast<uint32_t>(aVersions.size());
    ASSERT_FALSE(pState->Initialise(entry.nID, DEMO_TEST, nCount, true, false, false));
    // A reference into the view's annotate state, which the next file initialises again, so it is
    // used only within this round.
    const VCM::CArray<VWA::TRevLCS>& aList = pState->GetRevisions();
    ASSERT_EQ(aList.GetCount(), static_cast<int>(nCount));
    std::vector<std::vector<VCM::TLCSSequence>> aRuns;
    for (int i = 0; i < aList.GetCount(); ++i)
    {
      aRuns.emplace_back();
      for (int r = 0; r < aList[i].aRuns.GetCount(); ++r)
        aRuns.back().push_back(aList[i].aRuns[r]);
      // Entries run from the newest version, aVersions from the oldest. With three versions, entry
      // 0 compares version 2 with 1 and entry 1 compares 1 with 0; entry 2 is the oldest and has
      // nothing older to compare with.
      if (static_cast<uint32_t>(i) + 1 < nCount)
      {
        EXPECT_EQ(aRuns.back(), EngineTextRuns(aVersions[nCount - 1 - i], aVersions[nCount - 2 - i])) << "entry " << i;
      }
    }
    const std::string& strNewest = aVersions.back();
    VFH::CMemReadStream stream(strNewest.data(), strNewest.size(), false);
    VWA::CFileDataGeneratorHelperRepos source(m_pView.GetObject());
    VWA::CFileData data(&stream, aList, source, 0);
    const std::vector<std::string> aNewest = TextLines(strNewest);
    ASSERT_EQ(data.aLines.GetCount(), static_cast<int>(aNewest.size()));
    // From the same runs come two answers for each line of the newest version: the entry the line
    // is given to, and its line number in that entry's version.
    const std::vector<int32_t> aReplay = ReplayAttribution(static_cast<uint32_t>(aNewest.size()), aRuns);
    const std::vector<int64_t> aOrigins = ReplayOrigins(static_cast<uint32_t>(aNewest.size()), aRuns);
    for (size_t n = 0; n < aNewest.size(); ++n)
    {
      const int32_t nIndex = data.aLines[static_cast<int>(n)].nChangeIndex;
      ASSERT_EQ(nIndex, aReplay[n]) << "line " << n + 1;
      // Turns the entry back into a version: with five versions, entry 1 is aVersions[3].
      const std::vector<std::string> aWriter = TextLines(aVersions[nCount - 1 - static_cast<uint32_t>(nIndex)]);
      // Must hold before the line is read below. A negative origin becomes a huge number in the
      // cast and fails here as well.
      ASSERT_LT(static_cast<size_t>(aOrigins[n]), aWriter.size()) << "line " << n + 1;
      EXPECT_EQ(aWriter[static_cast<size_t>(aOrigins[n])], aNewest[n]) << "line " << n + 1;
    }
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
