// The workspace root's update to latest against the local server: B
// submits, A's root sees it is out of date and updates, on a task of its
// own or at once; what the user is shown and what the workspace keeps.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TDBThrowExcept.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VRMIConnectionProxyBase.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXFrame.h"
#include "VRWChangeEnum.h"
#include "VROChange.h"
#include "VWXMultiProgressDlg.h"
#include "VWXWindowTaskWorker.h"
#include "VWXDlgConfig.h"
#include "VWXMsgBoxBase.h"
#include "VWXNode.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CMappingFolderNode;

// B changes a.txt to revision 6.
void BSubmitsA(TTwoUsers& t, const std::string& strBytes = "B's revision 6\n")
{
  ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
  WriteFile(t.strFolderB + "/a.txt", strBytes);
  ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes a.txt"), 0u);
}

// A has a.txt checked out and edited when B submits it; automatic
// merging is off, so A's next update leaves a conflict.
void BSubmitsWhatAEdits(TTwoUsers& t)
{
  ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
  WriteFile(t.strFolderA + "/a.txt", "A's own text\n");
  BSubmitsA(t);
  VRO::COptionsConfig().SetAutoMerge(false);
}

// What Refresh Status does: the server asked, the root's status renewed.
void RefreshStatus(TTwoUsers& t)
{
  ASSERT_TRUE(t.wsA.GetObject()->RefreshServerStatus(true));
  t.pRootA->UpdateServerStatus();
}

// Every error line the toolkit's log takes while the object lives.
class CErrorLines : public wxLog
{
public:
  CErrorLines() : m_pOld(wxLog::SetActiveTarget(this)) {}
  ~CErrorLines() override { wxLog::SetActiveTarget(m_pOld); }
  std::vector<std::string> aLines;

protected:
  void DoLogTextAtLevel(wxLogLevel nLevel, const wxString& strText) override
  {
    if (nLevel == wxLOG_Error)
      aLines.push_back(strText.utf8_string());
  }

private:
  wxLog* m_pOld;
};

// What a message box showed of its style: the buttons shown and whether
// its picture is the one of that icon style.
struct TBoxLook
{
  std::vector<std::string> aButtons;
  bool bPictureOfStyle = false;
};

TBoxLook LookOf(wxDialog& dialog, unsigned int nIconStyle)
{
  TBoxLook look;
  for (const char* pszName : {"btnOK", "btnYes", "btnNo", "btnCancel"})
  {
    wxWindow* pButton = wxWindow::FindWindowByName(pszName, &dialog);
    if (pButton != nullptr && pButton->IsShown())
      look.aButtons.push_back(pszName);
  }
  wxStaticBitmap* pImage = wxDynamicCast(wxWindow::FindWindowByName("bmpImage", &dialog), wxStaticBitmap);
  const wxImage tShown = pImage != nullptr ? pImage->GetBitmap().ConvertToImage() : wxImage();
  const wxImage tStyle = MainFrame().GetMessageBoxBitmap(nIconStyle).ConvertToImage();
  look.bPictureOfStyle = tShown.IsOk() && tStyle.IsOk() && tShown.GetSize() == tStyle.GetSize() &&
                         memcmp(tShown.GetData(), tStyle.GetData(), tShown.GetWidth() * tShown.GetHeight() * 3) == 0;
  return look;
}

} // namespace

