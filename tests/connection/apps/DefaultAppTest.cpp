// The desktop's default application, found through a MIME database made
// for the test: a type with a glob for ".kvxt" and a desktop entry that
// runs the recorder.

#include "DesktopDefaultApp.h"
#include "LaunchFixture.h"
#include "VWXPerspectivePtr.h"

#include <wx/mimetype.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace KOLVEX {
namespace TEST {
namespace {

class CMimeFixture : public CLaunchFixture
{
protected:
  // Every variable goes through m_tEnv, including those the installing helper asks for in its
  // callback, so the earlier values come back when the fixture ends.
  CMimeFixture()
  {
    m_tEnv.Set("HOME", m_tHome.GetPath());
    m_tEnv.Set("RECORDER_DONE", m_tDir.GetPath() + "/done");
    InstallRecorderAsDefaultApp(m_tDir.GetPath() + "/desktop", "kvxt", KVX_RECORDER_PATH,
                                [this](const std::string& strName, const std::string& strValue) {
                                  m_tEnv.Set(strName, strValue);
                                });
  }

  // Waits until the recorder's done file exists, for about ten seconds at most: 1000 looks, 10 ms
  // apart. The final stat() gives the answer, so a file that appears during the last sleep still
  // counts.
  bool WaitForRecorder()
  {
    struct stat tInfo;
    const std::string strDone = m_tDir.GetPath() + "/done";
    for (int i = 0; i < 1000 && ::stat(strDone.c_str(), &tInfo) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ::stat(strDone.c_str(), &tInfo) == 0;
  }
};

TEST_F(CMimeFixture, AKnownExtensionOpensWithTheDesktopsApplication)
{
  // Blanks and quotes in the path stay inside its one argument.
  const std::string strFile = m_tDir.GetPath() + "/my \"file\".kvxt";
  WriteFile(strFile, "x");
  m_tProxy.RunDefaultApp(wxString::FromUTF8(strFile));
  // RunDefaultApp() may return before the program has ended, so the record is read after the wait.
  // The assertion stops the test if there is no run to read.
  ASSERT_TRUE(WaitForRecorder());
  EXPECT_EQ(Recorded(), (std::vector<std::string>{KVX_RECORDER_PATH, "--open", strFile}));
  EXPECT_TRUE(m_tApp.GetMessageBoxes().empty());
}

TEST_F(CMimeFixture, AnUnknownExtensionIsToldAndRunsNothing)
{
  // The file is not created: the extension alone has to lead to the message.
  m_tProxy.RunDefaultApp(wxString::FromUTF8(m_tDir.GetPath() + "/file.unknownext"));
  const std::vector<TEST::CFakeClientSide::TMessageBox> aBoxes = m_tApp.GetMessageBoxes();
  ASSERT_EQ(aBoxes.size(), 1u);
  EXPECT_EQ(aBoxes[0].strMessage, L"There is no default way to open this kind of file");
  EXPECT_EQ(aBoxes[0].nStyle, wxOK | wxICON_INFORMATION);
  EXPECT_TRUE(aBoxes[0].strCaption.empty());
  EXPECT_FALSE(RecorderRan());
}

TEST_F(CMimeFixture, TheDefaultEditorChoiceCanBeTheDesktopsApplication)
{
  VRO::TMIMEApp desktop;
  desktop.strName = L"Desktop";
  // DEFAULT_APP_PATH is a marker in place of a program path. The configured editor then leads to
  // the desktop's application, which is why the recorder gets --open as in the first test.
  desktop.strPath = VRO::TMIMEApp::DEFAULT_APP_PATH;
  VRO::TMIMEAppFilter filter;
  filter.strExtension = L"*.kvxt";
  Configure(VRO::CMIMEAppConfig::APP_EDITOR, filter, desktop, true);
  const std::string strFile = m_tDir.GetPath() + "/file.kvxt";
  WriteFile(strFile, "x");
  ::chmod(strFile.c_str(), 0644);
  VDB::TMIMERecord type;
  // EDITOR_DEFAULT takes the editor configured above, without a choice by the user.
  m_tProxy.RunEditor(VWX::CPerspectivePtr(), wxString::FromUTF8(strFile), L"File", type, false, VRM::EDITOR_DEFAULT,
                     static_cast<VWX::EImageId>(0), VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
  ASSERT_TRUE(WaitForRecorder());
  EXPECT_EQ(Recorded(), (std::vector<std::string>{KVX_RECORDER_PATH, "--open", strFile}));
  struct stat tInfo;
  ASSERT_EQ(::stat(strFile.c_str(), &tInfo), 0);
  // The mask drops the file type bits. The file was set to 0644 before the call and must be 0444
  // after it, so running the editor this way took the owner's write permission away.
  EXPECT_EQ(tInfo.st_mode & 0777, 0444u);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
