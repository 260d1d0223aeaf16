// The workspace node factory's move against the local server: A's
// workspace of demo_dev, the file move dialog answered by script, what
// reaches the disk and the workspace's listing, the rows of the log pane
// and the holds of the update queue.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VRMUpdateQueue.h"
#include "VROFileEnum.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VRODeletedFile.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMainFrame.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "WorkspaceItemNodes.h"
#include "WorkspaceItemsFixture.h"

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNode;

const unsigned int ID_MOVE = 20208;

bool HasRow(const std::string& strText)
{
  return CountLogRows(strText) > 0;
}

// Whether A's workspace lists a live file at the path.
bool Lists(TTwoUsers& t, const wchar_t* pszFolder, const wchar_t* pszName)
{
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = t.wsA.GetObject()->GetFileEnum(pszFolder, false, 2);
  VRO::CFileEnum::TEntry entry;
  return files.IsOk() && files->GetFileByName(pszName, entry);
}

// The dialog's destination field as it opened, then the text typed and
// OK pressed.
void AnswerMove(CModalDriver& tDriver, const wchar_t* pszTyped, std::string* pInitial = nullptr)
{
  tDriver.Script({[pInitial](wxDialog& dialog) {
                    wxTextCtrl* pText = wxDynamicCast(dialog.FindWindow(XRCID("edtDirectory")), wxTextCtrl);
                    ASSERT_NE(pText, nullptr);
                    if (pInitial != nullptr)
                      *pInitial = pText->GetValue().utf8_string();
                  },
                  CModalDriver::TypeInFirstText(pszTyped), CModalDriver::Press("btnOK")});
}

// A folder the workspace adds, made on disk first.
bool AddFolder(TTwoUsers& t, const wchar_t* pszPath)
{
  ::mkdir((t.strFolderA + "/" + wxString(pszPath).utf8_string()).c_str(), 0755);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = t.wsA.GetObject()->GetChangeProxy(nullptr, true);
  VCM::CFilePath path(pszPath);
  return proxy.IsOk() && proxy->AddFolder(path, L"", false) == VRW::frSuccess && !proxy->Commit(false);
}

} // namespace

// One file: only the name edited is a rename in its folder, another
// folder typed takes the file there under the typed name.
TEST(WorkspaceMoveGuiTest, ASingleFileTakesTheTypedPathAsItsFolderAndName)
{
  RunWithTwoUsers({"--repository", "demo:0x82"}, [](TTwoUsers& t) {
    CModalDriver tDriver;
    std::string strInitial;
    AnswerMove(tDriver, L"a2.txt", &strInitial);
    EXPECT_TRUE(t.pFactoryA->FileMove(NodeList({ListedItem(t.pRootA, L"a.txt")}), true, VWX::CNodePtr()));
    EXPECT_EQ(strInitial, "a.txt");
    EXPECT_TRUE(PathExists(t.strFolderA + "/a2.txt"));
    EXPECT_FALSE(PathExists(t.strFolderA + "/a.txt"));
    EXPECT_TRUE(Lists(t, L"", L"a2.txt"));

    // The same through the file's own Move row.
    AnswerMove(tDriver, L"/dir/sub/bb.txt", &strInitial);
    CNode* pB = ListedItem(t.pRootA, L"dir/b.txt");
    ASSERT_NE(pB, nullptr);
    CBarePerspective tPsp;
    EXPECT_TRUE(pB->OnTreeUpdateUI(ID_MOVE));
    EXPECT_TRUE(pB->OnTreeCmd(ID_MOVE, VWX::CPerspectivePtr(&tPsp)));
    EXPECT_EQ(strInitial, "dir/b.txt");
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/sub/bb.txt"), "dir b on dev\n");
    EXPECT_FALSE(PathExists(t.strFolderA + "/dir/b.txt"));
    EXPECT_TRUE(Lists(t, L"dir/sub", L"bb.txt"));
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// Several items: the dialog offers the first one's folder and no name;
// each item keeps its own name in the folder chosen. The move holds the
// workspace's update queue while it runs.
TEST(WorkspaceMoveGuiTest, SeveralFilesKeepTheirNamesAndTheQueueIsHeldWhileTheyMove)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    ASSERT_TRUE(AddFolder(t, L"dest"));
    CNode* pB = ListedItem(t.pRootA, L"dir/b.txt");
    CNode* pC = ListedItem(t.pRootA, L"dir/sub/c.txt");
    CNode* pA = ListedItem(t.pRootA, L"a.txt");
    ASSERT_TRUE(pA != nullptr && pB != nullptr && pC != nullptr);
    VRM::CUpdateQueue& queue = *VRM::CUpdateQueue::GetInstance();
    queue.StartRecording();
    queue.TakeRecorded();
    CModalDriver tDriver;
    std::string strInitial;
    AnswerMove(tDriver, L"dest", &strInitial);
    EXPECT_TRUE(t.pFactoryA->FileMove(NodeList({pB, pC, pA}), true, VWX::CNodePtr()));
    EXPECT_EQ(strInitial, "dir");
    for (const char* pszName : {"a.txt", "b.txt", "c.txt"})
      EXPECT_TRUE(PathExists(t.strFolderA + "/dest/" + pszName)) << pszName;
    EXPECT_TRUE(Lists(t, L"dest", L"c.txt"));
    const std::vector<VRM::CUpdateQueue::TCall> aCalls = queue.TakeRecorded();
    const VCM::CString strID(wxString::Format(L"%u", t.wsA.GetObject()->GetWorkspaceID()));
    ASSERT_EQ(aCalls.size(), 2u);
    EXPECT_EQ(aCalls[0].nType, 5);
    EXPECT_EQ(aCalls[1].nType, 6);
    EXPECT_EQ(aCalls[0].strText, strID);
    EXPECT_EQ(aCalls[1].strText, strID);
  });
}

