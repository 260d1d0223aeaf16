// The workspace node factory's undo of check-outs against the local
// server, in A's workspace of demo_dev (a.txt, dir/a.txt, dir/b.txt,
// dir/sub/c.txt): the question when contents would be lost, the local
// revision the file goes back to, and all files or none.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VRMUpdateQueue.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXDlgConfig.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMsgBoxBase.h"
#include "WorkspaceItemsFixture.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <ctime>
#include <utime.h>

namespace KOLVEX {
namespace TEST {

namespace {

const unsigned int CHECKED_OUT = 0x1;
const long STYLE_QUESTION = 1162;

bool IsCheckedOut(VRW::CWorkspace& ws, const wchar_t* pszFolder, const wchar_t* pszName)
{
  return (TTwoUsers::State(ws, pszFolder, pszName) & CHECKED_OUT) == CHECKED_OUT;
}

} // namespace

// A local revision is what an undo goes back to: the question names the
// lost contents under its caption, and the answer kept is the box's name.
TEST(WorkspaceUndoGuiTest, UndoAfterALocalRevisionAsksAndLeavesTheLocalRevisionsBytes)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    const std::string strA = t.strFolderA + "/a.txt";
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    ASSERT_TRUE(Edit(ws, L"a.txt"));
    WriteFile(strA, "v1");
    ASSERT_TRUE(t.pFactoryA->FileCheckin(Nodes({pA}), true));
    ASSERT_TRUE(Edit(ws, L"a.txt"));
    WriteFile(strA, "v2");
    // Written within the second of the local revision and as long: only a
    // later time tells the first check that it changed.
    struct utimbuf tTimes;
    tTimes.actime = tTimes.modtime = ::time(nullptr) + 5;
    ASSERT_EQ(::utime(strA.c_str(), &tTimes), 0);

    CProbe::Record().nMessageBoxAnswer = -1;
    CModalDriver tDriver;
    TShownBox tBox;
    tDriver.Script({RecordBox(tBox), CModalDriver::Tick(VWX::CMessageBoxBase::ID_DONT_SHOW_AGAIN),
                    CModalDriver::Press("btnYes")});
    VRM::CUpdateQueue::GetInstance()->StartRecording();
    EXPECT_TRUE(t.pFactoryA->FileUndo(Nodes({pA}), true));
    EXPECT_EQ(tBox.strTitle, "Undo Checkout");
    EXPECT_EQ(tBox.strMessage, "The file contents have changed.  Proceed with Undo Checkout?");
    EXPECT_EQ(ReadFile(strA), "v1");
    EXPECT_FALSE(IsCheckedOut(ws, L"", L"a.txt"));
    std::vector<int> aTypes;
    for (const VRM::CUpdateQueue::TCall& call : VRM::CUpdateQueue::GetInstance()->TakeRecorded())
      aTypes.push_back(call.nType);
    EXPECT_EQ(aTypes, (std::vector<int>{5, 6})) << "the queue held around the undo";
    VWX::CDlgConfig tConfig(L"MsgUndoCheckoutWarning", 0, 0);
    long nAnswer = 0;
    EXPECT_TRUE(tConfig.Read(L"retcode", &nAnswer));
    EXPECT_EQ(nAnswer, wxID_YES);
  });
}

// The question is about the selection, not about the files: two nodes of
// which only the second changed ask for several, and No keeps both.
TEST(WorkspaceUndoGuiTest, NoToTheQuestionOfSeveralKeepsEveryCheckOut)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"dir/a.txt"));
    ASSERT_TRUE(Edit(ws, L"dir/b.txt"));
    WriteFile(t.strFolderA + "/dir/b.txt", "changed\n");
    VWX::CMappingFileNode* pDirA = t.FileNodeA(L"dir/a.txt");
    VWX::CMappingFileNode* pDirB = t.FileNodeA(L"dir/b.txt");
    ASSERT_TRUE(pDirA != nullptr && pDirB != nullptr);
    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    EXPECT_FALSE(t.pFactoryA->FileUndo(Nodes({pDirA, pDirB}), true));
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0],
              "One or more files contents have changed.  Proceed with Undo Checkout?");
    EXPECT_EQ(CProbe::Record().aMessageStyles[0], STYLE_QUESTION);
    EXPECT_TRUE(IsCheckedOut(ws, L"dir", L"a.txt") && IsCheckedOut(ws, L"dir", L"b.txt"));
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), "changed\n");
  });
}

