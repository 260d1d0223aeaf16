// The workspace node factory's synchronisation of chosen items and its
// integration of pending changesets, against the local server: demo_dev's
// a.txt is at revision 5, changesets 2 to 5 each change it.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "ProgressWindowText.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VRMConnectionProxy.h"
#include "VRWChangeEnum.h"
#include "VROFileEnum.h"
#include "VROOptionsConfig.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXConnectionNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXSyncDetailsDlg.h"

#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNodePtr;

// The workspace's revision of a file of the root folder; 0 when unlisted.
unsigned int RevisionOf(VRW::CWorkspace& ws, const wchar_t* pszName)
{
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = ws.GetFileEnum(L"", false, 2);
  VRO::CFileEnum::TEntry entry;
  return files.IsOk() && files->GetFileByName(pszName, entry) ? entry.nRevision : 0;
}

// A factory over A's workspace that counts the renewals it is asked for
// and carries them out.
class CRenewalFactory : public VWX::CMappingNodeFactory
{
public:
  using VWX::CMappingNodeFactory::CMappingNodeFactory;
  using VWX::CMappingNodeFactory::RefreshParentNodes;
  void RefreshParentNodes(const VCM::CArray<CNodePtr>& aNodes) override
  {
    ++nRenewals;
    VWX::CMappingNodeFactory::RefreshParentNodes(aNodes);
  }
  int nRenewals = 0;
};

bool Add(VRW::CWorkspace& ws, const wchar_t* pszPath)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  VCM::CFilePath path(pszPath);
  return proxy.IsOk() && proxy->AddFile(path, true, nullptr, true, L"", L"") == VRW::frSuccess &&
         !proxy->Commit(false);
}

// Both workspaces switched to demo_test, whose root folder is not folder 1.
void MoveBothToDemoTest(TTwoUsers& t)
{
  const unsigned int DEMO_TEST = 3;
  ASSERT_FALSE(t.wsA.GetObject()->RebaseToStream(DEMO_TEST, true, false));
  ASSERT_FALSE(t.wsB.GetObject()->RebaseToStream(DEMO_TEST, true, false));
  ASSERT_NE(t.wsA.GetObject()->GetRootFolderID(), 0u);
  ASSERT_NE(t.wsA.GetObject()->GetRootFolderID(), 1u);
}

} // namespace

// A changeset named by the caller needs no dialog: the file takes that
// changeset's revision and its bytes.
TEST(WorkspaceSyncGuiTest, AGivenChangesetShowsNoDialogAndBringsThatChangesetsRevision)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pFile = t.FileNodeA(L"a.txt");
    ASSERT_NE(pFile, nullptr);
    const std::string strHead = ReadFile(t.strFolderA + "/a.txt");
    MarkProgress();
    CModalDriver tDriver;
    t.pFactoryA->FileSyncDetailed(Nodes({pFile}), true, L"3");
    EXPECT_TRUE(tDriver.GetEntered().empty());
    EXPECT_EQ(ProgressMessage(), "Synchronising to changeset '3'");
    EXPECT_EQ(RevisionOf(*t.wsA.GetObject(), L"a.txt"), 3u);
    EXPECT_NE(ReadFile(t.strFolderA + "/a.txt"), strHead);
  });
}

// A synchronisation to the latest revisions that fails renews no node; one
// to a changeset renews them whether it worked or not.
TEST(WorkspaceSyncGuiTest, AFailedSyncToLatestRenewsNothingAndAFailedDetailedSyncStillRenews)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CRenewalFactory tFactory(t.a.pFactory, VRW::CWorkspacePtr(t.wsA));
    unsigned int nParentID = 0;
    VRO::TFile file;
    ASSERT_TRUE(t.wsA.GetObject()->GetFileDetails(VCM::CFilePath(L"a.txt"), nParentID, file));
    VWX::CMappingFileNodePtr node = tFactory.GetMappingFileNode(file, nParentID, VCM::CFilePath(L"a.txt"), true);
    const VCM::CArray<CNodePtr> aFile = Nodes({static_cast<VWX::CMappingFileNode*>(node)});
    tFactory.FileSyncDetailed(aFile, true, L"3");
    ASSERT_EQ(RevisionOf(*t.wsA.GetObject(), L"a.txt"), 3u);
    tFactory.FileSyncLatest(aFile, true);
    EXPECT_EQ(RevisionOf(*t.wsA.GetObject(), L"a.txt"), 5u);
    EXPECT_EQ(tFactory.nRenewals, 2) << "both done, both renewed";

    tFactory.FileSyncDetailed(aFile, true, L"999");
    EXPECT_EQ(tFactory.nRenewals, 3) << "an unknown changeset";
    tFactory.FileSyncDetailed(aFile, false, L"999");
    EXPECT_EQ(tFactory.nRenewals, 3) << "no renewal asked for";

    t.a.pServer->GetConnection()->GoOffline();
    tFactory.FileSyncLatest(aFile, true);
    EXPECT_EQ(tFactory.nRenewals, 3) << "a failed sync to latest";
    tFactory.FileSyncDetailed(aFile, true, L"3");
    EXPECT_EQ(tFactory.nRenewals, 4) << "a failed sync to a changeset";
    EXPECT_EQ(RevisionOf(*t.wsA.GetObject(), L"a.txt"), 5u);
  });
}

