// Check out of workspace files against the local server, with users A and
// B each in a workspace of demo_dev (a.txt, dir/a.txt, dir/b.txt and
// dir/sub/c.txt; a.txt at revision 5, changesets 2 to 5 each change it).
// A file selected many times stands for that many paths: the core checks
// a repeat out once.

#include "GuiHarness.h"
#include "ProgressWindowText.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXDlgConfig.h"
#include "VWXCheckListCtrl.h"
#include "VWXFileSelectionDlg.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

#include <wx/dialog.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNodePtr;

// The demo repository with local changesets: the rows of the commands that
// change workspace files are offered.
const char WITH_WORKSPACE_CHANGES[] = "demo:0x82";

const unsigned int CHECKED_OUT = 0x1;
const unsigned int BEING_CHANGED = 0x20;

const char LOCK_HELP[] =
  "One or more of the files you are trying to check out are locked by another developer. If you wait for the "
  "developer to submit the changes then you will be able to check the files out.\n\nAlternatively a user with the "
  "'File Lock Administrator' policy enabled can delete the lock in the Administration view by going to the stream "
  "and deleting the local changeset, or right-clicking on the file and deleting the lock.";

VCM::CArray<CNodePtr> Repeated(VWX::CNode* pNode, int nCount)
{
  VCM::CArray<CNodePtr> aNodes;
  for (int i = 0; i < nCount; ++i)
    aNodes.Add(CNodePtr(pNode));
  return aNodes;
}

bool IsWritable(const std::string& strPath)
{
  struct stat info;
  return ::stat(strPath.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
}

unsigned int StateA(TTwoUsers& t, const wchar_t* pszFolder, const wchar_t* pszName)
{
  return TTwoUsers::State(*t.wsA.GetObject(), pszFolder, pszName);
}

bool IsCheckedOutA(TTwoUsers& t, const wchar_t* pszFolder, const wchar_t* pszName)
{
  return (StateA(t, pszFolder, pszName) & CHECKED_OUT) != 0;
}

size_t CountRowsStarting(const char* pszStart)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return static_cast<size_t>(std::count_if(aRows.begin(), aRows.end(), [&](const std::string& strRow) {
    return strRow.compare(0, std::strlen(pszStart), pszStart) == 0;
  }));
}

// A remembered answer of a named box, as "Don't show this dialog again"
// leaves it in the settings file.
void RememberAnswer(const wchar_t* pszName, long nAnswer)
{
  const VWX::CDlgConfig config(pszName, 0, 0);
  config.Write(L"show", false);
  config.Write(L"retcode", nAnswer);
}

// A box's message as it was given: the box wraps its lines at spaces,
// while a blank line is the message's own.
std::string Unwrapped(std::string strText)
{
  for (size_t n = 0; n < strText.size(); ++n)
  {
    if (strText[n] != '\n')
      continue;
    if (n + 1 < strText.size() && strText[n + 1] == '\n')
      ++n;
    else
      strText[n] = ' ';
  }
  return strText;
}

// Which buttons of a message box show.
std::vector<std::string> ShownButtons(wxDialog& dialog)
{
  std::vector<std::string> aShown;
  for (const char* pszName : {"btnOK", "btnYes", "btnNo", "btnCancel"})
  {
    wxWindow* pButton = wxWindow::FindWindowByName(pszName, &dialog);
    if (pButton != nullptr && pButton->IsShown())
      aShown.push_back(pszName);
  }
  return aShown;
}

// Brings a.txt of A's workspace back to changeset 3: below its head.
void HoldAtOlderRevision(TTwoUsers& t, VWX::CMappingFileNode* pFile)
{
  t.pFactoryA->FileSyncDetailed(Nodes({pFile}), false, L"3");
  unsigned int nID = 0;
  VRO::TFile file;
  ASSERT_TRUE(t.wsA.GetObject()->GetFileDetails(VCM::CFilePath(L"a.txt"), nID, file));
  ASSERT_EQ(file.nRevision, 3u);
  ASSERT_EQ(file.nHeadRevision, 5u);
}

} // namespace

