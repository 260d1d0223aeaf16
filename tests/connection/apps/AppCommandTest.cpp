// The argument vector an external application gets, as the recorder
// program received it.

#include "LaunchFixture.h"
#include "VRMAppCommand.h"

#include <wx/utils.h>

namespace KOLVEX {
namespace TEST {
namespace {

struct TArgvCase
{
  const char* pszName;
  const wchar_t* pszTemplate;
  bool bQuotes;
  std::vector<std::string> aValues;
  // After argv[0], the program path.
  std::vector<std::string> aExpected;
};

const std::string FILE1 = "/tmp/dir/a b \"c\" %2.txt";
const std::string FILE2 = "/tmp/dir/x'y.txt";
const std::string TITLE = "A \"B\" %4";

class AppCommandTest : public CLaunchFixture, public ::testing::WithParamInterface<TArgvCase>
{
};

TEST_P(AppCommandTest, TheProgramGetsExactlyTheseArguments)
{
  const TArgvCase& c = GetParam();
  std::vector<VCM::CString> aValues;
  for (const std::string& strValue : c.aValues)
    aValues.push_back(wxString::FromUTF8(strValue));
  const VRM::CAppCommand command(RecorderApp(c.pszTemplate, c.bQuotes), aValues);
  ASSERT_EQ(command.Run(wxEXEC_SYNC | wxEXEC_NODISABLE), 0);
  std::vector<std::string> aExpected{KVX_RECORDER_PATH};
  aExpected.insert(aExpected.end(), c.aExpected.begin(), c.aExpected.end());
  EXPECT_EQ(Recorded(), aExpected);
}

const std::vector<std::string> DIFF_VALUES{FILE1, FILE2};
const std::vector<std::string> MERGE_VALUES{"/t/base", "/t/one", "/t/two", "/w/result.c", TITLE, "Mine", "Theirs"};

INSTANTIATE_TEST_SUITE_P(
  Templates, AppCommandTest,
  ::testing::Values(
    TArgvCase{"diff", L"-L %1 -R %2 --flag", false, DIFF_VALUES, {"-L", FILE1, "-R", FILE2, "--flag"}},
    TArgvCase{"diff_quoted", L"-L %1 -R %2 --flag", true, DIFF_VALUES, {"-L", FILE1, "-R", FILE2, "--flag"}},
    TArgvCase{"joined", L"--left=%1", false, DIFF_VALUES, {"--left=" + FILE1}},
    TArgvCase{"twice", L"%1 --again=%1", true, DIFF_VALUES, {FILE1, "--again=" + FILE1}},
    TArgvCase{"no_placeholder", L"--version -q", false, DIFF_VALUES, {"--version", "-q"}},
    TArgvCase{"outside_the_kind", L"%2 %3 100%", false, DIFF_VALUES, {FILE2, "%3", "100%"}},
    TArgvCase{"grouped", L"\"--title=%1 here\" x", false, DIFF_VALUES, {"--title=" + FILE1 + " here", "x"}},
    TArgvCase{"merge_title", L"%1 %2 %3 -o %4 --title %5 %6:%7", false, MERGE_VALUES,
              {"/t/base", "/t/one", "/t/two", "-o", "/w/result.c", "--title", TITLE, "Mine:Theirs"}}),
  [](const ::testing::TestParamInfo<TArgvCase>& info) { return std::string(info.param.pszName); });

TEST_F(CLaunchFixture, TheProxysDiffAndEditorRunTheRecorder)
{
  m_tProxy.RunExternalDiff(wxString::FromUTF8(FILE1), wxString::FromUTF8(FILE2), RecorderApp(L"%2 %1"));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{KVX_RECORDER_PATH, FILE2, FILE1}));
  // An empty record and the markers name no program: nothing runs.
  ::unlink(m_strRecord.c_str());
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
