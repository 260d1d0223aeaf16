// The workspace selector of the main window's top row: the workspaces of
// the open workspace perspectives, the position kept across refreshes, and
// the open button and the choice handing the frame the workspace to open.

#include "GuiHarness.h"
#include "VDBMappingRecord.h"
#include "VRWWorkspace.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPspTBWorkspacesCtrl.h"
#include "VWXWsPsp.h"

#include <wx/bmpbuttn.h>
#include <wx/bmpcbox.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MainFrame;
using TEST::RunInFullClient;

// A workspace of that friendly name and its root folder node.
struct CWorkspace
{
  // Members are initialised in declaration order, so pWorkspace must stay before tFactory, which
  // wraps it, and tFactory before tFolder, which takes its address. Since tFolder points at its
  // sibling, an instance should stay where it was built.
  explicit CWorkspace(const wchar_t* pszName)
    : pWorkspace(new VRW::CWorkspace), tFactory(nullptr, VRW::CWorkspacePtr(pWorkspace)),
      tFolder(&tFactory, VCM::CString(L"ws"))
  {
    VDB::TMappingRecord tRecord;
    tRecord.FriendlyName = pszName;
    pWorkspace->SetFromRecord(tRecord);
  }
  // Points at a member rather than a node of its own, so the CWorkspace has to outlive the
  // perspectives built on it. The tests declare the workspaces first for that reason.
  CMappingFolderNodePtr Node() { return CMappingFolderNodePtr(&tFolder); }
  VRW::CWorkspace* pWorkspace;
  CMappingNodeFactory tFactory;
  CMappingFolderNode tFolder;
};

// A workspace perspective without windows of its own.
class CTestWsPsp : public CWsPsp
{
public:
  // Constructing one is enough for the next RefreshWorkspaces to list its workspace, and
  // destroying it is enough to drop the entry; the tests make no registering call.
  explicit CTestWsPsp(CWorkspace& tWorkspace) : CWsPsp(tWorkspace.Node(), VCM::CString(L"ws")) {}
  wxWindow* GetWxWnd() override { return nullptr; }
  CReposNodePtr GetReposNode() const override { return CReposNodePtr(); }
};

// Asks the frame anew on each call and dereferences the result unchecked, so it belongs inside
// RunInFullClient, where the frame exists.
CPspTBWorkspacesCtrl& Selector()
{
  return *MainFrame().GetWorkspacesCtrl();
}

// A missing combo gives the same empty result as a combo without entries. A test that needs to
// tell them apart checks GetCombo() as well.
std::vector<std::string> Entries()
{
  std::vector<std::string> aEntries;
  wxBitmapComboBox* pCombo = Selector().GetCombo();
  for (unsigned int i = 0; pCombo != nullptr && i < pCombo->GetCount(); ++i)
    aEntries.push_back(pCombo->GetString(i).utf8_string());
  return aEntries;
}

// Puts to the panel the question the toolkit asks for the button with that ID and reads the answer
// left in the event. No idle pass is needed, and the button's own state is not consulted.
bool OpenEnabled()
{
  wxUpdateUIEvent tQuery(CPspTBWorkspacesCtrl::ID_OPEN);
  tQuery.SetEventObject(&Selector());
  Selector().ProcessWindowEvent(tQuery);
  return tQuery.GetEnabled();
}

// Calls operator-> by name to get the raw pointer, which may be null, so that it can be compared
// with the address of a tFolder.
CMappingFolderNode* Pending()
{
  return MainFrame().GetPendingWorkspace().operator->();
}

TEST(WorkspaceSelectorGuiTest, BeforeTheFirstRefreshThePanelIsEmpty)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    EXPECT_EQ(Selector().GetSize(), wxSize(231, 25));
    EXPECT_TRUE(Selector().GetChildren().IsEmpty());
    EXPECT_EQ(Selector().GetCombo(), nullptr);
    EXPECT_EQ(Selector().GetWorkspace().operator->(), nullptr);
    EXPECT_FALSE(Selector().EnableNavigateBtn());
  });
}

