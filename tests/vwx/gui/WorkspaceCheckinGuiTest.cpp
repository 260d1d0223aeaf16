// The workspace node factory's check-in against the local server, in A's
// workspace of demo_dev (a.txt, dir/a.txt, dir/b.txt, dir/sub/c.txt): a file
// alone, a folder's choice of its checked-out files, and one file of
// several that cannot be checked in.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VRWWorkspace.h"
#include "VWXCheckListCtrl.h"
#include "VWXFileSelectionDlg.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "WorkspaceItemsFixture.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNode;

const unsigned int CHECKED_OUT = 0x1;
const unsigned int BEING_CHANGED = 0x20;

// Checked in: no longer checked out, still part of the local change.
bool IsCheckedIn(VRW::CWorkspace& ws, const wchar_t* pszFolder, const wchar_t* pszName)
{
  return (TTwoUsers::State(ws, pszFolder, pszName) & (CHECKED_OUT | BEING_CHANGED)) == BEING_CHANGED;
}

bool IsCheckedOut(VRW::CWorkspace& ws, const wchar_t* pszFolder, const wchar_t* pszName)
{
  return (TTwoUsers::State(ws, pszFolder, pszName) & CHECKED_OUT) == CHECKED_OUT;
}

// The dialog's rows as it lists them.
CModalDriver::TStep ReadRows(std::string& strTitle, std::vector<std::string>& aRows)
{
  return [&strTitle, &aRows](wxDialog& dialog) {
    strTitle = dialog.GetTitle().utf8_string();
    VWX::CCheckListCtrl* pList = static_cast<VWX::CFileSelectionDlg&>(dialog).GetList();
    for (unsigned int i = 0; i < pList->GetCount(); ++i)
      aRows.push_back(pList->GetString(i).utf8_string());
  };
}

} // namespace

TEST(WorkspaceCheckinGuiTest, AFileThatIsNotCheckedOutIsToldAndAloneGivesFalse)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    CModalDriver tDriver;
    EXPECT_FALSE(t.pFactoryA->FileCheckin(Nodes({pA}), true));
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "a file alone is not offered for choosing";
    EXPECT_TRUE(LogPaneHasRow("Failed to checkin file '" + t.strFolderA + "/a.txt' - the file is not checked out"))
      << ::testing::PrintToString(LogPaneRows());
  });
}