TEST(WorkspaceSyncGuiTest, ACancelledDialogSynchronisesNothingAndBeginsNoProgress)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pFile = t.FileNodeA(L"a.txt");
    ASSERT_NE(pFile, nullptr);
    MarkProgress();
    CModalDriver tDriver;
    std::string strTitle;
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
    t.pFactoryA->FileSyncDetailed(Nodes({pFile}), true, VCM::CString());
    EXPECT_EQ(strTitle, "Synchronise Details");
    EXPECT_EQ(ProgressMessage(), NO_PROGRESS);
    EXPECT_EQ(RevisionOf(*t.wsA.GetObject(), L"a.txt"), 5u);
  });
}

// A date chosen in the dialog names the moment in the progress; the root
// folder, whose node has no folder ID yet, takes the workspace's.
TEST(WorkspaceSyncGuiTest, ADateTargetNamesItsMomentAndTheRootFolderTakesTheWorkspacesID)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    ASSERT_EQ(t.pRootA->GetFolderID(), 0u);
    MarkProgress();
    CModalDriver tDriver;
    tDriver.Script({[](wxDialog& dialog) {
                      wxRadioButton* pDate =
                        wxDynamicCast(dialog.FindWindow(VWX::CSyncDetailsDlg::ID_DATE_TIME), wxRadioButton);
                      ASSERT_NE(pDate, nullptr);
                      EXPECT_EQ(pDate->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
                      pDate->SetValue(true);
                      wxCommandEvent event(wxEVT_RADIOBUTTON, VWX::CSyncDetailsDlg::ID_DATE_TIME);
                      event.SetEventObject(pDate);
                      pDate->GetEventHandler()->ProcessEvent(event);
                      static_cast<VWX::CSyncDetailsDlg&>(dialog).m_pTimeText->ChangeValue(L"23:59:59");
                    },
                    CModalDriver::PressId(wxID_OK)});
    t.pFactoryA->FileSyncDetailed(Nodes({t.pRootA}), true, VCM::CString());
    EXPECT_TRUE(tDriver.AllUsed());
    const wxDateTime today = wxDateTime::Today();
    EXPECT_EQ(ProgressMessage(), wxString::Format("Synchronising to '%04d-%02d-%02d 23:59:59'", today.GetYear(),
                                                  today.GetMonth() + 1, today.GetDay())
                                   .utf8_string());
    EXPECT_EQ(t.pRootA->GetFolderID(), t.wsA.GetObject()->GetRootFolderID());
    EXPECT_EQ(RevisionOf(*t.wsA.GetObject(), L"a.txt"), 5u) << "today's last changeset is the head";
  });
}

// The dialog's own checks keep it open; a changeset the workspace has not
// taken in is refused by name.
TEST(WorkspaceSyncGuiTest, TheDialogRefusesBadTimesAndUnknownChangesets)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    struct TCase
    {
      const wchar_t* pszTime;
      const char* pszMessage;
    };
    const TCase aCases[] = {
      {L"24:00:00", "'24:00:00' is not a valid time format. The hour must be between 0 and 23"},
      {L"12:60:00", "'12:60:00' is not a valid time format. The minutes must be between 0 and 59"},
      {L"12:00:60", "'12:00:60' is not a valid time format. The seconds must be between 0 and 59"},
      {L"1:2:3", "'1:2:3' is not a valid time format. The time must be in the format 00:00:00"},
      {L"12-00-00", "'12-00-00' is not a valid time format. The time must be in the format 00:00:00"},
      {L"ab:cd:ef", "'ab:cd:ef' is not a valid time format. The time must be in the format 00:00:00"},
      {L"12:00-00", "'12:00-00' is not a valid time format. The time must be in the format 00:00:00"},
      {L"1a:00:00", "'1a:00:00' is not a valid time format. The time must be in the format 00:00:00"},
    };
    VWX::CSyncDetailsDlg dialog(nullptr, t.a.pView, t.wsA);
    dialog.m_bToLatest = false;
    dialog.m_bToDateTime = true;
    for (const TCase& tCase : aCases)
    {
      CProbe::Record().aMessageBoxes.clear();
      dialog.m_bToDateTime = true;
      dialog.m_bToLatest = false;
      dialog.TransferDataToWindow();
      dialog.m_pTimeText->ChangeValue(tCase.pszTime);
      EXPECT_FALSE(dialog.OnOk()) << tCase.pszMessage;
      ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
      EXPECT_EQ(CProbe::Record().aMessageBoxes[0], tCase.pszMessage);
    }
    for (const wchar_t* pszTime : {L"00:00:00", L"23:59:59"})
    {
      dialog.m_bToDateTime = true;
      dialog.m_bToLatest = false;
      dialog.TransferDataToWindow();
      dialog.m_pTimeText->ChangeValue(pszTime);
      EXPECT_TRUE(dialog.OnOk());
    }
    CProbe::Record().aMessageBoxes.clear();
    dialog.m_bToDateTime = false;
    dialog.m_bToChangeset = true;
    dialog.TransferDataToWindow();
    dialog.m_pChangesetText->ChangeValue(L"999");
    EXPECT_FALSE(dialog.OnOk());
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], "Couldn't find the submitted changeset '999'");
    dialog.m_pChangesetText->ChangeValue(L"4");
    EXPECT_TRUE(dialog.OnOk());
    EXPECT_EQ(dialog.m_strChangeset, VCM::CString(L"4"));
  });
}

