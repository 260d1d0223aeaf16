// The workspace node factory's locks, submit and conflict message against
// the local server, with users A and B each in a workspace of demo_dev.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VROOptionsConfig.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPendingChangesetNode.h"
#include "VWXWSChangesetDlgNode.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNodePtr;

// The two lock bits are masked out of the state of a file before they are compared, so other bits
// in the same state cannot upset a check.
const unsigned int LOCKED_BY_OTHER = 0x2;
const unsigned int LOCKED_BY_ME = 0x40;

// Matches a whole row, not a part of one: a row with more text before or after does not count, and
// a false answer only rules out this exact text.
bool HasRow(const char* pszText)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return std::find(aRows.begin(), aRows.end(), pszText) != aRows.end();
}

} // namespace

// The same file is read through both workspaces after each step. After the lock A's state must
// hold the own bit and B's the other bit; after the unlock each of the two must read 0.
TEST(WorkspaceLocksGuiTest, ALockShowsAsOwnForAAndAsAnothersForBAndAnUnlockClearsBoth)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pFile = t.FileNodeA(L"a.txt");
    ASSERT_NE(pFile, nullptr);
    t.pFactoryA->FileLock(Nodes({pFile}));
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & LOCKED_BY_ME, LOCKED_BY_ME);
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_OTHER, LOCKED_BY_OTHER);

    // The node found before the lock is passed again, so this step also relies on FileLock leaving
    // that node usable.
    t.pFactoryA->FileUnlock(Nodes({pFile}));
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & LOCKED_BY_ME, 0u);
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_OTHER, 0u);
    EXPECT_FALSE(HasRow("Failed to lock the selected file(s)."));
  });
}

// A refused commit locks nothing and says so; the nodes are renewed all
// the same.
TEST(WorkspaceLocksGuiTest, ARefusedCommitWritesTheErrorRowOfItsOperation)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pFile = t.FileNodeA(L"a.txt");
    ASSERT_NE(pFile, nullptr);
    // Set right before the operation it is meant for, as it holds for the next commit and another
    // one in between would use it up.
    VRW::CChangeProxy::FailNextCommit();
    t.pFactoryA->FileLock(Nodes({pFile}));
    EXPECT_TRUE(HasRow("Failed to lock the selected file(s).")) << ::testing::PrintToString(LogPaneRows());
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_OTHER, 0u);

    // The failure was used up by the lock above, so this lock goes through. The refused unlock
    // below needs a real lock to act on, and the last check finds that lock still seen by B.
    t.pFactoryA->FileLock(Nodes({pFile}));
    VRW::CChangeProxy::FailNextCommit();
    t.pFactoryA->FileUnlock(Nodes({pFile}));
    EXPECT_TRUE(HasRow("Failed to unlock the selected file(s)."));
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_OTHER, LOCKED_BY_OTHER);
  });
}

// Here the lock fails before there is a commit to refuse, so the row must be the one for the
// exception and not the one that the refused commit writes.
TEST(WorkspaceLocksGuiTest, ADatabaseErrorEndsTheLockWithItsOwnRow)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pFile = t.FileNodeA(L"a.txt");
    ASSERT_NE(pFile, nullptr);
    // A folder where the database file was cannot be opened as one.
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    const std::string strDB = ws.GetDBPath().ToUTF8String();
    // Closed before the file is moved away, so that the lock has to open the database by its path
    // again and meets the folder. A handle still open would go on working on the renamed file.
    ws.CloseDB();
    ASSERT_EQ(std::rename(strDB.c_str(), (strDB + ".kept").c_str()), 0);
    ASSERT_EQ(::mkdir(strDB.c_str(), 0700), 0);
    t.pFactoryA->FileLock(Nodes({pFile}));
    ::rmdir(strDB.c_str());
    // Put back before the rows are checked, so that whatever runs later finds the database at its
    // path. The folder has to be removed first, as a file cannot be renamed onto a folder.
    ASSERT_EQ(std::rename((strDB + ".kept").c_str(), strDB.c_str()), 0);
    EXPECT_TRUE(HasRow("Exception handled while updating local lock records"))
      << ::testing::PrintToString(LogPaneRows());
    EXPECT_FALSE(HasRow("Failed to lock the selected file(s)."));
  });
}

