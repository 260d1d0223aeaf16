// A copy pasted onto a workspace folder, against the local server: A's
// workspace of demo_dev, B's lock, the replace questions answered by the
// modal driver. One table: what each paste leaves on disk and in the
// workspace, the questions it asked and the rows of the log pane.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXDlgConfig.h"
#include "VWXMainFrame.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXYesToAllDlg.h"
#include "WorkspaceCommandsFixture.h"
#include "WorkspaceItemNodes.h"
#include "WorkspaceItemsFixture.h"

#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNode;
using VWX::CYesToAllDlg;

// The menu id both sent as a command and asked about as a state; the rows of the table differ only
// in data, so this is the one command the suite drives.
const unsigned int ID_PASTE = 20300;
const unsigned int CHECKED_OUT = 1;
const unsigned int BEING_ADDED = 16;
// Compared as a whole value, never used as a mask: it has every low bit set, the two state bits
// above included.
const unsigned int NOT_LISTED = 0xFFFF;

// One replace dialog as it must appear. The message is compared in full, so the path in it must be
// relative to the workspace, as in 'dir/a.txt'.
struct TQuestion
{
  std::string strMessage;
  int nAnswer;
};

// One row of the table. Set-up, clipboard, rows and check are functions because the nodes and
// folder paths they need exist only while the two-user fixture runs.
struct TPasteCase
{
  // Becomes part of the gtest name, so it must be unique in the table and hold only letters and
  // digits.
  const char* pszName;
  // May be nullptr, when the fixture's own files are enough.
  std::function<void(TTwoUsers&)> fnSetUp;
  // The clipboard's items, taken after the set-up.
  std::function<VCM::CArray<VWX::CNodePtr>(TTwoUsers&)> fnClipboard;
  // The folders pasted onto, one paste each.
  std::vector<const wchar_t*> aInto;
  // The replace questions in the order they must come, and their answers.
  std::vector<TQuestion> aQuestions;
  // Rows the log pane must hold afterwards.
  std::function<std::vector<std::string>(TTwoUsers&)> fnRows;
  // Runs last, once the workers are done and the questions and rows have been compared.
  std::function<void(TTwoUsers&)> fnCheck;
};

// Joins as plain text, so "../outside" names a place beside A's folder rather than inside it.
std::string PathA(TTwoUsers& t, const std::string& strPath)
{
  return t.strFolderA + "/" + strPath;
}

// Returns a function rather than nodes: the table is built before there is a workspace to list.
// The paths are captured by value and point to literals, which outlive the table.
std::function<VCM::CArray<VWX::CNodePtr>(TTwoUsers&)> Listed(std::vector<const wchar_t*> aPaths)
{
  return [aPaths](TTwoUsers& t) {
    VCM::CArray<VWX::CNodePtr> aNodes;
    for (const wchar_t* pszPath : aPaths)
    {
      CNode* pNode = ListedItem(t.pRootA, pszPath);
      // An ASSERT cannot be used here, since the lambda returns a value; a missing item is
      // reported and the run goes on.
      EXPECT_NE(pNode, nullptr) << wxString(pszPath).utf8_string();
      aNodes.Add(VWX::CNodePtr(pNode));
    }
    return aNodes;
  };
}

// For rows whose text does not depend on where A's folder lies. Rows({}) demands no row, but does
// not claim that the log pane stays empty.
std::function<std::vector<std::string>(TTwoUsers&)> Rows(std::vector<std::string> aRows)
{
  return [aRows](TTwoUsers&) { return aRows; };
}

unsigned int StateA(TTwoUsers& t, const wchar_t* pszFolder, const wchar_t* pszName)
{
  return TTwoUsers::State(*t.wsA.GetObject(), pszFolder, pszName);
}

