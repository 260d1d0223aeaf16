// Opening a file for editing: the host's callback, the client's editor (a
// fake perspective), the default external editor and read-only files.

#include "FakePerspective.h"
#include "LaunchFixture.h"
#include "VWXDiffHeaders.h"
#include "VWXPerspectivePtr.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace KOLVEX {
namespace TEST {
namespace {

std::vector<std::string> s_aCallbackPaths;

void RecordingEditorCallback(void* pvUserData, const char* pszPath)
{
  EXPECT_EQ(pvUserData, &s_aCallbackPaths);
  s_aCallbackPaths.push_back(pszPath);
}

bool Exists(const std::string& strPath)
{
  struct stat tInfo;
  return ::stat(strPath.c_str(), &tInfo) == 0;
}

mode_t Mode(const std::string& strPath)
{
  struct stat tInfo;
  return ::stat(strPath.c_str(), &tInfo) == 0 ? tInfo.st_mode & 07777 : 0;
}

class RunEditorTest : public CLaunchFixture
{
protected:
  RunEditorTest() : m_strFile(m_tDir.GetPath() + "/notes.txt"), m_strDone(m_tDir.GetPath() + "/done")
  {
    WriteFile(m_strFile, "text\n");
    ::chmod(m_strFile.c_str(), 0644);
    Configure(VRO::CMIMEAppConfig::APP_EDITOR, TextFilter(), RecorderApp(L"--edit %1"), true);
    s_aCallbackPaths.clear();
  }
  ~RunEditorTest() override { VRM::CConnectionProxyBase::SetEditorCallback(nullptr, nullptr); }

  void Edit(VRM::TEditorType nType, bool bEditable)
  {
    m_tProxy.RunEditor(m_tPerspective.Handle(), wxString::FromUTF8(m_strFile), L"Notes", TextType(),
                       bEditable, nType, static_cast<VWX::EImageId>(0), VRW::TObjectRef<VRW::CWorkspace>(),
                       VCM::CFilePath(), nullptr);
  }

  // The editor is not waited for; the test waits for it to end before its
  // directory goes.
  void WaitForRecorder()
  {
    for (int i = 0; i < 1000 && !Exists(m_strDone); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(Exists(m_strDone));
  }

  TEST::CFakePerspective m_tPerspective;
  std::string m_strFile;
  std::string m_strDone;
};

TEST_F(RunEditorTest, TheHostsCallbackTakesTheFileFirst)
{
  VRM::CConnectionProxyBase::SetEditorCallback(RecordingEditorCallback, &s_aCallbackPaths);
  Edit(VRM::EDITOR_DEFAULT, false);
  EXPECT_EQ(s_aCallbackPaths, std::vector<std::string>{m_strFile});
  EXPECT_TRUE(m_tPerspective.m_aEditorCalls.empty());
  EXPECT_FALSE(RecorderRan());
  // The host's editor does not change the file.
  EXPECT_EQ(Mode(m_strFile), 0644u);
}

TEST_F(RunEditorTest, WhileTheFrameIsModalTheCallbackIsBypassed)
{
  VRM::CConnectionProxyBase::SetEditorCallback(RecordingEditorCallback, &s_aCallbackPaths);
  m_tFrame.SetModalState(true);
  Edit(VRM::EDITOR_KOLVEX, true);
  EXPECT_TRUE(s_aCallbackPaths.empty());
  EXPECT_EQ(m_tPerspective.m_aEditorCalls.size(), 1u);
}

TEST_F(RunEditorTest, ChoiceZeroOpensTheBuiltInEditorDespiteTheDefault)
{
  Edit(VRM::EDITOR_KOLVEX, false);
  ASSERT_EQ(m_tPerspective.m_aEditorCalls.size(), 1u);
  const TEST::CFakePerspective::TEditorCall& call = m_tPerspective.m_aEditorCalls[0];
  EXPECT_EQ(call.pProxy, &m_tProxy);
  EXPECT_EQ(call.strTitle, L"Notes");
  EXPECT_EQ(call.strPath, wxString::FromUTF8(m_strFile));
  EXPECT_FALSE(call.bEditable);
  EXPECT_FALSE(RecorderRan());
  // The built-in editor keeps the file's mode.
  EXPECT_EQ(Mode(m_strFile), 0644u);
}

TEST_F(RunEditorTest, WithoutAPerspectiveTheBuiltInToolsOpenNothing)
{
  m_tProxy.RunEditor(VWX::CPerspectivePtr(), wxString::FromUTF8(m_strFile), L"Notes", TextType(), true,
                     VRM::EDITOR_KOLVEX, static_cast<VWX::EImageId>(0), VRW::TObjectRef<VRW::CWorkspace>(),
                     VCM::CFilePath(), nullptr);
  m_tProxy.RunKolvexDiff(nullptr, VWX::CPerspectivePtr(), VWX::CDiffHeaders(), nullptr, L"", nullptr, L"",
                         TextType(), TextType(), nullptr);
  EXPECT_FALSE(RecorderRan());
  EXPECT_EQ(Mode(m_strFile), 0644u);
}

TEST_F(RunEditorTest, ChoiceOneStartsTheDefaultEditorWithoutWaiting)
{
  m_tEnv.Set("RECORDER_SLEEP_MS", "1500");
  m_tEnv.Set("RECORDER_DONE", m_strDone);
  Edit(VRM::EDITOR_DEFAULT, true);
  // Back before the program has ended.
  EXPECT_FALSE(Exists(m_strDone));
  WaitForRecorder();
  EXPECT_EQ(Recorded(), (std::vector<std::string>{KVX_RECORDER_PATH, "--edit", m_strFile}));
  EXPECT_TRUE(m_tPerspective.m_aEditorCalls.empty());
  EXPECT_EQ(Mode(m_strFile), 0644u);
}

TEST_F(RunEditorTest, ANonEditableFileIsReadOnlyForAnExternalEditor)
{
  m_tEnv.Set("RECORDER_DONE", m_strDone);
  Edit(VRM::EDITOR_DEFAULT, false);
  EXPECT_EQ(Mode(m_strFile), 0444u);
  WaitForRecorder();
}

TEST_F(RunEditorTest, AnEmptyDefaultRunsNothingAndKeepsTheFile)
{
  VRO::TMIMEAppFilter other = TextFilter();
  other.strSubType = L"x-other";
  VDB::TMIMERecord type = TextType();
  type.Type = L"text/x-other";
  VRO::CMIMEAppConfig().AddMIMEFilter(other);
  m_tProxy.RunEditor(m_tPerspective.Handle(), wxString::FromUTF8(m_strFile), L"Notes", type, false,
                     VRM::EDITOR_DEFAULT, static_cast<VWX::EImageId>(0), VRW::TObjectRef<VRW::CWorkspace>(),
                     VCM::CFilePath(), nullptr);
  EXPECT_FALSE(RecorderRan());
  EXPECT_TRUE(m_tPerspective.m_aEditorCalls.empty());
  EXPECT_EQ(Mode(m_strFile), 0644u);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