TEST(WorkspaceSelectorGuiTest, TheFirstRefreshListsTheOpenWorkspacesAndSelectsTheFirst)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CWorkspace tOne(L"one"), tTwo(L"two");
    CTestWsPsp tPspOne(tOne), tPspTwo(tTwo);
    Selector().RefreshWorkspaces();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(Selector().GetCombo()->GetSelection(), 0);
    EXPECT_EQ(Selector().GetWorkspace().operator->(), &tOne.tFolder);
    EXPECT_EQ(Pending(), nullptr) << "a refresh opens nothing";
    // The button comes with the first refresh, as the combo does: before it the panel has no
    // children.
    ASSERT_NE(wxWindow::FindWindowById(CPspTBWorkspacesCtrl::ID_OPEN, &Selector()), nullptr);
    EXPECT_TRUE(Selector().GetCombo()->HasFlag(wxCB_READONLY));
  });
}

TEST(WorkspaceSelectorGuiTest, WithoutWorkspacesTheListIsEmptyAndOpenIsOff)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    Selector().RefreshWorkspaces();
    // Needed before the next check, because Entries() is empty for a null combo too.
    ASSERT_NE(Selector().GetCombo(), nullptr);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(Selector().GetCombo()->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(OpenEnabled());
  });
}

// The position is kept, not the workspace it held.
TEST(WorkspaceSelectorGuiTest, ARefreshKeepsThePositionWhileTheListHasIt)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CWorkspace tOne(L"one"), tTwo(L"two"), tThree(L"three"), tFour(L"four");
    std::unique_ptr<CTestWsPsp> pOne(new CTestWsPsp(tOne)), pTwo(new CTestWsPsp(tTwo));
    std::unique_ptr<CTestWsPsp> pThree(new CTestWsPsp(tThree)), pFour;
    Selector().RefreshWorkspaces();
    // Position 2 is "three", the entry removed next. With two entries left the position is out of
    // range, and the selection becomes none rather than moving to 1.
    Selector().GetCombo()->SetSelection(2);
    pThree.reset();
    Selector().RefreshWorkspaces();
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_EQ(Selector().GetCombo()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Selector().GetWorkspace().operator->(), nullptr);
    // Starts from a combo that has no selection. Only the refresh that creates the combo selects
    // the first entry.
    Selector().RefreshWorkspaces();
    EXPECT_EQ(Selector().GetCombo()->GetSelection(), wxNOT_FOUND) << "no selection stays none";

    Selector().GetCombo()->SetSelection(1);
    pThree.reset(new CTestWsPsp(tThree));
    Selector().RefreshWorkspaces();
    // Position 2 is "three" again. Removing "one" and appending "four" turns one, two, three into
    // two, three, four, so the same position now holds "four".
    Selector().GetCombo()->SetSelection(2);
    pOne.reset();
    pFour.reset(new CTestWsPsp(tFour));
    Selector().RefreshWorkspaces();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"two", "three", "four"}));
    EXPECT_EQ(Selector().GetCombo()->GetSelection(), 2);
    EXPECT_EQ(Selector().GetWorkspace().operator->(), &tFour.tFolder) << "another workspace at the same position";
  });
}

TEST(WorkspaceSelectorGuiTest, OneWorkspaceInTwoPerspectivesIsListedTwice)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // "other" takes position 0, which the first refresh selects by itself. Finding "shared" at 1
    // therefore shows that SetWorkspace moved the selection, and that it took the first of the two
    // matches, not the one at 2.
    CWorkspace tOther(L"other"), tShared(L"shared");
    CTestWsPsp tFirst(tOther), tSecond(tShared), tThird(tShared);
    Selector().RefreshWorkspaces();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"other", "shared", "shared"}));
    Selector().SetWorkspace(tShared.Node());
    EXPECT_EQ(Selector().GetCombo()->GetSelection(), 1);
    // Has a node but no perspective, so it has no entry to select.
    CWorkspace tUnlisted(L"unlisted");
    Selector().SetWorkspace(tUnlisted.Node());
    EXPECT_EQ(Selector().GetCombo()->GetSelection(), 1) << "a workspace not listed changes nothing";
  });
}