// The road of an update: out of date after B's submit, up to date with
// B's bytes after the update, through the workspace's own view again.
TEST(WorkspaceUpdateGuiTest, AnUpdateToLatestBringsBsRevisionAndTheWorkspaceKeepsItsOwnView)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    BSubmitsA(t);
    RefreshStatus(t);
    EXPECT_EQ(static_cast<int>(t.pRootA->GetTreeImage(false)), 96);
    EXPECT_EQ(t.pRootA->GetServerStatusText(), VCM::CString(L"No"));

    VRO::COptionsConfig().SetUpdatePreviews(false);
    VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
    CModalDriver tDriver;
    CBarePerspective tPsp;
    ASSERT_TRUE(t.pRootA->DoAsyncUpdate(VWX::CPerspectivePtr(&tPsp), true, false, 0, false));
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "no preview with previews off";
    EXPECT_NE(t.wsA.GetObject()->GetReposViewProxy(), pOwnView) << "the task works through a clone";
    // Held here so that it can be asked afterwards.
    VRW::TObjectInvokeRef<VRM::IConnectionProxyBase> clone(t.wsA.GetObject()->GetConnection());
    ASSERT_TRUE(IdleUntil([&] { return t.wsA.GetObject()->GetReposViewProxy() == pOwnView; }));
    ASSERT_TRUE(clone.IsOk());
    EXPECT_NE(clone.GetObject(), t.wsA.GetObject()->GetConnection());
    EXPECT_FALSE(clone->IsConnected()) << "the clone went offline";

    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), "B's revision 6\n");
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = t.wsA.GetObject()->GetFileEnum(L"", true, 3);
    VRO::CFileEnum::TEntry entry;
    ASSERT_TRUE(files.IsOk() && files->GetFileByName(L"a.txt", entry));
    EXPECT_EQ(entry.nRevision, 6u);
    RefreshStatus(t);
    EXPECT_EQ(static_cast<int>(t.pRootA->GetTreeImage(false)), 5);
    EXPECT_EQ(t.pRootA->GetServerStatusText(), VCM::CString(L"Yes"));
    // The root's own listing shows the file at the head's revision.
    VCM::CArray<VWX::CNodePtr> aChildren;
    ASSERT_TRUE(t.pRootA->DoRefreshEx(aChildren));
    std::string strRevision;
    for (int i = 0; i < aChildren.GetCount(); ++i)
    {
      VWX::CMappingFileNodePtr file(aChildren[i]);
      if (static_cast<VWX::CMappingFileNode*>(file) != nullptr && file->GetFile().strName == VCM::CString(L"a.txt"))
        strRevision = file->GetRevisionColTxt().ToUTF8String();
    }
    EXPECT_EQ(strRevision, "6/6");
  });
}

// Previews on: a cancelled preview starts nothing and begins no progress;
// an update that opens the perspective shows no preview.
TEST(WorkspaceUpdateGuiTest, APreviewCancelledStartsNothingAndOpeningThePerspectiveSkipsIt)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    BSubmitsA(t);
    VRO::COptionsConfig().SetUpdatePreviews(true);
    wxGetApp().GetProgressWindow()->SetMessage(L"-no progress-");
    CBarePerspective tPsp;
    {
      CModalDriver tDriver;
      std::string strTitle;
      tDriver.Answer(wxID_CANCEL, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
      EXPECT_FALSE(t.pRootA->DoAsyncUpdate(VWX::CPerspectivePtr(&tPsp), true, false, 0, false));
      EXPECT_EQ(strTitle, "Update Preview");
      EXPECT_EQ(wxGetApp().GetProgressWindow()->GetMessageLabel()->GetLabel(), "-no progress-");
      EXPECT_NE(ReadFile(t.strFolderA + "/a.txt"), "B's revision 6\n");
    }
    {
      CModalDriver tDriver;
      VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
      ASSERT_TRUE(t.pRootA->DoAsyncUpdate(VWX::CPerspectivePtr(&tPsp), true, true, 0, false));
      EXPECT_TRUE(tDriver.GetEntered().empty());
      ASSERT_TRUE(IdleUntil([&] { return t.wsA.GetObject()->GetReposViewProxy() == pOwnView; }));
      EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), "B's revision 6\n");
    }
  });
}

