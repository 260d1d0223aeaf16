// The desktop's default application, found through a MIME database made
// for the test: a type with a glob for ".kvxt" and a desktop entry that
// runs the recorder.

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
  CMimeFixture()
  {
    const std::string strRoot = m_tDir.GetPath() + "/desktop";
    const std::string strData = strRoot + "/data";
    for (const std::string& strDir : {strRoot, strData, strData + "/mime", strData + "/applications",
                                      strRoot + "/config"})
      ::mkdir(strDir.c_str(), 0700);
    WriteFile(strData + "/mime/globs", "application/x-kolvex-test:*.kvxt\n");
    WriteFile(strData + "/mime/globs2", "50:application/x-kolvex-test:*.kvxt\n");
    WriteFile(strData + "/applications/kvx-recorder.desktop",
              "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + std::string(KVX_RECORDER_PATH) +
                " --open %f\nMimeType=application/x-kolvex-test;\n");
    WriteFile(strData + "/applications/defaults.list",
              "[Default Applications]\napplication/x-kolvex-test=kvx-recorder.desktop\n");
    WriteFile(strRoot + "/config/mimeapps.list",
              "[Default Applications]\napplication/x-kolvex-test=kvx-recorder.desktop\n");
    m_tEnv.Set("HOME", m_tHome.GetPath());
    m_tEnv.Set("XDG_DATA_HOME", strData);
    m_tEnv.Set("XDG_CONFIG_HOME", strRoot + "/config");
    m_tEnv.Set("XDG_DATA_DIRS", strData);
    m_tEnv.Set("RECORDER_DONE", m_tDir.GetPath() + "/done");
    // The database is read once per process: read it again from here. The
    // toolkit takes extension globs from the system's database only, so the
    // glob is also handed to it; it reads the desktop entry from the
    // fixture's directories, for types it knows when it reads them.
    wxTheMimeTypesManager->ClearData();
    wxFileTypeInfo info("application/x-kolvex-test");
    info.AddExtension("kvxt");
    delete wxTheMimeTypesManager->Associate(info);
    wxTheMimeTypesManager->Initialize(wxMAILCAP_ALL);
  }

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
  ASSERT_TRUE(WaitForRecorder());
  EXPECT_EQ(Recorded(), (std::vector<std::string>{KVX_RECORDER_PATH, "--open", strFile}));
  EXPECT_TRUE(m_tApp.GetMessageBoxes().empty());
}

TEST_F(CMimeFixture, AnUnknownExtensionIsToldAndRunsNothing)
{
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
  desktop.strPath = VRO::TMIMEApp::DEFAULT_APP_PATH;
  VRO::TMIMEAppFilter filter;
  filter.strExtension = L"*.kvxt";
  Configure(VRO::CMIMEAppConfig::APP_EDITOR, filter, desktop, true);
  const std::string strFile = m_tDir.GetPath() + "/file.kvxt";
  WriteFile(strFile, "x");
  ::chmod(strFile.c_str(), 0644);
  VDB::TMIMERecord type;
  m_tProxy.RunEditor(VWX::CPerspectivePtr(), wxString::FromUTF8(strFile), L"File", type, false, VRM::EDITOR_DEFAULT,
                     static_cast<VWX::EImageId>(0), VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
  ASSERT_TRUE(WaitForRecorder());
  EXPECT_EQ(Recorded(), (std::vector<std::string>{KVX_RECORDER_PATH, "--open", strFile}));
  struct stat tInfo;
  ASSERT_EQ(::stat(strFile.c_str(), &tInfo), 0);
  EXPECT_EQ(tInfo.st_mode & 0777, 0444u);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
