// The file move dialog in the full client over a workspace of the local
// server's demo repository: the proposed destination, the folder tree and
// the OK button that a folder moved into itself disables.

#include "DemoReposFixture.h"
#include "DemoWorkspace.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXFileMoveDlg.h"
#include "VWXMainFrame.h"
#include "VWXStreamFolderTreeCtrl.h"

#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CDemoWorkspace;
using TEST::CModalDriver;
using TEST::TDemoRepos;
using VWX::CFileMoveDlg;

std::string Proposed(CFileMoveDlg& tDlg) { return tDlg.GetValue().utf8_string(); }

bool OkEnabled(CFileMoveDlg& tDlg) { return tDlg.FindWindow(XRCID("btnOK"))->IsEnabled(); }

void Select(CFileMoveDlg& tDlg, const wchar_t* pszPath)
{
  ASSERT_TRUE(tDlg.GetFolderTree()->SetSelection(VCM::CFilePath(pszPath))) << wxString(pszPath).utf8_string();
}

TEST(FileMoveDlgGuiTest, ProposesTheItemsPathWithForbiddenCharactersReplaced)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CDemoWorkspace tWs(t, L"Mine");
    ASSERT_TRUE(tWs.IsOk());
    {
      CFileMoveDlg tDlg(&TEST::MainWindow(), VRW::CWorkspacePtr(tWs.Ref()), L"/", L"a.txt", false);
      EXPECT_EQ(Proposed(tDlg), "/a.txt") << "no '//' where the folder and the name meet";
      EXPECT_EQ(tDlg.GetSize(), wxSize(500, 500));
      EXPECT_FALSE(tDlg.FindWindow(XRCID("btnSelectDir"))->IsShown());
      EXPECT_EQ(tDlg.GetFolderTree()->GetItemText(tDlg.GetFolderTree()->GetRootItem()).utf8_string(), "Mine");
      EXPECT_EQ(tDlg.GetFolderTree()->GetSelectedPath(), VCM::CString()) << "the root holds no path";
      Select(tDlg, L"/dir/sub");
      EXPECT_EQ(Proposed(tDlg), "/dir/sub/a.txt");
    }
    CFileMoveDlg tDlg(&TEST::MainWindow(), VRW::CWorkspacePtr(tWs.Ref()), L"/dir", L"a:b?|c*.txt", false);
    EXPECT_EQ(Proposed(tDlg), "/dir/a_b__c_.txt");
    EXPECT_EQ(tDlg.GetFolderTree()->GetSelectedPath(), VCM::CString(L"dir")) << "a path inside the stream";
  });
}

TEST(FileMoveDlgGuiTest, AFolderCannotBeMovedIntoItselfOrBelow)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CDemoWorkspace tWs(t, L"Mine");
    ASSERT_TRUE(tWs.IsOk());
    // A sibling of "dir", added here.
    ASSERT_EQ(mkdir((tWs.Root() + "/other").c_str(), 0755), 0);
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = tWs.Workspace().GetChangeProxy(nullptr, true);
      VCM::CFilePath other(L"other");
      ASSERT_EQ(proxy->AddFolder(other, VCM::CString(), false), VRW::frSuccess);
      ASSERT_FALSE(proxy->Commit(false));
    }
    CFileMoveDlg tDlg(&TEST::MainWindow(), VRW::CWorkspacePtr(tWs.Ref()), L"/", L"dir", true);
    EXPECT_TRUE(OkEnabled(tDlg));
    std::vector<std::pair<const wchar_t*, bool>> aCases = {
      {L"/dir", false}, {L"/", true}, {L"/dir/sub", false}, {L"/other", true}, {L"/dir", false}};
    for (const auto& tCase : aCases)
    {
      Select(tDlg, tCase.first);
      EXPECT_EQ(OkEnabled(tDlg), tCase.second) << wxString(tCase.first).utf8_string();
    }
  });
}

TEST(FileMoveDlgGuiTest, SeveralItemsKeepOkWhateverFolderIsSelected)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CDemoWorkspace tWs(t, L"Mine");
    ASSERT_TRUE(tWs.IsOk());
    CFileMoveDlg tDlg(&TEST::MainWindow(), VRW::CWorkspacePtr(tWs.Ref()), L"/", L"", true);
    EXPECT_EQ(Proposed(tDlg), "/");
    std::vector<bool> aEnabled;
    for (const wchar_t* pszPath : {L"/dir", L"/dir/sub", L"/"})
    {
      Select(tDlg, pszPath);
      aEnabled.push_back(OkEnabled(tDlg));
    }
    EXPECT_EQ(aEnabled, (std::vector<bool>{true, true, true}));
    Select(tDlg, L"/dir/sub");
    EXPECT_EQ(Proposed(tDlg), "/dir/sub");
  });
}

TEST(FileMoveDlgGuiTest, TheTypedTextIsTheValue)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CDemoWorkspace tWs(t, L"Mine");
    ASSERT_TRUE(tWs.IsOk());
    CFileMoveDlg tDlg(&TEST::MainWindow(), VRW::CWorkspacePtr(tWs.Ref()), L"/dir", L"a.txt", false);
    Select(tDlg, L"/dir/sub");
    EXPECT_EQ(Proposed(tDlg), "/dir/sub/a.txt");
    wxTextCtrl* pText = wxDynamicCast(tDlg.FindWindow(XRCID("edtDirectory")), wxTextCtrl);
    ASSERT_NE(pText, nullptr);
    pText->ChangeValue(L"/elsewhere/new name");
    EXPECT_EQ(Proposed(tDlg), "/elsewhere/new name");
    // Typed text is not checked here: the move reports a path it cannot use.
    pText->ChangeValue(L"no/../good");
    EXPECT_EQ(Proposed(tDlg), "no/../good");
  });
}

TEST(FileMoveDlgGuiTest, OkAndCancelEndTheDialog)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CDemoWorkspace tWs(t, L"Mine");
    CFileMoveDlg tDlg(&TEST::MainWindow(), VRW::CWorkspacePtr(tWs.Ref()), L"/", L"a.txt", false);
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::TypeInFirstText(L"/b.txt"), CModalDriver::Press("btnOK")});
    EXPECT_EQ(tDlg.ShowModal(), wxID_OK);
    EXPECT_EQ(Proposed(tDlg), "/b.txt");
    tDriver.Script({CModalDriver::Press("btnCancel")});
    EXPECT_EQ(tDlg.ShowModal(), wxID_CANCEL);
  });
}

} // namespace
} // namespace KOLVEX
