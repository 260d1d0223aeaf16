// kvx-annotate-dump as a program: the dump of the classic two-revision
// example, revision lists that do not parse, the views and the seeded
// replay run.

#include "ChildProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace KOLVEX {
namespace {

using TEST::TChildResult;

// Runs the program as a child process on files in a temporary directory, then checks its exit
// status, its output and the files it wrote. Dump supplies a fixed five-line newest text with the
// revision list of the test, and Run adds the program's path and the time limit. Each test has its
// own fixture object, so no test sees another's files. Refused input is expected to end with
// status 2.
const std::chrono::milliseconds TIMEOUT(60000);

class AnnotateDumpToolTest : public ::testing::Test
{
protected:
  std::string Write(const std::string& strName, const std::string& strText)
  {
    const std::string strPath = m_dir.GetPath() + "/" + strName;
    // Binary mode keeps each "\n" a single byte on every platform. The temporary stream closes at
    // the end of the statement, so the file is complete before the child starts.
    std::ofstream(strPath, std::ios::binary) << strText;
    return strPath;
  }
  std::string Path(const std::string& strName) const { return m_dir.GetPath() + "/" + strName; }

  TChildResult Run(std::vector<std::string> aArgs)
  {
    aArgs.insert(aArgs.begin(), KVX_ANNOTATE_DUMP);
    return TEST::RunChild(aArgs, TEST::TEnvChanges(), TIMEOUT);
  }

  TChildResult Dump(const std::string& strRevList, std::vector<std::string> aOptions = {})
  {
    const std::string strNewest = Write("newest", "X\nA\nB\nY\nC\n");
    const std::string strList = Write("revlist", strRevList);
    // The order matters: newest text, revision list, then the two output paths, all after the
    // options.
    for (const std::string& strFile : {strNewest, strList, Path("lines"), Path("changes")})
      aOptions.push_back(strFile);
    return Run(aOptions);
  }

