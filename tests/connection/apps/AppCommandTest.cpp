// The argument vector an external application gets, as the recorder
// program received it from the proxy's diff, merge or editor run.

#include "LaunchFixture.h"
#include "VRMAppCommand.h"

#include <wx/utils.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace KOLVEX {
namespace TEST {
namespace {

enum TKind
{
  DIFF,
  MERGE,
  EDITOR
};

// Cases are filled positionally, so the order of these fields matters to each initializer in the
// list below. bQuotes becomes the application's bNeedQuotes. The expected arguments are the same
// for "diff" and "diff_quoted": the flag must not leave extra quotes in what the program receives.
struct TArgvCase
{
  const char* pszName;
  TKind nKind;
  const wchar_t* pszTemplate;
  bool bQuotes;
  // The kind's values in the order of its placeholders.
  std::vector<std::string> aValues;
  // After argv[0], the program path.
  std::vector<std::string> aExpected;
};

// These values hold blanks, quotes and placeholder text of their own. If a replaced value were
// scanned again, the %2 inside FILE1 would turn into FILE2, and the %4 inside TITLE into the
// result path.
const std::string FILE1 = "/tmp/dir/a b \"c\" %2.txt";
const std::string FILE2 = "/tmp/dir/x'y.txt";
const std::string TITLE = "A \"B\" %4";

class AppCommandTest : public CLaunchFixture, public ::testing::WithParamInterface<TArgvCase>
{
protected:
  // at() throws when a case has fewer values than its kind reads: two for a diff, seven for a
  // merge, one for an editor.
  VCM::CString Value(size_t nIndex) const { return wxString::FromUTF8(GetParam().aValues.at(nIndex)); }

  // The editor is not waited for: its end is awaited here.
  void RunKind()
  {
    const TArgvCase& c = GetParam();
    const VRO::TMIMEApp app = RecorderApp(c.pszTemplate, c.bQuotes);
    switch (c.nKind)
    {
    case DIFF:
      m_tProxy.RunExternalDiff(Value(0), Value(1), app);
      break;
    case MERGE:
      m_tProxy.RunExternalMerge(Value(0), Value(1), Value(2), Value(3), Value(4), Value(5), Value(6), app);
      break;
    case EDITOR:
    {
      // The variable must be set before the launch, because the program takes its environment at
      // that moment. The loop then looks for the file up to 1000 times, 10 ms apart, so it gives
      // up after about ten seconds and lets the comparison of the record fail instead of hanging.
      const std::string strDone = m_tDir.GetPath() + "/done";
      m_tEnv.Set("RECORDER_DONE", strDone);
      m_tProxy.RunExternalEditor(Value(0), app);
      struct stat tInfo;
      for (int i = 0; i < 1000 && ::stat(strDone.c_str(), &tInfo) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      break;
    }
    }
  }
};

TEST_P(AppCommandTest, TheProgramGetsExactlyTheseArguments)
{
  const TArgvCase& c = GetParam();
  RunKind();
  std::vector<std::string> aExpected{KVX_RECORDER_PATH};
  aExpected.insert(aExpected.end(), c.aExpected.begin(), c.aExpected.end());
  EXPECT_EQ(Recorded(), aExpected);
}

const std::vector<std::string> DIFF_VALUES{FILE1, FILE2};
const std::vector<std::string> MERGE_VALUES{"/t/base", "/t/one", "/t/two", "/w/result.c", TITLE, "Mine", "Theirs"};
const std::vector<std::string> EDITOR_VALUES{FILE1};

// A number beyond the kind's values stays as text. In "outside_the_kind" a diff has two values, so
// %2 becomes FILE2 while %3 and the bare percent sign in 100% are kept. In "merge_title" %6:%7
// joins two values into the one argument Mine:Theirs, and %8 is kept.
INSTANTIATE_TEST_SUITE_P(
  Templates, AppCommandTest,
  ::testing::Values(
    TArgvCase{"diff", DIFF, L"-L %1 -R %2 --flag", false, DIFF_VALUES, {"-L", FILE1, "-R", FILE2, "--flag"}},
    TArgvCase{"diff_quoted", DIFF, L"-L %1 -R %2 --flag", true, DIFF_VALUES, {"-L", FILE1, "-R", FILE2, "--flag"}},
    TArgvCase{"joined", DIFF, L"--left=%1", false, DIFF_VALUES, {"--left=" + FILE1}},
    TArgvCase{"twice", DIFF, L"%1 --again=%1", true, DIFF_VALUES, {FILE1, "--again=" + FILE1}},
    TArgvCase{"no_placeholder", DIFF, L"--version -q", false, DIFF_VALUES, {"--version", "-q"}},
    TArgvCase{"outside_the_kind", DIFF, L"%2 %3 100%", false, DIFF_VALUES, {FILE2, "%3", "100%"}},
    TArgvCase{"grouped", DIFF, L"\"--title=%1 here\" x", false, DIFF_VALUES, {"--title=" + FILE1 + " here", "x"}},
    TArgvCase{"merge_title", MERGE, L"%1 %2 %3 -o %4 --title %5 %6:%7 %8", false, MERGE_VALUES,
              {"/t/base", "/t/one", "/t/two", "-o", "/w/result.c", "--title", TITLE, "Mine:Theirs", "%8"}},
    TArgvCase{"merge_quoted", MERGE, L"--title=%5 %4", true, MERGE_VALUES, {"--title=" + TITLE, "/w/result.c"}},
    TArgvCase{"editor", EDITOR, L"--edit %1 %2 %7", true, EDITOR_VALUES, {"--edit", FILE1, "%2", "%7"}}),
  [](const ::testing::TestParamInfo<TArgvCase>& info) { return std::string(info.param.pszName); });

TEST_F(CLaunchFixture, TheProxysDiffAndEditorRunTheRecorder)
{
  // The template swaps the placeholders, so the record shows that the number picks the value, not
  // its position.
  m_tProxy.RunExternalDiff(wxString::FromUTF8(FILE1), wxString::FromUTF8(FILE2), RecorderApp(L"%2 %1"));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{KVX_RECORDER_PATH, FILE2, FILE1}));
  // An empty record and the markers name no program: nothing runs.
  ::unlink(m_strRecord.c_str());
  // The first run's record is deleted by now, so RecorderRan() below answers for the later calls
  // alone.
  VRO::TMIMEApp own = RecorderApp(L"%1");
  own.strPath = VRO::TMIMEApp::KOLVEX_TOOL_PATH;
  m_tProxy.RunExternalDiff(L"/a", L"/b", VRO::TMIMEApp());
  m_tProxy.RunExternalDiff(L"/a", L"/b", own);
  EXPECT_FALSE(RecorderRan());
  EXPECT_EQ(VRM::CAppCommand(VRO::TMIMEApp(), {}).Run(wxEXEC_SYNC), -1);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