// A paste after a cut gives the folder: no dialog, and each item lands in
// it under its own name.
TEST(WorkspaceMoveGuiTest, AGivenFolderTakesTheItemsWithoutADialog)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    ASSERT_TRUE(AddFolder(t, L"dest"));
    CNode* pDest = ListedItem(t.pRootA, L"dest", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_NE(pDest, nullptr);
    CModalDriver tDriver;
    EXPECT_FALSE(t.pFactoryA->FileMove(
      NodeList({ListedItem(t.pRootA, L"a.txt"), ListedItem(t.pRootA, L"dir/a.txt")}), true, VWX::CNodePtr(pDest)));
    EXPECT_TRUE(tDriver.GetEntered().empty());
    // Both are named a.txt: the second finds the first there and the
    // whole move is refused, nothing committed.
    EXPECT_TRUE(PathExists(t.strFolderA + "/a.txt"));
    EXPECT_TRUE(HasRow("Failed to move file 'dir/a.txt'.")) << ::testing::PrintToString(LogPaneRows());

    EXPECT_TRUE(t.pFactoryA->FileMove(
      NodeList({ListedItem(t.pRootA, L"a.txt"), ListedItem(t.pRootA, L"dir/b.txt")}), true, VWX::CNodePtr(pDest)));
    EXPECT_TRUE(PathExists(t.strFolderA + "/dest/a.txt"));
    EXPECT_TRUE(PathExists(t.strFolderA + "/dest/b.txt"));
    EXPECT_TRUE(tDriver.GetEntered().empty());

    // A file node is no folder to move into.
    const size_t nRows = LogPaneRows().size();
    EXPECT_FALSE(t.pFactoryA->FileMove(NodeList({ListedItem(t.pRootA, L"dir/sub/c.txt")}), true,
                                       VWX::CNodePtr(ListedItem(t.pRootA, L"dest/a.txt"))));
    EXPECT_TRUE(tDriver.GetEntered().empty());
    EXPECT_EQ(LogPaneRows().size(), nRows);
    EXPECT_TRUE(PathExists(t.strFolderA + "/dir/sub/c.txt"));
  });
}

