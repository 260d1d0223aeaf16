// The lines an export writes: entry and exit, texts as given, null and
// secret arguments, the mask, whole lines from many threads, and where the
// lines go.

#include "SdkFixture.h"
#include "SdkTestExports.h"
#include "VCMDebugTrace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace KOLVEX;

// Runs exports with the trace sent to a file by TraceToFile and compares the lines that TraceLines
// reads back. An export writes its entry line first and its result line, indented by two spaces,
// last; a handled exception adds a line between them. The last case captures standard error
// instead of using the file.
class Trace : public TEST::CSdkFixture
{
};

TEST_F(Trace, AnExportWritesItsEntryAndExitLines)
{
  TraceToFile();
  EXPECT_EQ(TEST::KVX_TestExport(Connection(0), "a", 7), kvxSuccess);
  EXPECT_EQ(TraceLines(), (std::vector<std::string>{"KVX_TestExport('a',7...)", "  returns 0"}));
}

TEST_F(Trace, ArgumentsShowAsTheirBytesNullAsNullAndSecretsAsStars)
{
  TraceToFile();
  TEST::KVX_TestExport(Connection(0), nullptr, 1);
  // The %s must come out as it stands, so an argument must not be used as a format string.
  TEST::KVX_TestExport(Connection(0), "d\xc3\xafr 100%s", 2);
  TEST::KVX_TestLogin(Connection(0), "ann", "hunter2");
  EXPECT_EQ(TraceLines(), (std::vector<std::string>{"KVX_TestExport('(null)',1...)", "  returns 0",
                                                     "KVX_TestExport('d\xc3\xafr 100%s',2...)", "  returns 0",
                                                     "KVX_TestLogin('ann','***')", "  returns 0"}));
}

TEST_F(Trace, AFailureShowsTheHandledExceptionAndTheCode)
{
  TraceToFile();
  KVXUInt32 nWritten = 0;
  TEST::KVX_TestThrow(Connection(0), TEST::THROW_RUNTIME_ERROR, &nWritten);
  const std::vector<std::string> aLines = TraceLines();
  ASSERT_EQ(aLines.size(), 3u);
  EXPECT_EQ(aLines[1], "  ** Handled exception 'boom'");
  // 2 is the value of kvxFailure.
  EXPECT_EQ(aLines[2], "  returns 2");
}

TEST_F(Trace, WithTheMaskOffNothingIsWrittenAndTheResultIsTheSame)
{
  TraceToFile();
  KVX_SetTraceMask(0);
  EXPECT_EQ(TEST::KVX_TestExport(Connection(0), "a", 7), kvxSuccess);
  // The null handle fails before the core is reached, so CoreTexts holds one entry, from the call
  // above.
  EXPECT_EQ(TEST::KVX_TestExport(nullptr, "a", 7), kvxFailure);
  EXPECT_TRUE(TraceLines().empty());
  EXPECT_EQ(TEST::CoreTexts().size(), 1u);
}

TEST_F(Trace, LinesOfManyThreadsStayWhole)
{
  TraceToFile();
  const int THREADS = 8;
  const int LINES = 1000;
  std::vector<std::thread> aThreads;
  for (int t = 0; t < THREADS; ++t)
    aThreads.emplace_back([t] {
      for (int n = 0; n < LINES; ++n)
        VCM::CDebugTrace(2).Trace("thread %d line %04d %s\n", t, n, "padding padding padding padding padding");
    });
  for (std::thread& thread : aThreads)
    thread.join();
  const std::vector<std::string> aLines = TraceLines();
  ASSERT_EQ(aLines.size(), static_cast<size_t>(THREADS * LINES));
  // A line mixed with another thread's fails this match. Thread and line number make all 8 * 1000
  // lines distinct, so a repeated line would shrink the set below.
  const std::regex whole("thread [0-7] line [0-9]{4} padding padding padding padding padding");
  std::set<std::string> aDistinct;
  for (const std::string& strLine : aLines)
  {
    ASSERT_TRUE(std::regex_match(strLine, whole)) << strLine;
    aDistinct.insert(strLine);
  }
  EXPECT_EQ(aDistinct.size(), aLines.size());
}

TEST_F(Trace, WithoutTheVariableLinesGoToStandardError)
{
  // TraceToFile is not called here, so the mask is set directly.
  VCM::CDebugTrace::SetTraceMask(2);
  ::unsetenv("KOLVEX_TRACE_FILE");
  const std::string strCapture = m_dir.GetPath() + "/stderr.txt";
  std::fflush(stderr);
  // Keeps the real standard error, so that it can be put back before the expectation below reports
  // anything.
  const int nSaved = ::dup(STDERR_FILENO);
  const int nCapture = ::open(strCapture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(nCapture, 0);
  ::dup2(nCapture, STDERR_FILENO);
  TEST::KVX_TestExport(Connection(0), "to stderr", 3);
  ::dup2(nSaved, STDERR_FILENO);
  ::close(nSaved);
  ::close(nCapture);
  EXPECT_EQ(TEST::CTempDir::ReadAll(strCapture), "KVX_TestExport('to stderr',3...)\n  returns 0\n");
}
