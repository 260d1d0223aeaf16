// An external merge program: the three copies it gets, and when the merge
// counts as saved.

#include "LaunchFixture.h"
#include "VFHMemReadStream.h"
#include "VRWWorkspacePtr.h"

#include <wx/defs.h>

#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {
namespace {

// One outcome of the program and what the merge must make of it. The exit code is text because it
// travels in an environment variable. nAnswer is scripted even for cases where no question is
// expected.
struct TMergeCase
{
  const char* pszName;
  const char* pszExitCode;
  bool bWrites;
  int nAnswer;
  bool bExpected;
  // The boxes shown, in order.
  std::vector<std::wstring> aBoxes;
};

const wchar_t QUESTION[] = L"Do you want to save the merged file?";
const wchar_t NOT_WRITTEN[] = L"The merge application did not write the merged file";

class ExternalMergeTest : public CLaunchFixture
{
protected:
  // m_strResult can use m_tDir because the base class is fully built before this member.
  ExternalMergeTest() : m_strResult(m_tDir.GetPath() + "/result.c")
  {
    // %4 is the result path: argument 4.
    Configure(VRO::CMIMEAppConfig::APP_MERGE, TextFilter(), RecorderApp(L"%1 %2 %3 %4 %5"), true);
    Configure(VRO::CMIMEAppConfig::APP_MERGE, BinaryFilter(), RecorderApp(L"%1 %2 %3 %4 %5"), true);
    // The recorder is told which of its arguments names the file to write, and what to write
    // there. The number has to follow the templates above: if %4 moved, this would have to move
    // too.
    m_tEnv.Set("RECORDER_RESULT_ARG", "4");
    m_tEnv.Set("RECORDER_RESULT", "merged");
  }

  // Runs the default merge over three fresh streams. The strings must outlive the call because the
  // streams are given their data pointers. The title holds quotes and a %4, which must reach the
  // program as plain text.
  bool Merge(const std::string& strBase, const std::string& strFile1, const std::string& strFile2,
             const VDB::TMIMERecord& type, VRW::CWorkspacePtr& workspace)
  {
    VFH::CMemReadStream base(strBase.data(), strBase.size(), false);
    VFH::CMemReadStream file1(strFile1.data(), strFile1.size(), false);
    VFH::CMemReadStream file2(strFile2.data(), strFile2.size(), false);
    const bool bSaved = m_tProxy.RunMerge(nullptr, &base, &file1, &file2, wxString::FromUTF8(m_strResult),
                                          workspace, L"Merge \"x\" %4", L"Mine", L"Theirs", type, true);
    // The streams were finished: a reader starts from the first byte again.
    EXPECT_EQ(base.GetPosition(), 0u);
    EXPECT_EQ(file2.GetPosition(), 0u);
    return bSaved;
  }