// Files of two local changesets: only those of the first selected file's
// changeset go to the submit, in selection order; a window holding the
// submit back stops it.
TEST(WorkspaceLocksGuiTest, ASubmitTakesTheFilesOfTheFirstChangesetInOrderAndStopsWhenAWindowSaysSo)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // Leaves a.txt in one changeset and both files of dir in "second". dir/sub/c.txt is not edited
    // and serves as the selected file without a change.
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/a.txt", L"second"));
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/b.txt", L"second"));
    VWX::CMappingFileNode* pDirA = t.FileNodeA(L"dir/a.txt");
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    VWX::CMappingFileNode* pDirB = t.FileNodeA(L"dir/b.txt");
    VWX::CMappingFileNode* pC = t.FileNodeA(L"dir/sub/c.txt");
    ASSERT_TRUE(pDirA != nullptr && pA != nullptr && pDirB != nullptr && pC != nullptr);

    // One perspective serves all three submits, so its counts run on and the later checks compare
    // totals, not single calls.
    COpeningPerspective tPsp;
    // Traced in selection order: c.txt has no change and is passed over, dir/b.txt comes next and
    // settles on "second", a.txt belongs to the other changeset and drops out, dir/a.txt follows.
    // That leaves two IDs, b before a.
    t.pFactoryA->FileSubmit(VWX::CPerspectivePtr(&tPsp), Nodes({pC, pDirB, pA, pDirA}));
    ASSERT_EQ(tPsp.aOpened.size(), 1u);
    VWX::CWSChangesetDlgNodePtr dialog(tPsp.aOpened[0]);
    VWX::CWSChangesetDlgNode* pDialog = static_cast<VWX::CWSChangesetDlgNode*>(dialog);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->GetAction(), VWX::CHANGESET_DLG_SUBMIT);
    EXPECT_EQ(pDialog->GetChange().pszID, VCM::CString(L"second"));
    ASSERT_EQ(pDialog->GetItemIDs().GetCount(), 2);
    EXPECT_EQ(pDialog->GetItemIDs()[0], pDirB->GetFile().nID);
    EXPECT_EQ(pDialog->GetItemIDs()[1], pDirA->GetFile().nID);

    // The window is asked again, which brings the count from 1 to 2, but its refusal keeps the
    // list of opened nodes at one.
    tPsp.bSubmitGoesOn = false;
    t.pFactoryA->FileSubmit(VWX::CPerspectivePtr(&tPsp), Nodes({pA}));
    EXPECT_EQ(tPsp.nPreSubmits, 2);
    EXPECT_EQ(tPsp.aOpened.size(), 1u) << "nothing opened once a window held the submit back";

    // Allowed again, so that a count still at 2 means the selection was dropped before a window
    // was asked, not that a window refused it.
    tPsp.bSubmitGoesOn = true;
    t.pFactoryA->FileSubmit(VWX::CPerspectivePtr(&tPsp), Nodes({pC}));
    EXPECT_EQ(tPsp.nPreSubmits, 2) << "a selection without a file being changed submits nothing";
  });
}

// The conflict message: once, with the extended text only while automatic
// merging is off, then the first pending changeset opens.
TEST(WorkspaceLocksGuiTest, TheConflictMessageShowsOnceAndOpensTheFirstPendingChangeset)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // The order makes the conflict: A has a.txt open with its own text, B changes and submits the
    // same file, and only then does A update.
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    WriteFile(t.strFolderA + "/a.txt", "A's own text\n");
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
    WriteFile(t.strFolderB + "/a.txt", "B's text\n");
    ASSERT_TRUE(t.wsB.GetObject()->GetReposViewProxy() != nullptr);
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes a.txt"), 0u);
    ASSERT_TRUE(UpdateWorkspace(*t.wsA.GetObject()));

    // Nothing resolves the conflict between the two passes, so the option is the only thing that
    // differs.
    for (const bool bAutoMerge : {false, true})
    {
      VRO::COptionsConfig().SetAutoMerge(bAutoMerge);
      CModalDriver tDriver;
      // The texts are new in each pass, so an extra text left from the first cannot be taken for
      // one shown in the second.
      std::string strTitle;
      std::string strExtra;
      std::string strMessage;
      tDriver.Answer(wxID_OK, [&](wxDialog& dialog) {
        strTitle = dialog.GetTitle().utf8_string();
        if (wxWindow* pMessage = wxWindow::FindWindowByName("stcMessage", &dialog))
        {
          strMessage = pMessage->GetLabel().utf8_string();
          // Line breaks in the label depend on where the text was wrapped; as spaces they let it
          // be compared as one line.
          std::replace(strMessage.begin(), strMessage.end(), '\n', ' ');
        }
        wxWindow* pExtra = wxWindow::FindWindowByName("stcExtra", &dialog);
        // Being shown decides, not being there: a hidden control leaves strExtra empty, as is
        // expected while automatic merging is on.
        if (pExtra != nullptr && pExtra->IsShown())
        {
          strExtra = pExtra->GetLabel().utf8_string();
          std::replace(strExtra.begin(), strExtra.end(), '\n', ' ');
        }
      });
      COpeningPerspective tPsp;
      EXPECT_EQ(t.pFactoryA->LaunchConflictDlg(VWX::CPerspectivePtr(&tPsp)), 0);
      EXPECT_EQ(tDriver.GetEntered().size(), 1u);
      EXPECT_EQ(strTitle, "Update Conflicts");
      EXPECT_EQ(strMessage, "Some of the files you are working on have been changed by another user. You need to "
                            "merge these changes using the Resolve Tool.");
      EXPECT_EQ(strExtra, bAutoMerge ? std::string()
                                     : std::string("You can set Kolvex to try and automatically resolve these "
                                                   "conflicts in the 'Tools | Options | Integration' settings."));
      // An assertion that ends the pass, since the next line reads the first entry.
      ASSERT_EQ(tPsp.aOpened.size(), 1u);
      EXPECT_EQ(tPsp.aOpened[0].GetType(), VWX::NODE_TYPE_PENDING_CHANGESET);
    }
  });
}

} // namespace TEST
} // namespace KOLVEX