// A file locked by another user is passed over and explained once, in the
// box of that name; the others are checked out and committed.
TEST(WorkspaceCheckoutGuiTest, ALockedFileIsPassedOverAndExplainedOnceWhileTheOthersAreCheckedOut)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    t.LockAsB(L"dir/b.txt");
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    VWX::CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
    VWX::CMappingFileNode* pC = t.FileNodeA(L"dir/sub/c.txt");
    ASSERT_TRUE(pA != nullptr && pB != nullptr && pC != nullptr);
    const size_t nRowsBefore = LogPaneRows().size();

    CModalDriver tDriver;
    std::string strTitle;
    std::string strMessage;
    std::vector<std::string> aButtons;
    tDriver.Answer(wxID_OK, [&](wxDialog& dialog) {
      strTitle = dialog.GetTitle().utf8_string();
      wxStaticText* pText = wxDynamicCast(wxWindow::FindWindowByName("stcMessage", &dialog), wxStaticText);
      strMessage = pText != nullptr ? Unwrapped(pText->GetLabelText().utf8_string()) : std::string();
      aButtons = ShownButtons(dialog);
    });
    EXPECT_TRUE(t.pFactoryA->FileEdit(Nodes({pA, pB, pC}), true, nullptr));

    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_EQ(strTitle, "Locked Files");
    EXPECT_EQ(strMessage, LOCK_HELP);
    EXPECT_EQ(aButtons, std::vector<std::string>{"btnOK"});
    EXPECT_EQ(LogPaneRows().size(), nRowsBefore) << ::testing::PrintToString(LogPaneRows());
    EXPECT_EQ(StateA(t, L"", L"a.txt") & (CHECKED_OUT | BEING_CHANGED), CHECKED_OUT | BEING_CHANGED);
    EXPECT_EQ(StateA(t, L"dir/sub", L"c.txt") & (CHECKED_OUT | BEING_CHANGED), CHECKED_OUT | BEING_CHANGED);
    EXPECT_TRUE(IsWritable(t.strFolderA + "/a.txt"));
    EXPECT_TRUE(IsWritable(t.strFolderA + "/dir/sub/c.txt"));
    EXPECT_FALSE(IsWritable(t.strFolderA + "/dir/b.txt"));
    EXPECT_FALSE(IsCheckedOutA(t, L"dir", L"b.txt"));

    // The box keeps its answer under its name: once remembered it shows no
    // more.
    RememberAnswer(L"MsgLockHelp", wxID_OK);
    CModalDriver tSecond;
    EXPECT_TRUE(t.pFactoryA->FileEdit(Nodes({pB}), false, nullptr));
    EXPECT_TRUE(tSecond.GetEntered().empty());
    EXPECT_FALSE(IsWritable(t.strFolderA + "/dir/b.txt"));
  });
}

// A file held below its head asks first; No leaves it as it was, Yes (or
// the answer remembered under the box's name) checks it out.
TEST(WorkspaceCheckoutGuiTest, AFileBelowItsHeadAsksBeforeItIsCheckedOut)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    HoldAtOlderRevision(t, pA);
    const std::string strLocal = t.strFolderA + "/a.txt";
    const std::string strQuestion = "File '" + strLocal +
                                    "' has been synchronised to a previous revision.\n\nChecking out this file will "
                                    "mean you can't get back the latest changes without losing any new edits.\n\n"
                                    "Are you sure you want to checkout the file?";

    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    EXPECT_FALSE(t.pFactoryA->FileEdit(Nodes({pA}), true, nullptr));
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], strQuestion);
    EXPECT_EQ(CProbe::Record().aMessageStyles[0], 394);
    EXPECT_FALSE(IsCheckedOutA(t, L"", L"a.txt"));
    EXPECT_FALSE(IsWritable(strLocal));
    EXPECT_EQ(CountRowsStarting("Failed to edit"), 0u) << "declining is no failure to report";

    // The box itself: its caption, and No as the probe lets it show.
    CProbe::Record().nMessageBoxAnswer = -1;
    {
      CModalDriver tDriver;
      std::string strTitle;
      tDriver.Answer(wxID_NO, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
      EXPECT_FALSE(t.pFactoryA->FileEdit(Nodes({pA}), true, nullptr));
      EXPECT_EQ(strTitle, "Synchronize File");
    }
    EXPECT_FALSE(IsCheckedOutA(t, L"", L"a.txt"));

    RememberAnswer(L"MsgSyncFileWarning", wxID_YES);
    CModalDriver tNone;
    EXPECT_TRUE(t.pFactoryA->FileEdit(Nodes({pA}), true, nullptr));
    EXPECT_TRUE(tNone.GetEntered().empty());
    EXPECT_TRUE(IsCheckedOutA(t, L"", L"a.txt"));
    EXPECT_TRUE(IsWritable(strLocal));
  });
}