TEST(WorkspaceSelectorGuiTest, OpenIsOffForTheActiveWorkspaceAndOpensAnother)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CWorkspace tOne(L"one"), tTwo(L"two");
    CTestWsPsp tPspOne(tOne), tPspTwo(tTwo);
    Selector().RefreshWorkspaces();
    MainFrame().SelectPerspective(CPerspectivePtr(&tPspOne), false);
    EXPECT_FALSE(OpenEnabled()) << "its perspective is already shown";
    // SetSelection sends no wxEVT_COMBOBOX, so this only moves the selection to "two" and asks the
    // frame for nothing. The request checked below comes from the click alone.
    Selector().GetCombo()->SetSelection(1);
    EXPECT_TRUE(OpenEnabled());
    wxCommandEvent tClick(wxEVT_BUTTON, CPspTBWorkspacesCtrl::ID_OPEN);
    wxWindow::FindWindowById(CPspTBWorkspacesCtrl::ID_OPEN, &Selector())->GetEventHandler()->ProcessEvent(tClick);
    EXPECT_EQ(Pending(), &tTwo.tFolder);

    // The frame is given a null node between the two halves; the click left tTwo there, and the
    // choice below has to put tOne.
    MainFrame().CreateWorkspacePerspective(CMappingFolderNodePtr());
    wxCommandEvent tChoice(wxEVT_COMBOBOX, Selector().GetCombo()->GetId());
    // The event carries index 0 while the combo itself was last set to 1, so the expected tOne
    // follows the entry named by the event.
    tChoice.SetInt(0);
    tChoice.SetEventObject(Selector().GetCombo());
    Selector().GetCombo()->GetEventHandler()->ProcessEvent(tChoice);
    EXPECT_EQ(Pending(), &tOne.tFolder) << "choosing an entry asks for its perspective";
  });
}

TEST(WorkspaceSelectorGuiTest, OpenIsOffWhileTheFrameCloses)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CWorkspace tOne(L"one");
    CTestWsPsp tPsp(tOne);
    Selector().RefreshWorkspaces();
    // Open has to be on beforehand, or the final check would also pass for some other reason, such
    // as an empty list.
    ASSERT_TRUE(OpenEnabled());
    // Handled directly by the frame's handlers, so the session's end is announced without the
    // system ending anything, and the frame stays usable for the checks.
    wxCloseEvent tEnd(wxEVT_QUERY_END_SESSION);
    MainFrame().GetEventHandler()->ProcessEvent(tEnd);
    ASSERT_TRUE(MainFrame().IsSessionEnding());
    EXPECT_FALSE(OpenEnabled());
  });
}

// Destroyed, the frame is closing until the toolkit deletes it at the next
// idle pass.
TEST(WorkspaceSelectorGuiTest, OpenIsOffOnceTheFrameIsDestroyed)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CWorkspace tOne(L"one");
    CTestWsPsp tPsp(tOne);
    Selector().RefreshWorkspaces();
    ASSERT_FALSE(MainFrame().IsSessionEnding());
    ASSERT_TRUE(OpenEnabled());
    ASSERT_TRUE(MainFrame().Destroy());
    // No idle pass may come between Destroy() and these checks: it would delete the frame, and
    // Selector() reaches the panel through it.
    EXPECT_TRUE(MainFrame().IsSessionEnding());
    EXPECT_FALSE(OpenEnabled());
  });
}

} // namespace
} // namespace KOLVEX
