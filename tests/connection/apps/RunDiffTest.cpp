// Comparing files and streams with the client's diff window (a fake
// perspective) or an external program (the recorder).

#include "FakePerspective.h"
#include "LaunchFixture.h"
#include "VFHMemReadStream.h"
#include "VRWWorkspacePtr.h"
#include "VWXDiffHeaders.h"
#include "VWXPerspectivePtr.h"

#include <wx/filename.h>

namespace KOLVEX {
namespace TEST {
namespace {

class RunDiffTest : public CLaunchFixture
{
protected:
  // Both files hold the same text in different bytes: the last letter of the word is C3 A9 in
  // UTF-8 and E9 in Latin-1. A test can thus tell whether each side was decoded with its own
  // encoding.
  RunDiffTest() : m_tHeaders(L"Compare", L"left", L"right")
  {
    m_strFile1 = m_tDir.GetPath() + "/one.txt";
    m_strFile2 = m_tDir.GetPath() + "/prog.c";
    WriteFile(m_strFile1, "caf\xC3\xA9\n");
    WriteFile(m_strFile2, "caf\xE9\n");
  }

  // Makes the client's own diff window the default for plain text. Binary types are left without
  // an application.
  void UseBuiltIn()
  {
    VRO::TMIMEApp own;
    own.strName = L"Kolvex";
    own.strPath = VRO::TMIMEApp::KOLVEX_TOOL_PATH;
    Configure(VRO::CMIMEAppConfig::APP_DIFF, TextFilter(), own, true);
  }

  // Fills the caller's pointer and returns the same object for reading its events, so the result
  // is good while that pointer holds it. The probe captures the fixture and tells whether the
  // recorder's record exists yet.
  CRecordingWorkspace* RecordingWorkspace(VRW::CWorkspacePtr& workspace)
  {
    CRecordingWorkspace* pWorkspace = new CRecordingWorkspace;
    pWorkspace->m_fnProbe = [this] { return RecorderRan() ? std::string("after") : std::string("before"); };
    workspace = VRW::CWorkspacePtr(pWorkspace);
    return pWorkspace;
  }