// The revision question is asked of fewer than 100 paths only.
TEST(WorkspaceCheckoutGuiTest, TheRevisionQuestionStopsAtOneHundredPaths)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    HoldAtOlderRevision(t, pA);
    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    EXPECT_FALSE(t.pFactoryA->FileEdit(Repeated(pA, 99), false, nullptr));
    EXPECT_EQ(CProbe::Record().aMessageBoxes.size(), 1u) << "99 paths: asked, and No stops at once";
    EXPECT_FALSE(IsCheckedOutA(t, L"", L"a.txt"));

    CProbe::Record().aMessageBoxes.clear();
    EXPECT_TRUE(t.pFactoryA->FileEdit(Repeated(pA, 100), false, nullptr));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << "100 paths: nothing asked";
    EXPECT_TRUE(IsCheckedOutA(t, L"", L"a.txt"));
  });
}

// More than ten paths show the progress, and the question in the middle
// of it meets the step of the change records; ten show none.
TEST(WorkspaceCheckoutGuiTest, MoreThanTenPathsShowTheProgress)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    VWX::CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
    ASSERT_TRUE(pA != nullptr && pB != nullptr);
    MarkProgress();
    EXPECT_TRUE(t.pFactoryA->FileEdit(Repeated(pB, 10), false, nullptr));
    EXPECT_EQ(ProgressMessage(), NO_PROGRESS);
    EXPECT_TRUE(IsCheckedOutA(t, L"dir", L"b.txt"));

    HoldAtOlderRevision(t, pA);
    CProbe::Record().nMessageBoxAnswer = -1;
    CModalDriver tDriver;
    std::string strMessage;
    std::string strStep;
    tDriver.Answer(wxID_YES, [&](wxDialog&) {
      strMessage = ProgressMessage();
      strStep = ProgressStep();
    });
    // Each repeat asks again: the first answer is recorded, not committed.
    for (int i = 1; i < 11; ++i)
      tDriver.Answer(wxID_YES);
    EXPECT_TRUE(t.pFactoryA->FileEdit(Repeated(pA, 11), false, nullptr));
    EXPECT_EQ(strMessage, "Editing 11 files");
    EXPECT_EQ(strStep, "Creating change records");
    EXPECT_EQ(ProgressOverallRange(), 2 * 100) << "two steps";
    EXPECT_TRUE(IsCheckedOutA(t, L"", L"a.txt"));
  });
}

// Fewer than 50 selected nodes ask the server for locks first; from 50 on
// the workspace goes by what it last heard, which knows nothing of B's
// locks taken since.
TEST(WorkspaceCheckoutGuiTest, FiftySelectedNodesNoLongerAskTheServerForLocks)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    t.LockAsB(L"a.txt");
    t.LockAsB(L"dir/a.txt");
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    VWX::CMappingFileNode* pDirA = t.FileNodeA(L"dir/a.txt");
    ASSERT_TRUE(pA != nullptr && pDirA != nullptr);
    RememberAnswer(L"MsgLockHelp", wxID_OK);

    EXPECT_TRUE(t.pFactoryA->FileEdit(Repeated(pA, 50), false, nullptr));
    EXPECT_TRUE(IsWritable(t.strFolderA + "/a.txt")) << "50 nodes: the lock was not asked for";

    EXPECT_TRUE(t.pFactoryA->FileEdit(Repeated(pDirA, 49), false, nullptr));
    EXPECT_FALSE(IsWritable(t.strFolderA + "/dir/a.txt")) << "49 nodes: the server told of B's lock";
    EXPECT_FALSE(IsCheckedOutA(t, L"dir", L"a.txt"));
  });
}