  TEST::CTempDir m_dir;
};

TEST_F(AnnotateDumpToolTest, TheTwoRevisionExampleDumpsEachLinesRevision)
{
  // Each run reads as start in the newest text, start in the older one, and length, counted from
  // 0. So 1,0,2 gives A and B to entry 1 and 4,2,1 gives it C; X and Y lie in no run and stay with
  // entry 0.
  const TChildResult result = Dump("0 7: 1,0,2 4,2,1\n0 3:\n", {"--replay"});
  // Stops here on failure, as the checks below read files that a failed run may not have written.
  ASSERT_EQ(result.nStatus, 0) << result.strStderr;
  EXPECT_EQ(TEST::CTempDir::ReadAll(Path("lines")), "1:X:0\n2:A:1\n3:B:1\n4:Y:0\n5:C:1\n");
  const std::string strChanges = TEST::CTempDir::ReadAll(Path("changes"));
  EXPECT_EQ(strChanges.substr(0, 2), "0:") << strChanges;
  EXPECT_NE(strChanges.find("\n1:"), std::string::npos) << strChanges;
  // One line for each of the two entries.
  EXPECT_EQ(std::count(strChanges.begin(), strChanges.end(), '\n'), 2) << strChanges;
  EXPECT_NE(result.strStdout.find("0 lines differ"), std::string::npos) << result.strStdout;
}

TEST_F(AnnotateDumpToolTest, ARevisionListThatDoesNotParseNamesItsLine)
{
  // The second text is the number of the bad line, counted from 1, as the error output must show
  // it between colons.
  const std::pair<const char*, const char*> aCases[] = {
    {"0 7: 1,0,2\n0 3 1,0,2\n", ":2:"},     // no colon
    {"0 7: 1,0\n", ":1:"},                  // a run of two numbers
    {"0 7: 1,0,2,5\n", ":1:"},              // of four
    {"0 7: 1,0,2\nx 3:\n", ":2:"},          // not a number
    {"0 7: 1,0,2\n0 3:\n0 -1:\n", ":3:"},   // a negative change
    {"0 7: 1,0,99999999999\n0 3:\n", ":1:"} // past 32 bits
  };
  for (const auto& bad : aCases)
  {
    const TChildResult result = Dump(bad.first);
    EXPECT_EQ(result.nStatus, 2) << bad.first;
    EXPECT_NE(result.strStderr.find(bad.second), std::string::npos) << bad.first << result.strStderr;
  }
  // Runs that parse but overlap are the model's refusal, named by entry.
  const TChildResult overlap = Dump("0 7: 2,0,3 1,5,1\n0 3:\n");
  // The same status as for a list that does not parse, so only the message tells the two apart.
  EXPECT_EQ(overlap.nStatus, 2);
  EXPECT_NE(overlap.strStderr.find("entry 0"), std::string::npos) << overlap.strStderr;
}

TEST_F(AnnotateDumpToolTest, TheViewsNameTheirChunksAndBrushes)
{
  // The rows follow the order of the revision list, newest first, with fields split by "$"; the
  // last field is the name that view 2 shows.
  const std::string strChanges = Write("table", "CS-3$demo@box$2024-03-01T10:00:00Z$$d$Main\n"
                                                "CS-2$lead@box$2024-02-01T10:00:00Z$$d$Dev\n");
  const TChildResult recent = Dump("0 7: 1,0,2 4,2,1\n0 3:\n", {"--view", "3", "--changes", strChanges});
  ASSERT_EQ(recent.nStatus, 0) << recent.strStderr;
  EXPECT_NE(recent.strStdout.find("Recent Changes\n0: CS-3 - demo@box 50,204,50\n1: CS-2 - lead@box"),
            std::string::npos)
    << recent.strStdout;
  // Only two changes exist, so the third chunk has an empty name.
  EXPECT_NE(recent.strStdout.find("\n2: \n"), std::string::npos) << recent.strStdout;
  // With one change to a chunk, the chunk numbers equal the entry numbers of the lines X, A, B, Y
  // and C.
  EXPECT_NE(recent.strStdout.find("lines: 0 1 1 0 1\n"), std::string::npos) << recent.strStdout;
  const TChildResult streams = Dump("0 7: 1,0,2 4,2,1\n0 3:\n", {"--view", "2", "--changes", strChanges});
  EXPECT_NE(streams.strStdout.find("0: Main 173,234,234\n1: Dev 204,50,50\n"), std::string::npos) << streams.strStdout;
  // Chunks without a stream are still listed, nameless and white, up to number 15.
  EXPECT_NE(streams.strStdout.find("15:  255,255,255\n"), std::string::npos) << streams.strStdout;
  // Offline every change is a default one: all in the last time chunk.
  const TChildResult offline = Dump("0 7: 1,0,2 4,2,1\n0 3:\n", {"--view", "0"});
  EXPECT_NE(offline.strStdout.find("lines: 15 15 15 15 15\n"), std::string::npos) << offline.strStdout;
}

TEST_F(AnnotateDumpToolTest, SeededHistoriesAllReplayTheSame)
{
  const TChildResult arbitrary = Run({"--random", "42", "--count", "20000", "--runs", "arbitrary"});
  EXPECT_EQ(arbitrary.nStatus, 0) << arbitrary.strStderr;
  // The whole output is compared, so a single differing history or any extra line fails the test.
  EXPECT_EQ(arbitrary.strStdout, "20000 histories, 0 differ\n");
  const TChildResult engine = Run({"--random", "7", "--count", "2000", "--runs", "engine"});
  EXPECT_EQ(engine.nStatus, 0) << engine.strStderr;
  EXPECT_EQ(engine.strStdout, "2000 histories, 0 differ\n");
  // Without a count no history is run, yet the summary line is still printed.
  EXPECT_EQ(Run({"--random", "7"}).strStdout, "0 histories, 0 differ\n");
  EXPECT_EQ(Run({"--random", "7", "extra"}).nStatus, 2) << "no files with --random";
}

} // namespace
} // namespace KOLVEX