// A pending changeset integrated on the calling thread: the progress is
// named, conflicts bring one message and the first pending changeset.
TEST(WorkspaceSyncGuiTest, AnIntegrationOnTheCallingThreadReportsItsConflictsOnce)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetAutoMerge(false);
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    WriteFile(t.strFolderA + "/a.txt", "A's own text\n");
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
    WriteFile(t.strFolderB + "/a.txt", "B's text\n");
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes a.txt"), 0u);
    ASSERT_TRUE(UpdateWorkspace(*t.wsA.GetObject()));
    VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = t.wsA.GetObject()->GetPendingChanges();
    ASSERT_TRUE(pending.IsOk() && pending->GetFirst());

    MarkProgress();
    CModalDriver tDriver;
    std::string strTitle;
    tDriver.Answer(wxID_OK, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
    COpeningPerspective tPsp;
    t.pFactoryA->IntegratePendingChanges(VWX::CPerspectivePtr(&tPsp), 0, true);
    EXPECT_EQ(ProgressMessage(), "Integrating pending changesets");
    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_EQ(strTitle, "Update Conflicts");
    ASSERT_EQ(tPsp.aOpened.size(), 1u);
    EXPECT_EQ(tPsp.aOpened[0].GetType(), VWX::NODE_TYPE_PENDING_CHANGESET);
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), "A's own text\n") << "the local bytes are kept";
  });
}

// The integration brings the rest of the workspace to the latest revisions
// from the workspace's own root folder, whatever its ID: on demo_test the
// root is not folder 1, and B's new file arrives.
TEST(WorkspaceSyncGuiTest, AnIntegrationSynchronisesFromTheWorkspacesOwnRootFolder)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    ASSERT_NO_FATAL_FAILURE(MoveBothToDemoTest(t));
    VRO::COptionsConfig().SetAutoMerge(false);
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"t.txt"));
    WriteFile(t.strFolderA + "/t.txt", "A's own text\n");
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"t.txt"));
    WriteFile(t.strFolderB + "/t.txt", "B's text\n");
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes t.txt"), 0u);
    ASSERT_TRUE(UpdateWorkspace(*t.wsA.GetObject()));
    WriteFile(t.strFolderB + "/u.txt", "B's new file\n");
    ASSERT_TRUE(Add(*t.wsB.GetObject(), L"u.txt"));
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B adds u.txt"), 0u);

    CModalDriver tDriver;
    tDriver.Answer(wxID_OK);
    COpeningPerspective tPsp;
    t.pFactoryA->IntegratePendingChanges(VWX::CPerspectivePtr(&tPsp), 0, true);
    EXPECT_EQ(tDriver.GetEntered().size(), 1u) << "the conflict is told";
    EXPECT_EQ(ReadFile(t.strFolderA + "/u.txt"), "B's new file\n");
    EXPECT_EQ(ReadFile(t.strFolderA + "/t.txt"), "A's own text\n");
  });
}

// The root's node, still without a folder ID, synchronises the workspace's
// own root folder and takes its ID, which on demo_test is not 1.
TEST(WorkspaceSyncGuiTest, ARootNodeWithoutAnIDSynchronisesTheWorkspacesOwnRoot)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    ASSERT_NO_FATAL_FAILURE(MoveBothToDemoTest(t));
    const uint32_t nRootID = t.wsA.GetObject()->GetRootFolderID();
    ASSERT_EQ(t.pRootA->GetFolderID(), 0u);
    WriteFile(t.strFolderB + "/u.txt", "B's new file\n");
    ASSERT_TRUE(Add(*t.wsB.GetObject(), L"u.txt"));
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B adds u.txt"), 0u);

    t.pFactoryA->FileSyncLatest(Nodes({t.pRootA}), true);
    EXPECT_EQ(t.pRootA->GetFolderID(), nRootID);
    EXPECT_EQ(ReadFile(t.strFolderA + "/u.txt"), "B's new file\n");
  });
}

} // namespace TEST
} // namespace KOLVEX