// A selected folder offers only its files not yet checked out; Cancel
// changes nothing, an unticked file stays as it was.
TEST(WorkspaceCheckoutGuiTest, AFolderOffersItsFilesNotCheckedOutForChoosing)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/a.txt"));
    VWX::CMappingFolderNode* pDir = t.FolderNodeA(L"dir");
    ASSERT_NE(pDir, nullptr);

    CModalDriver tDriver;
    std::string strTitle;
    std::vector<std::string> aRows;
    tDriver.Script({[&](wxDialog& dialog) {
      strTitle = dialog.GetTitle().utf8_string();
      VWX::CCheckListCtrl* pList = static_cast<VWX::CFileSelectionDlg&>(dialog).GetList();
      for (unsigned int i = 0; i < pList->GetCount(); ++i)
        aRows.push_back(pList->GetString(i).utf8_string());
      dialog.EndModal(wxID_CANCEL);
    }});
    EXPECT_FALSE(t.pFactoryA->FileEdit(Nodes({pDir}), true, nullptr));
    EXPECT_EQ(strTitle, "Checkout Files");
    EXPECT_EQ(aRows, (std::vector<std::string>{"dir/b.txt", "dir/sub/c.txt"}));
    EXPECT_FALSE(IsCheckedOutA(t, L"dir", L"b.txt"));
    EXPECT_FALSE(IsCheckedOutA(t, L"dir/sub", L"c.txt"));

    tDriver.Script({[&](wxDialog& dialog) {
                      static_cast<VWX::CFileSelectionDlg&>(dialog).GetList()->Check(1, false);
                    },
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(t.pFactoryA->FileEdit(Nodes({pDir}), true, nullptr));
    EXPECT_TRUE(IsCheckedOutA(t, L"dir", L"b.txt"));
    EXPECT_TRUE(IsWritable(t.strFolderA + "/dir/b.txt"));
    EXPECT_FALSE(IsCheckedOutA(t, L"dir/sub", L"c.txt"));
    EXPECT_FALSE(IsWritable(t.strFolderA + "/dir/sub/c.txt"));
  });
}

// The Checkout rows: the dispatch checks out the selection with each
// changeset file item in its workspace file's place (none while that is
// not loaded), and a folder's own row offers its files.
TEST(WorkspaceCheckoutGuiTest, TheCheckoutRowsReachTheCheckOutThroughTheDispatchAndTheFolder)
{
  RunWithTwoUsers({"--repository", WITH_WORKSPACE_CHANGES}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    VWX::CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
    VWX::CMappingFolderNode* pDir = t.FolderNodeA(L"dir");
    ASSERT_TRUE(pA != nullptr && pB != nullptr && pDir != nullptr);
    VRO::TChangeItem unloaded;
    unloaded.tFileID = 987654;
    VWX::CCurrentChangesetFileItemNodePtr item = t.pFactoryA->GetCurrentChangesetFileItemNode(unloaded);
    EXPECT_TRUE(pA->OnTreeUpdateUI(20169));
    EXPECT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(
      20169, Nodes({static_cast<VWX::CCurrentChangesetFileItemNode*>(item), pA}), VWX::CPerspectivePtr()));
    EXPECT_TRUE(IsCheckedOutA(t, L"", L"a.txt"));
    EXPECT_TRUE(IsWritable(t.strFolderA + "/a.txt"));

    EXPECT_TRUE(pDir->OnTreeUpdateUI(20169));
    CModalDriver tDriver;
    std::string strTitle;
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
    EXPECT_TRUE(pDir->OnTreeCmd(20169, VWX::CPerspectivePtr()));
    EXPECT_EQ(strTitle, "Checkout Files");
    EXPECT_FALSE(IsCheckedOutA(t, L"dir", L"b.txt"));
  });
}