// The refusals that end a move before anything changes, and Cancel.
TEST(WorkspaceMoveGuiTest, RefusedMovesAndCancelChangeNothing)
{
  RunWithTwoUsers({"--repository", "demo:0x82"}, [](TTwoUsers& t) {
    CModalDriver tDriver;
    CNode* pSub = ListedItem(t.pRootA, L"dir/sub", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_NE(pSub, nullptr);
    // The folder's own Move row, confirmed as it opened.
    tDriver.Script({CModalDriver::Press("btnOK")});
    CBarePerspective tPsp;
    EXPECT_TRUE(pSub->OnTreeUpdateUI(ID_MOVE));
    EXPECT_TRUE(pSub->OnTreeCmd(ID_MOVE, VWX::CPerspectivePtr(&tPsp)));
    EXPECT_TRUE(HasRow("Failed to move folder 'dir/sub'. The destination folder is the same as the source folder."))
      << ::testing::PrintToString(LogPaneRows());

    AnswerMove(tDriver, L"dir/sub/deeper");
    EXPECT_FALSE(t.pFactoryA->FileMove(NodeList({ListedItem(t.pRootA, L"dir/sub")}), true, VWX::CNodePtr()));
    EXPECT_TRUE(HasRow("Failed to move folder 'dir/sub'. The destination folder is a subfolder of the source folder."));
    EXPECT_TRUE(PathExists(t.strFolderA + "/dir/sub/c.txt"));

    // Only a deleted file: nothing to move, no dialog.
    VRO::TDeletedFile deleted;
    deleted.nID = 77;
    deleted.strName = L"gone.txt";
    VWX::CMappingDelFileNodePtr gone = t.pFactoryA->GetMappingDelFileNode(deleted, 0, VCM::CFilePath(L"gone.txt"));
    CNode* pDeleted = static_cast<VWX::CMappingDelFileNode*>(gone);
    ASSERT_NE(pDeleted, nullptr);
    const size_t nEntered = tDriver.GetEntered().size();
    EXPECT_FALSE(t.pFactoryA->FileMove(NodeList({pDeleted}), true, VWX::CNodePtr()));
    EXPECT_TRUE(HasRow("Failed to move files/folders. There are no files or folders to move!"));
    EXPECT_EQ(tDriver.GetEntered().size(), nEntered);

    tDriver.Answer(wxID_CANCEL);
    const size_t nRows = LogPaneRows().size();
    EXPECT_TRUE(t.pFactoryA->FileMove(NodeList({ListedItem(t.pRootA, L"a.txt")}), true, VWX::CNodePtr()));
    EXPECT_TRUE(PathExists(t.strFolderA + "/a.txt"));
    EXPECT_EQ(LogPaneRows().size(), nRows);
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// A local-only file never replaces what it is moved onto; a controlled
// move that fails leaves the local-only items of the selection alone.
TEST(WorkspaceMoveGuiTest, ALocalOnlyFileIsNeverMovedOntoAnExistingFile)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    WriteFile(t.strFolderA + "/mine.txt", "mine\n");
    CNode* pMine = ListedItem(t.pRootA, L"mine.txt", VWX::NODE_TYPE_MAPPING_CLIENT_FILE);
    ASSERT_NE(pMine, nullptr);
    CModalDriver tDriver;
    AnswerMove(tDriver, L"a.txt");
    EXPECT_TRUE(t.pFactoryA->FileMove(NodeList({pMine}), true, VWX::CNodePtr()));
    EXPECT_TRUE(HasRow("Failed to rename file 'mine.txt'.")) << ::testing::PrintToString(LogPaneRows());
    EXPECT_EQ(ReadFile(t.strFolderA + "/mine.txt"), "mine\n");
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt").substr(0, 1), "a");

    pMine = ListedItem(t.pRootA, L"mine.txt", VWX::NODE_TYPE_MAPPING_CLIENT_FILE);
    AnswerMove(tDriver, L"dir/sub");
    EXPECT_FALSE(t.pFactoryA->FileMove(NodeList({pMine, ListedItem(t.pRootA, L"dir/sub/c.txt")}), true,
                                       VWX::CNodePtr()));
    EXPECT_TRUE(PathExists(t.strFolderA + "/mine.txt"));
    EXPECT_FALSE(PathExists(t.strFolderA + "/dir/sub/mine.txt"));

    pMine = ListedItem(t.pRootA, L"mine.txt", VWX::NODE_TYPE_MAPPING_CLIENT_FILE);
    AnswerMove(tDriver, L"dir/mine2.txt");
    EXPECT_TRUE(t.pFactoryA->FileMove(NodeList({pMine}), true, VWX::CNodePtr()));
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/mine2.txt"), "mine\n");
  });
}

// Destinations that lead out of the workspace or into its own folder are
// refused with the move's own text and write nothing.
TEST(WorkspaceMoveGuiTest, HostileDestinationsAreRefusedAndWriteNothing)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    WriteFile(t.strFolderA + "/mine.txt", "mine\n");
    struct TCase
    {
      const wchar_t* pszTyped;
      const char* pszControlledRow;
      std::string strOutside;
    };
    const TCase aCases[] = {
      {L"../out", "Failed to move files/folders. There path '../out' cannot be parsed.", t.strFolderA + "/../out"},
      {L"/x/y", "Failed to move file 'a.txt'.", "/x/y"},
      {L".kolvex/x", "Failed to move file 'a.txt'.", t.strFolderA + "/.kolvex/x"},
      {L"_KOLVEX/x", "Failed to move file 'a.txt'.", t.strFolderA + "/_KOLVEX/x"},
    };
    ::mkdir((t.strFolderA + "/_KOLVEX").c_str(), 0755);
    CModalDriver tDriver;
    for (const TCase& c : aCases)
    {
      const std::string strCase = wxString(c.pszTyped).utf8_string();
      AnswerMove(tDriver, c.pszTyped);
      const size_t nBefore = CountLogRows(c.pszControlledRow);
      EXPECT_FALSE(t.pFactoryA->FileMove(NodeList({ListedItem(t.pRootA, L"a.txt")}), true, VWX::CNodePtr()))
        << strCase;
      EXPECT_EQ(CountLogRows(c.pszControlledRow), nBefore + 1) << strCase << ::testing::PrintToString(LogPaneRows());
      EXPECT_TRUE(PathExists(t.strFolderA + "/a.txt")) << strCase;
      EXPECT_FALSE(PathExists(c.strOutside)) << strCase;

      // A local-only file's rename is refused alike, with its own text.
      AnswerMove(tDriver, c.pszTyped);
      CNode* pMine = ListedItem(t.pRootA, L"mine.txt", VWX::NODE_TYPE_MAPPING_CLIENT_FILE);
      ASSERT_NE(pMine, nullptr);
      const bool bParsed = std::string(c.pszControlledRow).find("parsed") == std::string::npos;
      const size_t nRenames = CountLogRows("Failed to rename file 'mine.txt'.");
      EXPECT_EQ(t.pFactoryA->FileMove(NodeList({pMine}), true, VWX::CNodePtr()), bParsed) << strCase;
      EXPECT_EQ(CountLogRows("Failed to rename file 'mine.txt'."), nRenames + (bParsed ? 1 : 0)) << strCase;
      EXPECT_TRUE(PathExists(t.strFolderA + "/mine.txt")) << strCase;
      EXPECT_FALSE(PathExists(c.strOutside)) << strCase;
    }
  });
}

} // namespace TEST
} // namespace KOLVEX

