// The workspace node factory's synchronisation of chosen items and its
// integration of pending changesets, against the local server: demo_dev's
// a.txt is at revision 5, changesets 2 to 5 each change it.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "ProgressWindowText.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VROChangeEnum.h"
#include "VROFileEnum.h"
#include "VROOptionsConfig.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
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
    VRW::TObjectInvokeRef<VRO::CChangeEnum> pending = t.wsA.GetObject()->GetPendingChanges();
    VRO::TChange first;
    ASSERT_TRUE(pending.IsOk() && pending->GetFirst(first));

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

} // namespace TEST
} // namespace KOLVEX