// The second of three cannot be undone: one warning names it, and none of
// the undos takes effect.
TEST(WorkspaceUndoGuiTest, AFileThatCannotBeUndoneKeepsEveryCheckOut)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    for (const wchar_t* pszPath : {L"dir/a.txt", L"dir/b.txt", L"dir/sub/c.txt"})
      ASSERT_TRUE(Edit(ws, pszPath));
    VWX::CMappingFileNode* pDirA = t.FileNodeA(L"dir/a.txt");
    VWX::CMappingFileNode* pDirB = t.FileNodeA(L"dir/b.txt");
    VWX::CMappingFileNode* pC = t.FileNodeA(L"dir/sub/c.txt");
    ASSERT_TRUE(pDirA != nullptr && pDirB != nullptr && pC != nullptr);
    VRW::CChangeProxy::ForceResult(L"UndoFileCheckout", L"dir/b.txt", VRW::frFailed);
    EXPECT_FALSE(t.pFactoryA->FileUndo(Nodes({pDirA, pDirB, pC}), true));
    EXPECT_TRUE(LogPaneHasRow("Failed to undo checkout for 'dir/b.txt'")) << ::testing::PrintToString(LogPaneRows());
    int nWarnings = 0;
    for (const std::string& strRow : LogPaneRows())
      nWarnings += strRow.rfind("Failed to undo checkout for", 0) == 0 ? 1 : 0;
    EXPECT_EQ(nWarnings, 1);
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    for (const auto& file : {std::make_pair(L"dir", L"a.txt"), std::make_pair(L"dir", L"b.txt"),
                             std::make_pair(L"dir/sub", L"c.txt")})
      EXPECT_TRUE(IsCheckedOut(ws, file.first, file.second)) << file.second;
  });
}

// The command as the user chooses it, on a file and on a folder through
// their nodes; the row is on while the file is checked out.
TEST(WorkspaceUndoGuiTest, TheCommandOfAFileAndOfAFolderUndoesTheirCheckOuts)
{
  // The repository keeps workspace changes (0x80) and tracks issues.
  RunWithTwoUsers({"--repository", "demo:0x82"}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"a.txt"));
    ASSERT_TRUE(Edit(ws, L"dir/sub/c.txt"));
    VWX::CNode* pA = ListedChild(t.pRootA, L"a.txt", VWX::NODE_TYPE_MAPPING_FILE);
    VWX::CNode* pDir = ListedChild(t.pRootA, L"dir", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_TRUE(pA != nullptr && pDir != nullptr);
    VWX::CNode* pB = ListedChild(pDir, L"b.txt", VWX::NODE_TYPE_MAPPING_FILE);
    ASSERT_NE(pB, nullptr);
    EXPECT_TRUE(pA->OnTreeUpdateUI(20172));
    EXPECT_TRUE(pDir->OnTreeUpdateUI(20172));
    EXPECT_FALSE(pB->OnTreeUpdateUI(20172)) << "not checked out";

    EXPECT_TRUE(pA->OnTreeCmd(20172, VWX::CPerspectivePtr()));
    EXPECT_FALSE(IsCheckedOut(ws, L"", L"a.txt"));
    EXPECT_TRUE(pDir->OnTreeCmd(20172, VWX::CPerspectivePtr()));
    EXPECT_FALSE(IsCheckedOut(ws, L"dir/sub", L"c.txt"));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << "nothing was lost";
  });
}

} // namespace TEST
} // namespace KOLVEX