namespace KOLVEX {
namespace TEST {
namespace {

const unsigned int ID_PASTE = 20300;

void PutOnClipboard(const VCM::CArray<VWX::CNodePtr>& aNodes, bool bCut)
{
  VWX::GetMainFrameBase()->SetCopyNodes(aNodes, bCut);
}

size_t ClipboardSize()
{
  return static_cast<size_t>(VWX::GetMainFrameBase()->GetCopyNodes().GetCount());
}

} // namespace

// A cut pasted onto a folder moves the items there under their own names
// and empties the clipboard; a clipboard holding anything but controlled
// files and folders, or a move that fails, moves nothing and keeps it.
TEST(WorkspacePasteGuiTest, ACutPastedMovesTheItemsAndEmptiesTheClipboard)
{
  RunWithTwoUsers({"--repository", "demo:0x82"}, [](TTwoUsers& t) {
    WriteFile(t.strFolderA + "/mine.txt", "mine\n");
    CBarePerspective tPsp;
    CNode* pSub = ListedItem(t.pRootA, L"dir/sub", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_NE(pSub, nullptr);
    CNode* pMine = ListedItem(t.pRootA, L"mine.txt", VWX::NODE_TYPE_MAPPING_CLIENT_FILE);
    PutOnClipboard(NodeList({ListedItem(t.pRootA, L"a.txt"), pMine}), true);
    EXPECT_TRUE(pSub->OnTreeUpdateUI(ID_PASTE));
    EXPECT_TRUE(pSub->OnTreeCmd(ID_PASTE, VWX::CPerspectivePtr(&tPsp)));
    EXPECT_TRUE(LogPaneHasRow("Failed to copy item. Cannot paste this type of item here."))
      << ::testing::PrintToString(LogPaneRows());
    EXPECT_TRUE(PathExists(t.strFolderA + "/a.txt"));
    EXPECT_EQ(ClipboardSize(), 2u);

    // Both land under their own names.
    PutOnClipboard(NodeList({ListedItem(t.pRootA, L"a.txt"), ListedItem(t.pRootA, L"dir/b.txt")}), true);
    EXPECT_TRUE(pSub->OnTreeCmd(ID_PASTE, VWX::CPerspectivePtr(&tPsp)));
    EXPECT_TRUE(PathExists(t.strFolderA + "/dir/sub/a.txt"));
    EXPECT_TRUE(PathExists(t.strFolderA + "/dir/sub/b.txt"));
    EXPECT_FALSE(PathExists(t.strFolderA + "/a.txt"));
    EXPECT_EQ(ClipboardSize(), 0u);
    EXPECT_FALSE(pSub->OnTreeUpdateUI(ID_PASTE)) << "nothing left to paste";

    // dir/a.txt onto the dir/sub/a.txt that is there now: refused, kept.
    PutOnClipboard(NodeList({ListedItem(t.pRootA, L"dir/a.txt")}), true);
    EXPECT_TRUE(pSub->OnTreeCmd(ID_PASTE, VWX::CPerspectivePtr(&tPsp)));
    EXPECT_TRUE(PathExists(t.strFolderA + "/dir/a.txt"));
    EXPECT_EQ(ClipboardSize(), 1u);

    // A copy is offered for pasting as a cut is.
    PutOnClipboard(NodeList({ListedItem(t.pRootA, L"dir/a.txt")}), false);
    EXPECT_TRUE(pSub->OnTreeUpdateUI(ID_PASTE));
  });
}

// A clipboard item whose path climbs out of the workspace is refused with
// the move's text, and nothing is written outside.
TEST(WorkspacePasteGuiTest, AClipboardItemWhosePathClimbsOutIsRefused)
{
  RunWithTwoUsers({"--repository", "demo:0x82"}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* evil = t.ClimbingFileNodeA();
    ASSERT_NE(evil, nullptr);
    WriteFile(t.strFolderA + "/../evil.txt", "outside\n");
    CNode* pDir = ListedItem(t.pRootA, L"dir", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_NE(pDir, nullptr);
    PutOnClipboard(NodeList({evil}), true);
    CBarePerspective tPsp;
    EXPECT_TRUE(pDir->OnTreeCmd(ID_PASTE, VWX::CPerspectivePtr(&tPsp)));
    EXPECT_TRUE(LogPaneHasRow("Failed to move file '../evil.txt'.")) << ::testing::PrintToString(LogPaneRows());
    EXPECT_FALSE(PathExists(t.strFolderA + "/dir/evil.txt"));
    EXPECT_EQ(ReadFile(t.strFolderA + "/../evil.txt"), "outside\n");
    EXPECT_EQ(ClipboardSize(), 1u);
  });
}

} // namespace TEST
} // namespace KOLVEX