  TEST::CFakePerspective m_tPerspective;
  VWX::CDiffHeaders m_tHeaders;
  std::string m_strFile1;
  std::string m_strFile2;
};

TEST_F(RunDiffTest, TwoTextFilesOpenInTheDiffWindowDecodedFromTheirEncodings)
{
  UseBuiltIn();
  m_tProxy.RunDiff(nullptr, m_tPerspective.Handle(), m_tHeaders, wxString::FromUTF8(m_strFile1),
                   wxString::FromUTF8(m_strFile2), TextType(VFH::encUTF8), TextType(VFH::encLatin1), true);
  // The call is read from index 0 below, so the test must stop here if the window was not opened.
  ASSERT_EQ(m_tPerspective.m_aDiffCalls.size(), 1u);
  const TEST::CFakePerspective::TDiffCall& call = m_tPerspective.m_aDiffCalls[0];
  EXPECT_EQ(call.pProxy, &m_tProxy);
  EXPECT_EQ(call.strTitle, L"Compare");
  // The sides are checked in one loop against arrays in the same order: path, source encoding,
  // then bytes. The names and encodings differ, but the decoded wide bytes must be equal on both
  // sides.
  const TEST::CFakePerspective::TDiffSide* aSides[] = {&call.tSide1, &call.tSide2};
  const std::string aPaths[] = {m_strFile1, m_strFile2};
  const VFH::TEncoding aEncodings[] = {VFH::encUTF8, VFH::encLatin1};
  for (int i = 0; i < 2; ++i)
  {
    EXPECT_EQ(aSides[i]->strName, wxString::FromUTF8(aPaths[i]));
    EXPECT_TRUE(aSides[i]->bFileStream);
    EXPECT_EQ(aSides[i]->nMode, 9u);
    EXPECT_EQ(aSides[i]->nFrom, aEncodings[i]);
    EXPECT_EQ(aSides[i]->nTo, VFH::encWide);
    EXPECT_EQ(aSides[i]->strBytes, WideBytes(L"caf\u00e9\n"));
  }
  // The external program must stay out of it when the built-in window is the default.
  EXPECT_FALSE(RecorderRan());
}

TEST_F(RunDiffTest, AMissingFileOpensNothingAndShowsNothing)
{
  UseBuiltIn();
  // Only the first file is missing. The second exists, so one absent side is enough to stop the
  // comparison, and it stops without a window, a box or a log line.
  m_tProxy.RunDiff(nullptr, m_tPerspective.Handle(), m_tHeaders, L"/no/such/file.txt",
                   wxString::FromUTF8(m_strFile2), TextType(), TextType(), true);
  EXPECT_TRUE(m_tPerspective.m_aDiffCalls.empty());
  EXPECT_TRUE(m_tApp.GetMessageBoxes().empty());
  EXPECT_TRUE(m_tFrame.GetLog().empty());
}

TEST_F(RunDiffTest, TwoFilesGoToTheExternalProgramAsThey)
{
  Configure(VRO::CMIMEAppConfig::APP_DIFF, TextFilter(), RecorderApp(L"%1 %2"), true);
  m_tProxy.RunDiff(nullptr, m_tPerspective.Handle(), m_tHeaders, wxString::FromUTF8(m_strFile1),
                   wxString::FromUTF8(m_strFile2), TextType(), TextType(), true);
  // Files already on disk are passed by their own paths and not as copies, so edits made in the
  // program reach the real files.
  EXPECT_EQ(Recorded(), (std::vector<std::string>{KVX_RECORDER_PATH, m_strFile1, m_strFile2}));
  EXPECT_TRUE(m_tPerspective.m_aDiffCalls.empty());
}

TEST_F(RunDiffTest, AStreamAndAFileTheCopyKeepsTheComparedFilesExtension)
{
  Configure(VRO::CMIMEAppConfig::APP_DIFF, TextFilter(), RecorderApp(L"%1 %2"), true);
  VRW::CWorkspacePtr workspace;
  CRecordingWorkspace* pWorkspace = RecordingWorkspace(workspace);
  // A text stream delivers wide characters, while the copy made for the program must be in the
  // type's encoding, here the default UTF-8. The comparison of the file's bytes below depends on
  // that conversion.
  const std::string strRevision = WideBytes(L"int main() { return 0; }\n");
  VFH::CMemReadStream stream(strRevision.data(), strRevision.size(), false);
  m_tProxy.RunDiff(nullptr, m_tPerspective.Handle(), m_tHeaders, &stream,
                   wxString::FromUTF8(m_strFile2), workspace, TextType(), TextType(), true);
  const std::vector<std::string> aArgs = Recorded();
  ASSERT_EQ(aArgs.size(), 3u);
  // The stream has no name, so its copy takes the extension of the file it is compared with:
  // prog.c gives "c". Programs that choose their highlighting by extension then treat both sides
  // alike.
  EXPECT_EQ(wxFileName(wxString::FromUTF8(aArgs[1])).GetExt(), "c");
  // The copy must be a file of its own, or it would overwrite the user's file.
  EXPECT_NE(aArgs[1], m_strFile2);
  EXPECT_EQ(ReadFile(aArgs[1]), "int main() { return 0; }\n");
  EXPECT_EQ(aArgs[2], m_strFile2);
  // The workspace is detached while the program runs: no record exists at the first event, and one
  // exists at the second.
  EXPECT_EQ(pWorkspace->m_aEvents, (std::vector<std::string>{"detach before", "attach after"}));
  // The stream is back at its first byte, ready for another reader.
  EXPECT_EQ(stream.GetPosition(), 0u);
}

TEST_F(RunDiffTest, AStreamAndAFileInTheDiffWindow)
{
  UseBuiltIn();
  VRW::CWorkspacePtr workspace;
  const std::string strRevision = WideBytes(L"rev");
  VFH::CMemReadStream stream(strRevision.data(), strRevision.size(), false);
  // The two sides take different ways: the stream is already wide and must arrive unchanged, while
  // the file is read as Latin-1 and decoded.
  m_tProxy.RunDiff(nullptr, m_tPerspective.Handle(), m_tHeaders, &stream,
                   wxString::FromUTF8(m_strFile2), workspace, TextType(), TextType(VFH::encLatin1), true);
  ASSERT_EQ(m_tPerspective.m_aDiffCalls.size(), 1u);
  const TEST::CFakePerspective::TDiffCall& call = m_tPerspective.m_aDiffCalls[0];
  // A stream has no path to show, so this side's name stays empty.
  EXPECT_TRUE(call.tSide1.strName.empty());
  EXPECT_EQ(call.tSide1.strBytes, strRevision);
  EXPECT_EQ(call.tSide2.strName, wxString::FromUTF8(m_strFile2));
  EXPECT_EQ(call.tSide2.strBytes, WideBytes(L"caf\u00e9\n"));
}

TEST_F(RunDiffTest, TwoStreamsTwoCopiesWithTheNamesExtension)
{
  Configure(VRO::CMIMEAppConfig::APP_DIFF, TextFilter(), RecorderApp(L"%1 %2"), true);
  VRW::CWorkspacePtr workspace;
  CRecordingWorkspace* pWorkspace = RecordingWorkspace(workspace);
  const std::string strOld = WideBytes(L"old\n");
  const std::string strNew = WideBytes(L"new\n");
  VFH::CMemReadStream stream1(strOld.data(), strOld.size(), false);
  VFH::CMemReadStream stream2(strNew.data(), strNew.size(), false);
  // With two streams there is no file to take an extension from, so the last argument supplies a
  // name. Only its extension is checked: module.py gives "py" for both copies.
  m_tProxy.RunDiff(nullptr, m_tPerspective.Handle(), m_tHeaders, &stream1, &stream2, workspace,
                   TextType(), TextType(), true, L"/w/src/module.py");
  const std::vector<std::string> aArgs = Recorded();
  ASSERT_EQ(aArgs.size(), 3u);
  // The copies share content type and extension, so they need separate names, or the second would
  // replace the first and the program would compare a file with itself.
  EXPECT_NE(aArgs[1], aArgs[2]);
  EXPECT_EQ(wxFileName(wxString::FromUTF8(aArgs[1])).GetExt(), "py");
  EXPECT_EQ(wxFileName(wxString::FromUTF8(aArgs[2])).GetExt(), "py");
  EXPECT_EQ(ReadFile(aArgs[1]), "old\n");
  EXPECT_EQ(ReadFile(aArgs[2]), "new\n");
  EXPECT_EQ(pWorkspace->m_aEvents, (std::vector<std::string>{"detach before", "attach after"}));
}

TEST_F(RunDiffTest, BinaryStreamsAreCopiedByteForByte)
{
  Configure(VRO::CMIMEAppConfig::APP_DIFF, BinaryFilter(), RecorderApp(L"%1 %2"), true);
  VRW::CWorkspacePtr workspace;
  const std::string strBytes = AllByteValuesWithCRLF();
  VFH::CMemReadStream stream1(strBytes.data(), strBytes.size(), false);
  // The second stream covers the first 100 bytes, the values 0 to 99. It starts with a zero byte
  // and holds a lone LF and a lone CR, and the different length shows which copy came from which
  // stream.
  VFH::CMemReadStream stream2(strBytes.data(), 100, false);
  m_tProxy.RunDiff(nullptr, m_tPerspective.Handle(), m_tHeaders, &stream1, &stream2, workspace,
                   BinaryType(), BinaryType(), true, L"image.bin");
  const std::vector<std::string> aArgs = Recorded();
  ASSERT_EQ(aArgs.size(), 3u);
  // No encoding applies to a binary type: the copies must match in length and in every byte.
  EXPECT_EQ(ReadFile(aArgs[1]), strBytes);
  EXPECT_EQ(ReadFile(aArgs[2]), strBytes.substr(0, 100));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