// A folder offers only its checked-out files, its sub-folders' included;
// Cancel changes nothing, an unticked file stays checked out, and a folder
// without any gives an empty list whose OK checks nothing in.
TEST(WorkspaceCheckinGuiTest, AFolderOffersOnlyItsCheckedOutFilesAndChecksInTheTickedOnes)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    CNode* pDir = ListedChild(t.pRootA, L"dir", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_NE(pDir, nullptr);
    CModalDriver tDriver;
    std::string strTitle;
    std::vector<std::string> aRows;
    tDriver.Script({ReadRows(strTitle, aRows), CModalDriver::PressId(wxID_OK)});
    EXPECT_FALSE(t.pFactoryA->FileCheckin(Nodes({pDir}), true)) << "nothing to check in";
    EXPECT_EQ(strTitle, "Checkin Files");
    EXPECT_TRUE(aRows.empty());

    ASSERT_TRUE(Edit(ws, L"dir/a.txt"));
    ASSERT_TRUE(Edit(ws, L"dir/sub/c.txt"));
    // As the check-out command would have renewed them.
    pDir->Refresh(-1, true, false);
    strTitle.clear();
    tDriver.Script({ReadRows(strTitle, aRows), CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_FALSE(t.pFactoryA->FileCheckin(Nodes({pDir}), true));
    EXPECT_EQ(strTitle, "Checkin Files");
    EXPECT_EQ(aRows, (std::vector<std::string>{"dir/a.txt", "dir/sub/c.txt"}));
    EXPECT_TRUE(IsCheckedOut(ws, L"dir", L"a.txt") && IsCheckedOut(ws, L"dir/sub", L"c.txt"));

    tDriver.Script({[](wxDialog& dialog) { static_cast<VWX::CFileSelectionDlg&>(dialog).GetList()->Check(1, false); },
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(t.pFactoryA->FileCheckin(Nodes({pDir}), true));
    EXPECT_TRUE(IsCheckedIn(ws, L"dir", L"a.txt"));
    EXPECT_TRUE(IsCheckedOut(ws, L"dir/sub", L"c.txt")) << "left unticked";
  });
}

// Of three files the second was changed by B meanwhile: the others are
// checked in and committed, one warning names it.
TEST(WorkspaceCheckinGuiTest, AFileInConflictIsToldAndTheOthersAreCheckedIn)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    for (const wchar_t* pszPath : {L"dir/a.txt", L"a.txt", L"dir/sub/c.txt"})
      ASSERT_TRUE(Edit(ws, pszPath));
    WriteFile(t.strFolderA + "/a.txt", "A's own text\n");
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
    WriteFile(t.strFolderB + "/a.txt", "B's text\n");
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes a.txt"), 0u);
    ASSERT_TRUE(UpdateWorkspace(ws));
    VWX::CMappingFileNode* pDirA = t.FileNodeA(L"dir/a.txt");
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    VWX::CMappingFileNode* pC = t.FileNodeA(L"dir/sub/c.txt");
    ASSERT_TRUE(pDirA != nullptr && pA != nullptr && pC != nullptr);

    EXPECT_TRUE(t.pFactoryA->FileCheckin(Nodes({pDirA, pA, pC}), true));
    const std::string strWarning =
      "Failed to checkin file '" + t.strFolderA + "/a.txt' - unable to resolve one or more conflicts";
    EXPECT_TRUE(LogPaneHasRow(strWarning)) << ::testing::PrintToString(LogPaneRows());
    int nWarnings = 0;
    for (const std::string& strRow : LogPaneRows())
      nWarnings += strRow.rfind("Failed to checkin file", 0) == 0 ? 1 : 0;
    EXPECT_EQ(nWarnings, 1);
    EXPECT_TRUE(IsCheckedIn(ws, L"dir", L"a.txt"));
    EXPECT_TRUE(IsCheckedIn(ws, L"dir/sub", L"c.txt"));
    EXPECT_TRUE(IsCheckedOut(ws, L"", L"a.txt"));
  });
}

// The command as the user chooses it, on a file and on a folder through
// their nodes; the row is on while the file is checked out.
TEST(WorkspaceCheckinGuiTest, TheCommandOfAFileAndOfAFolderChecksIn)
{
  // The repository keeps workspace changes (0x80) and tracks issues.
  RunWithTwoUsers({"--repository", "demo:0x82"}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"a.txt"));
    ASSERT_TRUE(Edit(ws, L"dir/b.txt"));
    CNode* pA = ListedChild(t.pRootA, L"a.txt", VWX::NODE_TYPE_MAPPING_FILE);
    CNode* pDir = ListedChild(t.pRootA, L"dir", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_TRUE(pA != nullptr && pDir != nullptr);
    CNode* pDirA = ListedChild(pDir, L"a.txt", VWX::NODE_TYPE_MAPPING_FILE);
    ASSERT_NE(pDirA, nullptr);
    EXPECT_TRUE(pA->OnTreeUpdateUI(20170));
    EXPECT_TRUE(pDir->OnTreeUpdateUI(20170));
    EXPECT_FALSE(pDirA->OnTreeUpdateUI(20170)) << "not checked out";

    EXPECT_TRUE(pA->OnTreeCmd(20170, VWX::CPerspectivePtr()));
    EXPECT_TRUE(IsCheckedIn(ws, L"", L"a.txt"));
    EXPECT_TRUE(IdleUntil([&] { return !pA->OnTreeUpdateUI(20170); })) << "the node is renewed";
    CModalDriver tDriver;
    tDriver.Answer(wxID_OK);
    EXPECT_TRUE(pDir->OnTreeCmd(20170, VWX::CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(IsCheckedIn(ws, L"dir", L"b.txt"));
  });
}

} // namespace TEST
} // namespace KOLVEX