// The progress names the local root, shortened to 40 characters, in five
// steps.
TEST(WorkspaceUpdateGuiTest, TheProgressTitleNamesTheShortenedLocalRoot)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strLong = wxGetHomeDir().utf8_string() + "/a-rather-long-folder-name/for-the-workspace/WL";
    VRW::TObjectRef<VRW::CWorkspace> ws = AddUpdatedWorkspace(t.a.pView, strLong, L"L");
    ASSERT_TRUE(ws.IsOk());
    const std::string strTitle = CMappingFolderNode::UpdateTitle(*ws.GetObject()).ToUTF8String();
    ASSERT_EQ(strTitle.compare(0, 10, "Updating '"), 0) << strTitle;
    EXPECT_LE(strTitle.size(), std::string("Updating ''").size() + 40);
    EXPECT_NE(strTitle.find("/WL'"), std::string::npos) << strTitle;
    // A root that fits is named whole (the test's home follows TMPDIR, which
    // can make even this one too long).
    if (t.strFolderA.size() <= 40)
    {
      EXPECT_EQ(CMappingFolderNode::UpdateTitle(*t.wsA.GetObject()).ToUTF8String(),
                "Updating '" + t.strFolderA + "'");
    }

    VWX::CMappingFolderNodePtr root = t.a.pFactory->GetMappingNode(ws);
    CMappingFolderNode::TUpdateWorkspaceParams* pParams =
      static_cast<CMappingFolderNode*>(root)->DoUpdateCommon(VWX::CPerspectivePtr(), false, false, 0, true, true);
    ASSERT_NE(pParams, nullptr);
    EXPECT_EQ(wxGetApp().GetProgressWindow()->GetMessageLabel()->GetLabel().utf8_string(), strTitle);
    EXPECT_EQ(wxGetApp().GetProgressWindow()->GetOverallGauge()->GetRange(), 5 * 100) << "five steps of 100 units";
    EXPECT_FALSE(MainFrame().IsLogWindowAllowed());
    delete pParams;
    EXPECT_TRUE(MainFrame().IsLogWindowAllowed());
  });
}

// An update that meets B's change to the file A has checked out and
// edited tells of it once: an information box with OK alone, whose answer
// is kept under its own name, and the first pending changeset is opened.
TEST(WorkspaceUpdateGuiTest, ConflictsShowOneInformationBoxKeptUnderItsName)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    ASSERT_NO_FATAL_FAILURE(BSubmitsWhatAEdits(t));
    CModalDriver tDriver;
    std::string strTitle;
    TBoxLook look;
    bool bTicked = false;
    tDriver.Answer(wxID_OK, [&](wxDialog& dialog) {
      strTitle = dialog.GetTitle().utf8_string();
      look = LookOf(dialog, wxICON_INFORMATION);
      // "Don't show again": the answer goes under the box's name.
      wxCheckBox* pDontShow =
        wxDynamicCast(dialog.FindWindow(VWX::CMessageBoxBase::ID_DONT_SHOW_AGAIN), wxCheckBox);
      if (pDontShow != nullptr)
      {
        CModalDriver::Click(pDontShow, true);
        bTicked = true;
      }
    });
    COpeningPerspective tPsp;
    EXPECT_TRUE(t.pRootA->DoSynchronousUpdate(VWX::CPerspectivePtr(&tPsp), true, false, 0, false));
    ASSERT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_EQ(strTitle, "Update Conflicts");
    EXPECT_EQ(look.aButtons, std::vector<std::string>{"btnOK"});
    EXPECT_TRUE(look.bPictureOfStyle) << "the information icon";
    ASSERT_TRUE(bTicked);
    const VWX::CDlgConfig config(L"MsgUpdateConflicts", 0, 0);
    bool bShow = true;
    config.Read(L"show", &bShow, true);
    EXPECT_FALSE(bShow) << DialogSettingsText();
    ASSERT_EQ(tPsp.aOpened.size(), 1u);
    EXPECT_EQ(tPsp.aOpened[0]->GetType(), VWX::NODE_TYPE_PENDING_CHANGESET);
  });
}