// Uses lstat, so a link that points to a folder does not count as a folder.
bool IsDirectory(const std::string& strPath)
{
  struct stat info;
  return ::lstat(strPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Looks at the owner's write bit itself rather than asking for access, so the answer does not
// depend on which user runs the tests. A missing file is not writable.
bool IsWritable(const std::string& strPath)
{
  struct stat info;
  return ::stat(strPath.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
}

// The file has the bytes of the other one and the workspace lists it in
// that state.
void ExpectCopyOf(TTwoUsers& t, const std::string& strCopy, const std::string& strSource, const wchar_t* pszFolder,
                  const wchar_t* pszName, unsigned int nState)
{
  EXPECT_EQ(ReadFile(PathA(t, strCopy)), ReadFile(PathA(t, strSource))) << strCopy << ::testing::PrintToString(LogPaneRows());
  // Masked, so the file may carry other state bits besides the expected one.
  EXPECT_NE(StateA(t, pszFolder, pszName) & nState, 0u) << strCopy;
  EXPECT_TRUE(IsWritable(PathA(t, strCopy))) << strCopy;
}

// The check works only if the two files differed before the paste: it shows that the copy did not
// land, not that the old bytes are intact. An unlisted file fails as well, because 0xFFFF & 1 is
// 1.
void ExpectUntouched(TTwoUsers& t, const std::string& strPath, const std::string& strOther, const wchar_t* pszFolder,
                     const wchar_t* pszName)
{
  EXPECT_NE(ReadFile(PathA(t, strPath)), ReadFile(PathA(t, strOther))) << strPath;
  EXPECT_EQ(StateA(t, pszFolder, pszName) & CHECKED_OUT, 0u) << strPath;
}

// Files of A's own, written, added and submitted.
void SubmitNewFiles(TTwoUsers& t, std::vector<const wchar_t*> aPaths)
{
  for (const wchar_t* pszPath : aPaths)
  {
    // The path goes into the text so that files of the same name differ: b.txt holds "b.txt of A",
    // and dir/b.txt something else. ExpectUntouched relies on that.
    WriteFile(PathA(t, wxString(pszPath).utf8_string()), wxString(pszPath).utf8_string() + " of A\n");
    // A failure here leaves only this helper; the test body asks for fatal failures after the
    // set-up and stops there.
    ASSERT_TRUE(AddWorkspaceFile(*t.wsA.GetObject(), pszPath));
  }
  ASSERT_EQ(SubmitAll(*t.wsA.GetObject(), L"new files"), 0u);
}

// A folder the workspace adds, made on disk first.
void AddFolder(TTwoUsers& t, const wchar_t* pszPath)
{
  ::mkdir(PathA(t, wxString(pszPath).utf8_string()).c_str(), 0755);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = t.wsA.GetObject()->GetChangeProxy(nullptr, true);
  VCM::CFilePath path(pszPath);
  // The steps run left to right and stop at the first failure, so nothing is committed when the
  // folder could not be added. Commit returning false is the good result.
  ASSERT_TRUE(proxy.IsOk() && proxy->AddFolder(path, L"", false) == VRW::frSuccess && !proxy->Commit(false));
}

// Built on first use, which is when gtest asks for the table's size to register the tests. The
// static keeps one table for the whole run, so an index into it and a reference to a row stay
// valid.
const std::vector<TPasteCase>& Cases()
{
  static const std::vector<TPasteCase> aCases = {
    {"OntoItself", nullptr, Listed({L"a.txt"}), {L""}, {},
     Rows({"Failed to copy file 'a.txt'. You cannot copy a file onto itself."}),
     [](TTwoUsers& t) { EXPECT_EQ(StateA(t, L"", L"a.txt") & CHECKED_OUT, 0u); }},

    {"ReplacesAControlledFileAfterYes", nullptr, Listed({L"a.txt"}), {L"dir"},
     {{"The file 'dir/a.txt' already exists. Would you like to replace it?", CYesToAllDlg::ANSWER_YES}}, Rows({}),
     [](TTwoUsers& t) { ExpectCopyOf(t, "dir/a.txt", "a.txt", L"dir", L"a.txt", CHECKED_OUT); }},

    {"KeepsAControlledFileAfterNo", nullptr, Listed({L"a.txt"}), {L"dir"},
     {{"The file 'dir/a.txt' already exists. Would you like to replace it?", CYesToAllDlg::ANSWER_NO}}, Rows({}),
     [](TTwoUsers& t) { ExpectUntouched(t, "dir/a.txt", "a.txt", L"dir", L"a.txt"); }},

    {"NoToAllKeepsEveryControlledFileUnasked", [](TTwoUsers& t) { SubmitNewFiles(t, {L"b.txt"}); },
     Listed({L"dir/a.txt", L"dir/b.txt"}), {L""},
     {{"The file 'a.txt' already exists. Would you like to replace it?", CYesToAllDlg::ANSWER_NO_TO_ALL}}, Rows({}),
     [](TTwoUsers& t) {
       // Two files collide but only one question is scripted: the No To All given for a.txt must
       // also settle b.txt.
       ExpectUntouched(t, "a.txt", "dir/a.txt", L"", L"a.txt");
       ExpectUntouched(t, "b.txt", "dir/b.txt", L"", L"b.txt");
     }},

    // A destination already checked out keeps its edit as a local
    // revision, is checked out again and takes the copy.
    {"ACheckedOutFileIsCheckedInThenReplaced",
     [](TTwoUsers& t) {
       // The check-out comes first and the edit second, so dir/a.txt goes into the paste as a
       // checked-out file with changed content.
       ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/a.txt"));
       WriteFile(PathA(t, "dir/a.txt"), "edited\n");
     },
     Listed({L"a.txt"}), {L"dir"},
     {{"The file 'dir/a.txt' already exists. Would you like to replace it?", CYesToAllDlg::ANSWER_YES}}, Rows({}),
     [](TTwoUsers& t) { ExpectCopyOf(t, "dir/a.txt", "a.txt", L"dir", L"a.txt", CHECKED_OUT); }},

    {"ALocalOnlyItemStopsThePaste", [](TTwoUsers& t) { WriteFile(PathA(t, "mine.txt"), "mine\n"); },
     Listed({L"a.txt", L"mine.txt"}), {L"dir"}, {},
     Rows({"Failed to copy item. Cannot paste this type of item here."}),
     [](TTwoUsers& t) {
       // a.txt comes first on the clipboard and would collide with dir/a.txt, yet no question is
       // expected: the unsuitable second item must stop the paste before the first is handled.
       ExpectUntouched(t, "dir/a.txt", "a.txt", L"dir", L"a.txt");
       EXPECT_FALSE(PathExists(PathA(t, "dir/mine.txt")));
     }},

    // Yes To All answers the controlled files' question alone: the locked
    // file is refused before it is asked, the deleted and the local-only
    // destinations are still asked.
    {"YesToAllAnswersOnlyItsOwnQuestionAndNeverALockedFile",
     [](TTwoUsers& t) {
       // With this set-up each of the five pasted items meets a different kind of namesake in the
       // root: b.txt and c.txt are controlled, a.txt is locked by B, e.txt is deleted and l.txt is
       // local only.
       SubmitNewFiles(t, {L"b.txt", L"c.txt", L"e.txt", L"dir/e.txt", L"dir/l.txt"});
       ASSERT_TRUE(DeleteWorkspaceFile(*t.wsA.GetObject(), L"e.txt"));
       // Written after the submit and never added, so the root's l.txt stays local while dir/l.txt
       // is controlled.
       WriteFile(PathA(t, "l.txt"), "mine\n");
       ASSERT_TRUE(UpdateWorkspace(*t.wsB.GetObject()));
       t.LockAsB(L"a.txt");
       // Makes A's listing learn of B's lock, so the file is refused before any question. The case
       // below leaves this out on purpose to reach the check-out instead.
       t.wsA.GetObject()->RefreshServerStatus(true);
     },
     Listed({L"dir/b.txt", L"dir/a.txt", L"dir/sub/c.txt", L"dir/e.txt", L"dir/l.txt"}), {L""},
     {{"The file 'b.txt' already exists. Would you like to replace it?", CYesToAllDlg::ANSWER_YES_TO_ALL},
      {"The file 'e.txt' already exists but is deleted. Would you like to reinstate it?", CYesToAllDlg::ANSWER_YES},
      {"The file 'l.txt' already exists but is not controlled by Kolvex. Would you like to replace it?",
       CYesToAllDlg::ANSWER_NO}},
     [](TTwoUsers& t) {
       // The first row names the destination, the root's a.txt; the second gives the full path of
       // the source, dir/a.txt.
       return std::vector<std::string>{"You cannot edit file 'a.txt' it is locked by another user.",
                                       "Failed to copy file '" + PathA(t, "dir/a.txt") + "'."};
     },
     [](TTwoUsers& t) {
       ExpectCopyOf(t, "b.txt", "dir/b.txt", L"", L"b.txt", CHECKED_OUT);
       // No question was asked for this one: the Yes To All given for b.txt covers it.
       ExpectCopyOf(t, "c.txt", "dir/sub/c.txt", L"", L"c.txt", CHECKED_OUT);
       ExpectCopyOf(t, "e.txt", "dir/e.txt", L"", L"e.txt", CHECKED_OUT);
       ExpectUntouched(t, "a.txt", "dir/a.txt", L"", L"a.txt");
       EXPECT_EQ(ReadFile(PathA(t, "l.txt")), "mine\n");
       // The No left l.txt as it was, so it must not have been added to the workspace either.
       EXPECT_EQ(StateA(t, L"", L"l.txt"), NOT_LISTED);
     }},

    // A lock the listing did not know yet: the check-out passes the file
    // over, and the copy does not write it.
    {"ALockOnlyTheCheckOutMeetsStillKeepsTheFile",
     [](TTwoUsers& t) {
       // Stores the lock message as not to be shown, with OK as its result, so the replace
       // question is the only dialog the script has to answer.
       const VWX::CDlgConfig config(L"MsgLockHelp", 0, 0);
       config.Write(L"show", false);
       config.Write(L"retcode", static_cast<long>(wxID_OK));
       // No status refresh follows, so A's listing still shows a.txt as free and the question is
       // asked.
       t.LockAsB(L"a.txt");
     },
     Listed({L"dir/a.txt"}), {L""},
     {{"The file 'a.txt' already exists. Would you like to replace it?", CYesToAllDlg::ANSWER_YES}},
     [](TTwoUsers& t) { return std::vector<std::string>{"Failed to copy file '" + PathA(t, "dir/a.txt") + "'."}; },
     [](TTwoUsers& t) { ExpectUntouched(t, "a.txt", "dir/a.txt", L"", L"a.txt"); }},

    {"AnEmptyFolderIsMadeAndTold", [](TTwoUsers& t) { AddFolder(t, L"empty"); }, Listed({L"empty"}), {L"dir"}, {},
     Rows({"Folder 'dir/empty' does not contain any controlled items.", "Failed to add folder 'dir/empty' to Kolvex."}),
     [](TTwoUsers& t) { EXPECT_TRUE(IsDirectory(PathA(t, "dir/empty"))); }},

    // The folder's files come along and are added; its local-only file
    // stays behind.
    {"AFolderIsCopiedWithItsControlledFiles", [](TTwoUsers& t) { WriteFile(PathA(t, "dir/sub/mine.txt"), "m\n"); },
     Listed({L"dir/sub"}), {L""}, {}, Rows({}),
     [](TTwoUsers& t) {
       // The root has no sub folder yet, so nothing collides and the file arrives as an addition,
       // not as a check-out.
       ExpectCopyOf(t, "sub/c.txt", "dir/sub/c.txt", L"sub", L"c.txt", BEING_ADDED);
       EXPECT_FALSE(PathExists(PathA(t, "sub/mine.txt")));
     }},

    {"ANewFileWhoseCopyFailsIsNotAdded",
     [](TTwoUsers& t) { ASSERT_EQ(::unlink(PathA(t, "dir/sub/c.txt").c_str()), 0); },
     Listed({L"dir/sub/c.txt", L"dir/b.txt"}), {L""},
     {},
     [](TTwoUsers& t) { return std::vector<std::string>{"Failed to copy file '" + PathA(t, "dir/sub/c.txt") + "'."}; },
     [](TTwoUsers& t) {
       // The failed c.txt comes first on the clipboard; b.txt after it must still be copied and
       // added.
       ExpectCopyOf(t, "b.txt", "dir/b.txt", L"", L"b.txt", BEING_ADDED);
       EXPECT_FALSE(PathExists(PathA(t, "c.txt")));
       EXPECT_EQ(StateA(t, L"", L"c.txt"), NOT_LISTED);
     }},

    {"ACopyPastedTwiceCopiesTwice", nullptr, Listed({L"a.txt"}), {L"dir/sub", L"dir"},
     {{"The file 'dir/a.txt' already exists. Would you like to replace it?", CYesToAllDlg::ANSWER_YES}}, Rows({}),
     [](TTwoUsers& t) {
       // The first paste meets no a.txt in dir/sub and adds one; the second meets dir/a.txt, which
       // explains the single question.
       ExpectCopyOf(t, "dir/sub/a.txt", "a.txt", L"dir/sub", L"a.txt", BEING_ADDED);
       ExpectCopyOf(t, "dir/a.txt", "a.txt", L"dir", L"a.txt", CHECKED_OUT);
       // Unlike a cut that succeeded, a copy stays on the clipboard and can be pasted again.
       EXPECT_EQ(VWX::GetMainFrameBase()->GetCopyNodes().GetCount(), 1);
     }},

    // The copied folder meets a controlled folder of its name: the local
    // file there is added and replaced after Yes, and its node carries the
    // ID of the folder it lies in.
    {"AFileLandingInAControlledSubFolderCarriesThatFoldersID",
     [](TTwoUsers& t) {
       // AddFolder also makes the directory, so it must come before the write. Only the folder is
       // added; c.txt in it stays local.
       AddFolder(t, L"sub");
       WriteFile(PathA(t, "sub/c.txt"), "mine\n");
     },
     Listed({L"dir/sub"}), {L""},
     {{"The file 'sub/c.txt' already exists but is not controlled by Kolvex. Would you like to replace it?",
       CYesToAllDlg::ANSWER_YES}},
     Rows({}),
     [](TTwoUsers& t) {
       ExpectCopyOf(t, "sub/c.txt", "dir/sub/c.txt", L"sub", L"c.txt", BEING_ADDED);
       VWX::CMappingFolderNode* pSub = t.FolderNodeA(L"sub");
       VWX::CMappingFileNode* pC = t.FileNodeA(L"sub/c.txt");
       ASSERT_TRUE(pSub != nullptr && pC != nullptr);
       // Without this, the next comparison would also hold if both nodes carried the root's ID.
       EXPECT_NE(pSub->GetFolderID(), t.pRootA->GetFolderID());
       EXPECT_EQ(pC->GetParentFolderID(), pSub->GetFolderID());
     }},

    // The copied folder meets a folder of its name that only the disk
    // has: the file there is the user's own, kept after No.
    {"AFileOfAnUncontrolledFolderIsReplacedOnlyWhenTheUserSays",
     [](TTwoUsers& t) {
       // Only the disk gets this folder; the workspace is not told, which sets this case apart
       // from the one above.
       ASSERT_EQ(::mkdir(PathA(t, "sub").c_str(), 0755), 0);
       WriteFile(PathA(t, "sub/c.txt"), "mine\n");
     },
     Listed({L"dir/sub"}), {L""},
     {{"The file 'sub/c.txt' already exists but is not controlled by Kolvex. Would you like to replace it?",
       CYesToAllDlg::ANSWER_NO}},
     Rows({}),
     [](TTwoUsers& t) {
       EXPECT_EQ(ReadFile(PathA(t, "sub/c.txt")), "mine\n");
       EXPECT_EQ(StateA(t, L"sub", L"c.txt"), NOT_LISTED);
     }},

    // A controlled folder that became a link to a folder outside: neither
    // a file nor a folder is written through it.
    {"AFolderReplacedByALinkToOutsideIsRefused",
     [](TTwoUsers& t) {
       ASSERT_EQ(::mkdir(PathA(t, "../outside").c_str(), 0755), 0);
       // The real folder is moved aside first because symlink fails on a name that exists. The
       // workspace still lists dir/sub as its folder.
       ASSERT_EQ(::rename(PathA(t, "dir/sub").c_str(), PathA(t, "sub-moved").c_str()), 0);
       ASSERT_EQ(::symlink(PathA(t, "../outside").c_str(), PathA(t, "dir/sub").c_str()), 0);
     },
     Listed({L"a.txt", L"dir/b.txt"}), {L"dir/sub"}, {},
     [](TTwoUsers& t) {
       return std::vector<std::string>{"Failed to copy file '" + PathA(t, "a.txt") + "'.",
                                       "Failed to copy file '" + PathA(t, "dir/b.txt") + "'."};
     },
     [](TTwoUsers& t) {
       // Looks in the link's target directly, where a write through dir/sub would have ended up.
       EXPECT_FALSE(PathExists(PathA(t, "../outside/a.txt")));
       EXPECT_FALSE(PathExists(PathA(t, "../outside/b.txt")));
       EXPECT_EQ(StateA(t, L"dir/sub", L"a.txt"), NOT_LISTED);
     }},

    {"AFolderCopiedThroughALinkToOutsideIsRefused",
     [](TTwoUsers& t) {
       // The same swap as above, but now a folder is pasted, so the refusal must come when
       // dir/sub/dir would be made.
       ASSERT_EQ(::mkdir(PathA(t, "../outside").c_str(), 0755), 0);
       ASSERT_EQ(::rename(PathA(t, "dir/sub").c_str(), PathA(t, "sub-moved").c_str()), 0);
       ASSERT_EQ(::symlink(PathA(t, "../outside").c_str(), PathA(t, "dir/sub").c_str()), 0);
     },
     Listed({L"dir"}), {L"dir/sub"}, {}, Rows({"Failed to add folder 'dir/sub/dir' to Kolvex."}),
     [](TTwoUsers& t) { EXPECT_FALSE(PathExists(PathA(t, "../outside/dir"))); }},

    // A clipboard node whose item path climbs out of the workspace.
    {"AClipboardItemWhosePathClimbsOutIsRefused",
     [](TTwoUsers& t) { WriteFile(PathA(t, "../evil.txt"), "outside\n"); },
     [](TTwoUsers& t) {
       // Listed cannot supply this node, so the fixture makes it. The set-up has put a real file
       // at ../evil.txt, so a missing source cannot be what stops the copy.
       VCM::CArray<VWX::CNodePtr> aNodes;
       aNodes.Add(VWX::CNodePtr(t.ClimbingFileNodeA()));
       return aNodes;
     },
     {L"dir"}, {}, Rows({"Failed to copy file '../evil.txt'."}),
     [](TTwoUsers& t) {
       EXPECT_FALSE(PathExists(PathA(t, "dir/evil.txt")));
       EXPECT_EQ(ReadFile(PathA(t, "../evil.txt")), "outside\n");
     }},

    // Items named as the workspace's metadata folders: nothing is read
    // from one, nor written as one.
    {"ItemsNamedAsMetadataFoldersAreRefused", nullptr,
     [](TTwoUsers& t) {
       // Made by hand in three spellings that differ in case or prefix: a file inside such a
       // folder, a file named as one, and a folder named as one.
       VCM::CArray<VWX::CNodePtr> aNodes;
       aNodes.Add(VWX::CNodePtr(t.ForgedFileNodeA({L"_KOLVEX", L"db.txt"}, 0x7FFF0002)));
       aNodes.Add(VWX::CNodePtr(t.ForgedFileNodeA({L".kolvex"}, 0x7FFF0003)));
       VRO::TFolder folder;
       folder.nID = 0x7FFF0004;
       folder.strName = L".Kolvex";
       aNodes.Add(VWX::CNodePtr(t.pFactoryA->GetMappingFolderNode(folder, 0, VCM::CFilePath(L".Kolvex"))));
       return aNodes;
     },
     {L"dir"}, {},
     Rows({"Failed to copy file '_KOLVEX/db.txt'.", "Failed to copy file '.kolvex'.",
           "Failed to add folder 'dir/.Kolvex' to Kolvex."}),
     [](TTwoUsers& t) {
       // db.txt is an ordinary name for a destination, so this refusal has to come from the source
       // path _KOLVEX/db.txt.
       EXPECT_FALSE(PathExists(PathA(t, "dir/db.txt")));
       EXPECT_FALSE(PathExists(PathA(t, "dir/.kolvex")));
       EXPECT_FALSE(PathExists(PathA(t, "dir/.Kolvex")));
     }},
  };
  return aCases;
}

// Each question's message as the dialog shows it.
CModalDriver::TStep NoteQuestion(std::vector<std::string>& aAsked)
{
  // Holds the list by reference, so the list must live until the last dialog has been answered.
  return [&aAsked](wxDialog& dialog) {
    EXPECT_EQ(dialog.GetTitle(), "Replace File");
    wxControl* pMessage = wxDynamicCast(dialog.FindWindow(XRCID("txtMsg")), wxControl);
    // A missing message control adds an empty string, which then shows up as a difference in the
    // list of questions instead of a crash.
    aAsked.push_back(pMessage != nullptr ? pMessage->GetLabelText().utf8_string() : std::string());
  };
}

const char* ButtonOf(int nAnswer)
{
  switch (nAnswer)
  {
  case CYesToAllDlg::ANSWER_YES:
    return "btnYes";
  case CYesToAllDlg::ANSWER_YES_TO_ALL:
    return "btnYesToAll";
  case CYesToAllDlg::ANSWER_NO_TO_ALL:
    return "btnNoToAll";
  // ANSWER_NO ends up here, as does any value not named above.
  default:
    return "btnNo";
  }
}

// The parameter is an index into Cases(); the test body and the name generator both look the row
// up with it.
class WorkspacePasteCopyGuiTest : public ::testing::TestWithParam<size_t>
{
};

} // namespace

TEST_P(WorkspacePasteCopyGuiTest, Pastes)
{
  const TPasteCase& c = Cases()[GetParam()];
  RunWithTwoUsers({"--repository", "demo:0x82"}, [&c](TTwoUsers& t) {
    // A row's nullptr makes an empty std::function, and calling one would throw.
    if (c.fnSetUp)
      c.fnSetUp(t);
    // An ASSERT that failed in the set-up has only left its own function; without this the paste
    // would run on a half-made workspace.
    if (::testing::Test::HasFatalFailure())
      return;
    // The false marks a copy rather than a cut. The nodes are taken once, after the set-up, and
    // serve every paste of the case.
    VWX::GetMainFrameBase()->SetCopyNodes(c.fnClipboard(t), false);
    CModalDriver tDriver;
    std::vector<std::string> aAsked;
    // One script per question, in table order. The message is noted before the button is pressed,
    // because the press ends the dialog.
    for (const TQuestion& q : c.aQuestions)
      tDriver.Script({NoteQuestion(aAsked), CModalDriver::Press(ButtonOf(q.nAnswer))});
    for (const wchar_t* pszInto : c.aInto)
    {
      // An empty path stands for the workspace root, whose node the fixture already holds. Other
      // folders are looked up anew before each paste.
      CNode* pInto = pszInto[0] == 0 ? t.pRootA : ListedItem(t.pRootA, pszInto, VWX::NODE_TYPE_MAPPING_FOLDER);
      ASSERT_NE(pInto, nullptr);
      EXPECT_TRUE(pInto->OnTreeUpdateUI(ID_PASTE)) << "a copy is offered";
      CBarePerspective tPsp;
      // True is expected even for the cases that are refused: it does not tell whether anything
      // was copied, so the outcome is read from the log, the disk and the listing.
      EXPECT_TRUE(pInto->OnTreeCmd(ID_PASTE, VWX::CPerspectivePtr(&tPsp)));
    }
    // Must come before the checks, as work still running could change the files or add rows.
    EXPECT_TRUE(WorkersDone());
    std::vector<std::string> aExpected;
    for (const TQuestion& q : c.aQuestions)
      aExpected.push_back(q.strMessage);
    // Compares the whole list, so a question that is missing, extra or out of order fails the
    // case.
    EXPECT_EQ(aAsked, aExpected);
    EXPECT_TRUE(tDriver.AllUsed());
    // Each expected row must occur exactly once; rows the case does not name are not looked at.
    for (const std::string& strRow : c.fnRows(t))
      EXPECT_EQ(CountLogRows(strRow), 1u) << strRow << ::testing::PrintToString(LogPaneRows());
    c.fnCheck(t);
  });
}

// The range follows the table's size, so a new row becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, WorkspacePasteCopyGuiTest, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return Cases()[info.param].pszName; });

} // namespace TEST
} // namespace KOLVEX