// A refusal of the core names the file by its local path and its reason,
// and stops the call: the other selected file is not checked out either.
TEST(WorkspaceCheckoutGuiTest, ARefusedFileIsReportedWithItsReasonAndNothingIsCheckedOut)
{
  struct TCase
  {
    VRW::TFileResult nResult;
    const char* pszReason;
  };
  const TCase aCases[] = {
    {VRW::frNotControlled, "the file is not under source control"},
    {VRW::frLocalFileMissing, "the local file does not exist"},
    {VRW::frAlreadyCheckedOut, "the file is already checked out"},
    {VRW::frPendingReview, "the file has a pending review on the server"},
    {VRW::frStaticSharedFolder, "the file is part of a static shared folder"},
    {static_cast<VRW::TFileResult>(99), "an unexpected error occurred"},
  };
  RunWithTwoUsers({}, [&](TTwoUsers& t) {
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    VWX::CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
    ASSERT_TRUE(pA != nullptr && pB != nullptr);
    for (const TCase& tCase : aCases)
    {
      VRW::CChangeProxy::ForceResult(L"EditFile", L"dir/b.txt", tCase.nResult);
      EXPECT_FALSE(t.pFactoryA->FileEdit(Nodes({pA, pB}), true, nullptr)) << tCase.pszReason;
      const std::string strRow = "Failed to edit file '" + t.strFolderA + "/dir/b.txt' - " + tCase.pszReason;
      EXPECT_EQ(CountRowsStarting(strRow.c_str()), 1u) << ::testing::PrintToString(LogPaneRows());
      EXPECT_FALSE(IsCheckedOutA(t, L"", L"a.txt")) << tCase.pszReason;
      EXPECT_FALSE(IsWritable(t.strFolderA + "/a.txt")) << tCase.pszReason;
    }
  });
}

// A path that breaks the workspace's rules, and a controlled folder that a
// link to outside has replaced, are refused before anything is written.
TEST(WorkspaceCheckoutGuiTest, APathLeadingOutOfTheWorkspaceIsRefusedBeforeAnythingIsWritten)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::TFile record;
    record.nID = 4242;
    record.strName = L"x";
    VCM::CFilePath metadata;
    metadata.Add(L".kolvex");
    metadata.Add(L"x");
    VWX::CMappingFileNodePtr hostile = t.pFactoryA->GetMappingFileNode(record, 0, metadata, true);
    EXPECT_FALSE(t.pFactoryA->FileEdit(Nodes({static_cast<VWX::CMappingFileNode*>(hostile)}), false, nullptr));
    EXPECT_EQ(CountRowsStarting("Failed to edit file '.kolvex/x' - an unexpected error occurred"), 1u)
      << ::testing::PrintToString(LogPaneRows());

    VWX::CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
    ASSERT_NE(pB, nullptr);
    const std::string strOutside = wxGetHomeDir().utf8_string() + "/outside";
    std::filesystem::create_directories(strOutside);
    WriteFile(strOutside + "/b.txt", "not the workspace's\n");
    ::chmod((strOutside + "/b.txt").c_str(), 0444);
    std::filesystem::remove_all(t.strFolderA + "/dir");
    std::filesystem::create_directory_symlink(strOutside, t.strFolderA + "/dir");
    EXPECT_FALSE(t.pFactoryA->FileEdit(Nodes({pB}), false, nullptr));
    EXPECT_EQ(CountRowsStarting(("Failed to edit file '" + t.strFolderA + "/dir/b.txt' - an unexpected error "
                                 "occurred").c_str()),
              1u)
      << ::testing::PrintToString(LogPaneRows());
    EXPECT_FALSE(IsWritable(strOutside + "/b.txt"));
  });
}

} // namespace TEST
} // namespace KOLVEX