// A quiet update with conflicts tells nothing and leaves the caption; a
// failing update with a task associates none and logs its exception; the
// workspace's own view comes back in both cases.
TEST(WorkspaceUpdateGuiTest, QuietConflictsFailuresAndExceptionsLeaveTheViewAsItWas)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    ASSERT_NO_FATAL_FAILURE(BSubmitsWhatAEdits(t));
    VRO::CReposViewProxy* pOwnView = t.wsA.GetObject()->GetReposViewProxy();
    CBarePerspective tPsp;
    {
      t.pRootA->UpdateTreeText();
      const VCM::CString strCaption = t.pRootA->GetTreeTxt();
      CModalDriver tDriver;
      EXPECT_TRUE(t.pRootA->DoSynchronousUpdate(VWX::CPerspectivePtr(&tPsp), true, false, 0, true));
      EXPECT_TRUE(tDriver.GetEntered().empty()) << "no conflict box for a quiet update";
      EXPECT_EQ(t.pRootA->GetTreeTxt(), strCaption);
      EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), pOwnView);
      VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = t.wsA.GetObject()->GetPendingChanges();
      EXPECT_TRUE(pending.IsOk() && pending->GetFirst()) << "the update left a conflict";
    }
    {
      CErrorLines tErrors;
      TDB::SetThrowExceptOnServerDisconnected(true);
      t.pRootA->DoSynchronousUpdate(VWX::CPerspectivePtr(&tPsp), true, false, 7, false);
      TDB::SetThrowExceptOnServerDisconnected(false);
      EXPECT_EQ(t.wsA.GetObject()->GetAssociatedTask(), 0u);
      EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), pOwnView);
      ASSERT_EQ(tErrors.aLines.size(), 1u);
      EXPECT_NE(tErrors.aLines[0].find("Update ended: "), std::string::npos) << tErrors.aLines[0];
    }
    {
      // An asynchronous update that ends in an exception gives the view
      // back too. Its task logs from its own thread: the line reaches the
      // log target at an idle turn after the task, so it is caught here
      // rather than by the toolkit's own box, which nobody would answer.
      CErrorLines tErrors;
      CModalDriver tDriver;
      TDB::SetThrowExceptOnServerDisconnected(true);
      ASSERT_TRUE(t.pRootA->DoAsyncUpdate(VWX::CPerspectivePtr(&tPsp), true, true, 7, false));
      const bool bRestored = IdleUntil([&] {
        return t.wsA.GetObject()->GetReposViewProxy() == pOwnView && !tErrors.aLines.empty();
      });
      TDB::SetThrowExceptOnServerDisconnected(false);
      EXPECT_TRUE(bRestored);
      EXPECT_EQ(t.wsA.GetObject()->GetAssociatedTask(), 0u);
      EXPECT_TRUE(tDriver.GetEntered().empty());
      ASSERT_EQ(tErrors.aLines.size(), 1u);
      EXPECT_NE(tErrors.aLines[0].find("Update ended: "), std::string::npos) << tErrors.aLines[0];
    }
    {
      // An asynchronous update that fails (the folder B's file is to be
      // written into is a link that leads out of the workspace: the answer
      // is refused whole) takes no task and gives the view back.
      ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"dir/b.txt"));
      WriteFile(t.strFolderB + "/dir/b.txt", "B's dir b\n");
      ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes dir/b.txt"), 0u);
      const std::string strFolder = t.strFolderA + "/dir";
      const std::string strOutside = t.strFolderA + "-outside";
      ASSERT_EQ(std::rename(strFolder.c_str(), strOutside.c_str()), 0);
      ASSERT_EQ(::symlink(strOutside.c_str(), strFolder.c_str()), 0);
      const std::string strBefore = ReadFile(strOutside + "/b.txt");
      CModalDriver tDriver;
      ASSERT_TRUE(t.pRootA->DoAsyncUpdate(VWX::CPerspectivePtr(&tPsp), true, true, 7, false));
      EXPECT_TRUE(IdleUntil([&] { return t.wsA.GetObject()->GetReposViewProxy() == pOwnView; }));
      EXPECT_EQ(t.wsA.GetObject()->GetAssociatedTask(), 0u);
      EXPECT_EQ(ReadFile(strOutside + "/b.txt"), strBefore) << "nothing written outside";
    }
  });
}

} // namespace TEST
} // namespace KOLVEX