  std::string m_strResult;
};

class ExternalMergeOutcomeTest : public ExternalMergeTest, public ::testing::WithParamInterface<TMergeCase>
{
};

TEST_P(ExternalMergeOutcomeTest, SavedOnlyWhenWrittenAndKept)
{
  const TMergeCase& c = GetParam();
  m_tEnv.Set("EXIT_CODE", c.pszExitCode);
  if (!c.bWrites)
    m_tEnv.Set("RECORDER_RESULT_ARG", "");
  // An old result that the program leaves alone is no merge.
  WriteFile(m_strResult, "old");
  // The answer is prepared before the merge, as the question comes up inside RunMerge().
  m_tApp.ScriptAnswer(c.nAnswer);
  VRW::CWorkspacePtr workspace;
  EXPECT_EQ(Merge(WideBytes(L"b"), WideBytes(L"1"), WideBytes(L"2"), TextType(), workspace), c.bExpected);
  std::vector<std::wstring> aShown;
  for (const TEST::CFakeClientSide::TMessageBox& box : m_tApp.GetMessageBoxes())
  {
    aShown.push_back(box.strMessage.ToStdWstring());
    // The question has No as its default button, so a careless Enter does not save. The other
    // boxes are plain warnings.
    if (box.strMessage == QUESTION)
      EXPECT_EQ(box.nStyle, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    else
      EXPECT_EQ(box.nStyle, wxOK | wxICON_WARNING);
  }
  EXPECT_EQ(aShown, c.aBoxes);
  // Without a record the at() below would throw, so the test stops here first.
  ASSERT_TRUE(RecorderRan());
  // Index 0 is the program path, so %5, the title, is at index 5. Its own %4 was not replaced by
  // the result path.
  EXPECT_EQ(Recorded().at(5), "Merge \"x\" %4");
}

// A merge counts as saved when the program exits with 0, writes the result and the user says yes.
// "not_written" has the yes and exit code 0 but gets the warning, although the old file exists.
// "failed" writes and exits with 3: it answers false without showing a box.
INSTANTIATE_TEST_SUITE_P(
  Outcomes, ExternalMergeOutcomeTest,
  ::testing::Values(TMergeCase{"written_yes", "0", true, wxID_YES, true, {QUESTION}},
                    TMergeCase{"written_no", "0", true, wxID_NO, false, {QUESTION}},
                    TMergeCase{"not_written", "0", false, wxID_YES, false, {NOT_WRITTEN}},
                    TMergeCase{"failed", "3", true, wxID_YES, false, {}}),
  [](const ::testing::TestParamInfo<TMergeCase>& info) { return std::string(info.param.pszName); });

TEST_F(ExternalMergeTest, TextCopiesWithoutExtensionInTheTypesEncoding)
{
  m_tApp.ScriptAnswer(wxID_YES);
  CRecordingWorkspace* pWorkspace = new CRecordingWorkspace;
  // The probe tells whether the record exists at that moment, which places the detaching before
  // the program's run and the attaching after it.
  pWorkspace->m_fnProbe = [this] { return RecorderRan() ? std::string("after") : std::string("before"); };
  VRW::CWorkspacePtr workspace(pWorkspace);
  ASSERT_TRUE(Merge(WideBytes(L"base \u00e9"), WideBytes(L"one \u20ac"), WideBytes(L"two"),
                    TextType(VFH::encLatin1), workspace));
  const std::vector<std::string> aArgs = Recorded();
  ASSERT_EQ(aArgs.size(), 6u);
  const std::vector<std::string> aExpected{"base \xE9", "one ?", "two"};
  for (int i = 0; i < 3; ++i)
  {
    const std::string& strCopy = aArgs[1 + i];
    // The search starts at the last slash, so a dot in a directory name does not count, only one
    // in the file name.
    EXPECT_EQ(strCopy.find('.', strCopy.rfind('/')), std::string::npos) << strCopy;
    EXPECT_EQ(ReadFile(strCopy), aExpected[i]);
  }
  EXPECT_EQ(aArgs[4], m_strResult);
  EXPECT_EQ(pWorkspace->m_aEvents, (std::vector<std::string>{"detach before", "attach after"}));
}

TEST_F(ExternalMergeTest, BinaryCopiesAreTheStreamsBytes)
{
  m_tApp.ScriptAnswer(wxID_YES);
  const std::string strBytes = AllByteValuesWithCRLF();
  // The second content differs from the first: it lacks the first 7 bytes and has one more line
  // end, 516 - 7 + 2 = 511 bytes. A mix-up of the first two copies would show.
  const std::string strOther = strBytes.substr(7) + "\r\n";
  VRW::CWorkspacePtr workspace;
  ASSERT_TRUE(Merge(strBytes, strOther, strBytes, BinaryType(), workspace));
  const std::vector<std::string> aArgs = Recorded();
  ASSERT_EQ(aArgs.size(), 6u);
  EXPECT_EQ(ReadFile(aArgs[1]), strBytes);
  EXPECT_EQ(ReadFile(aArgs[2]), strOther);
  EXPECT_EQ(ReadFile(aArgs[3]), strBytes);
}

TEST_F(ExternalMergeTest, AMissingStreamRunsNothing)
{
  const std::string strText = WideBytes(L"x");
  VFH::CMemReadStream base(strText.data(), strText.size(), false);
  VRW::CWorkspacePtr workspace;
  // The middle stream is null. The merge must answer false before it starts the program, and
  // without a box.
  EXPECT_FALSE(m_tProxy.RunMerge(nullptr, &base, nullptr, &base, wxString::FromUTF8(m_strResult), workspace, L"",
                                 L"", L"", TextType(), true));
  EXPECT_FALSE(RecorderRan());
  EXPECT_TRUE(m_tApp.GetMessageBoxes().empty());
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
