// The workspace node factory's delete against the local server, in A's
// workspace of demo_dev (a.txt, dir/a.txt, dir/b.txt, dir/sub/c.txt): the
// "Delete Files" question answered by the modal driver, the question about
// files left in a deleted folder by the probe or the remembered answer.

#include "PathExists.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VRMUpdateQueue.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXDlgConfig.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNodePtr;

VCM::CArray<CNodePtr> Nodes(std::initializer_list<CNodePtr> aList)
{
  VCM::CArray<CNodePtr> aNodes;
  for (const CNodePtr& node : aList)
    aNodes.Add(node);
  return aNodes;
}

bool HasRow(const std::string& strText)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return std::find(aRows.begin(), aRows.end(), strText) != aRows.end();
}

int CountRowsStartingWith(const std::string& strStart)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return static_cast<int>(std::count_if(aRows.begin(), aRows.end(), [&](const std::string& strRow) {
    return strRow.compare(0, strStart.size(), strStart) == 0;
  }));
}

// The folder's children of that name as its listing gives them.
std::vector<CNodePtr> Listed(VWX::CMappingFolderNode* pFolder, const wchar_t* pszName)
{
  VCM::CArray<CNodePtr> aChildren;
  pFolder->DoRefreshEx(aChildren);
  std::vector<CNodePtr> aNamed;
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    VWX::CFolderItemNode* pItem = dynamic_cast<VWX::CFolderItemNode*>(static_cast<VWX::CNode*>(aChildren[i]));
    if (pItem != nullptr && pItem->GetPath().GetLastItem() == pszName)
      aNamed.push_back(aChildren[i]);
  }
  return aNamed;
}

CNodePtr ListedOfType(VWX::CMappingFolderNode* pFolder, const wchar_t* pszName, VWX::TNodeType nType)
{
  for (const CNodePtr& node : Listed(pFolder, pszName))
    if (node.GetType() == nType)
      return node;
  return CNodePtr();
}

VWX::CMappingFolderNode* Folder(VWX::CMappingFolderNode* pParent, const wchar_t* pszName)
{
  return static_cast<VWX::CMappingFolderNode*>(
    VWX::CMappingFolderNodePtr(ListedOfType(pParent, pszName, VWX::NODE_TYPE_MAPPING_FOLDER)));
}

CNodePtr FileNode(TTwoUsers& t, const wchar_t* pszPath)
{
  return CNodePtr(t.FileNodeA(pszPath));
}

// The "Delete Files" question answered, its texts kept.
struct TDeleteAnswer
{
  explicit TDeleteAnswer(CModalDriver& tDriver, int nAnswer)
  {
    tDriver.Answer(nAnswer, [this](wxDialog& dialog) {
      strTitle = dialog.GetTitle().utf8_string();
      wxMessageDialog* pBox = dynamic_cast<wxMessageDialog*>(&dialog);
      if (pBox == nullptr)
        return;
      strMessage = pBox->GetMessage().utf8_string();
      strExtended = pBox->GetExtendedMessage().utf8_string();
      nStyle = pBox->GetMessageDialogStyle();
    });
  }
  std::string strTitle;
  std::string strMessage;
  std::string strExtended;
  long nStyle = 0;
};

// The update queue's calls made while the object lives.
class CQueueRecorder
{
public:
  CQueueRecorder()
  {
    VRM::CUpdateQueue::GetInstance()->StartRecording();
    VRM::CUpdateQueue::GetInstance()->TakeRecorded();
  }
  std::vector<int> Types()
  {
    std::vector<int> aTypes;
    for (const VRM::CUpdateQueue::TCall& call : VRM::CUpdateQueue::GetInstance()->TakeRecorded())
      aTypes.push_back(call.nType);
    return aTypes;
  }
};

bool Edit(VRW::CWorkspace& ws, const wchar_t* pszPath)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  VCM::CFilePath path(pszPath);
  return proxy.IsOk() && proxy->EditFile(path, 2, nullptr, VCM::CString(), false) == VRW::frSuccess &&
         !proxy->Commit(false);
}

} // namespace

// Yes: the file leaves the disk and lists as a deleted file; the update
// queue is held around the change.
TEST(WorkspaceDeleteGuiTest, YesRemovesTheFileAndListsItAsDeleted)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CNodePtr file = FileNode(t, L"a.txt");
    ASSERT_TRUE(file);
    CModalDriver tDriver;
    TDeleteAnswer tBox(tDriver, wxID_YES);
    CQueueRecorder tQueue;
    EXPECT_TRUE(t.pFactoryA->FileDelete(Nodes({file}), true));
    EXPECT_EQ(tBox.strTitle, "Delete Files");
    EXPECT_EQ(tBox.strMessage, "Do you want to delete these files from your local disk?");
    EXPECT_EQ(tBox.strExtended, "The files will be permanently deleted");
    EXPECT_EQ(tBox.nStyle & (wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION),
              wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION);
    EXPECT_EQ(tQueue.Types(), (std::vector<int>{5, 6}));
    EXPECT_FALSE(TEST::PathExists(t.strFolderA + "/a.txt"));

    CNodePtr deleted = ListedOfType(t.pRootA, L"a.txt", VWX::NODE_TYPE_MAPPING_DEL_FILE);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(static_cast<int>(deleted->GetTreeImage(false)), 15);
    EXPECT_FALSE(ListedOfType(t.pRootA, L"a.txt", VWX::NODE_TYPE_MAPPING_CLIENT_FILE));
  });
}

// No records the delete and keeps the local copy, which its folder then
// lists as a local-only file beside the deleted one.
TEST(WorkspaceDeleteGuiTest, NoKeepsTheLocalCopyBesideTheDeletedFile)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CNodePtr file = FileNode(t, L"dir/b.txt");
    ASSERT_TRUE(file);
    const std::string strBytes = ReadFile(t.strFolderA + "/dir/b.txt");
    CModalDriver tDriver;
    TDeleteAnswer tBox(tDriver, wxID_NO);
    EXPECT_TRUE(t.pFactoryA->FileDelete(Nodes({file}), true));
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), strBytes);
    VWX::CMappingFolderNode* pDir = Folder(t.pRootA, L"dir");
    ASSERT_NE(pDir, nullptr);
    EXPECT_TRUE(ListedOfType(pDir, L"b.txt", VWX::NODE_TYPE_MAPPING_DEL_FILE));
    EXPECT_TRUE(ListedOfType(pDir, L"b.txt", VWX::NODE_TYPE_MAPPING_CLIENT_FILE));
  });
}

// Cancel, and No over items only the disk holds, change nothing: no
// deletion, no commit (the failure armed for the next commit is still
// there afterwards) and, for Cancel, no hold of the update queue.
TEST(WorkspaceDeleteGuiTest, CancelAndNoOverLocalOnlyItemsCommitNothing)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    WriteFile(t.strFolderA + "/new.txt", "new\n");
    CNodePtr local(static_cast<VWX::CNode*>(
      static_cast<VWX::CMappingClientFileNode*>(t.pFactoryA->GetMappingClientFileNode(VCM::CFilePath(L"new.txt")))));
    CNodePtr file = FileNode(t, L"a.txt");
    ASSERT_TRUE(local && file);

    CModalDriver tDriver;
    TDeleteAnswer tCancel(tDriver, wxID_CANCEL);
    CQueueRecorder tQueue;
    EXPECT_FALSE(t.pFactoryA->FileDelete(Nodes({file, local}), true));
    EXPECT_TRUE(tQueue.Types().empty());
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/a.txt"));

    TDeleteAnswer tNo(tDriver, wxID_NO);
    VRW::CChangeProxy::FailNextCommit();
    EXPECT_FALSE(t.pFactoryA->FileDelete(Nodes({local}), true));
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/new.txt"));
    EXPECT_FALSE(Edit(*t.wsA.GetObject(), L"a.txt")) << "the armed failure met this commit, not the delete";
    EXPECT_EQ(tDriver.GetEntered().size(), 2u);
  });
}

// Deleted items are passed over, but the question is still asked; with
// nothing to delete the answer is false and nothing is committed.
TEST(WorkspaceDeleteGuiTest, OnlyDeletedItemsAskAndAnswerFalse)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CModalDriver tDriver;
    TDeleteAnswer tFirst(tDriver, wxID_YES);
    ASSERT_TRUE(t.pFactoryA->FileDelete(Nodes({FileNode(t, L"a.txt")}), true));
    CNodePtr deleted = ListedOfType(t.pRootA, L"a.txt", VWX::NODE_TYPE_MAPPING_DEL_FILE);
    ASSERT_TRUE(deleted);

    TDeleteAnswer tSecond(tDriver, wxID_YES);
    VRW::CChangeProxy::FailNextCommit();
    EXPECT_FALSE(t.pFactoryA->FileDelete(Nodes({deleted, CNodePtr()}), true));
    EXPECT_EQ(tSecond.strTitle, "Delete Files");
    EXPECT_FALSE(Edit(*t.wsA.GetObject(), L"dir/a.txt")) << "nothing was committed";
  });
}

// Of two files the first cannot be deleted: one warning naming its local
// path, the second deleted and committed.
TEST(WorkspaceDeleteGuiTest, AFailedFileIsReportedOnceAndTheOthersAreDeleted)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CNodePtr first = FileNode(t, L"dir/a.txt");
    CNodePtr second = FileNode(t, L"dir/b.txt");
    ASSERT_TRUE(first && second);
    VRW::CChangeProxy::ForceResult(L"DeleteFile", L"dir/a.txt", VRW::frFailed);
    CModalDriver tDriver;
    TDeleteAnswer tBox(tDriver, wxID_YES);
    EXPECT_TRUE(t.pFactoryA->FileDelete(Nodes({first, second}), true));
    EXPECT_EQ(CountRowsStartingWith("Failed to delete file"), 1) << ::testing::PrintToString(LogPaneRows());
    EXPECT_TRUE(HasRow("Failed to delete file '" + t.strFolderA + "/dir/a.txt'"));
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/dir/a.txt"));
    EXPECT_FALSE(TEST::PathExists(t.strFolderA + "/dir/b.txt"));
  });
}

// A deleted folder that files not under control keep on the disk: the
// user is asked, by name, whether they go too. A shown box answered No
// keeps them; the remembered Yes removes them without a box.
TEST(WorkspaceDeleteGuiTest, FilesNotUnderControlInADeletedFolderGoOnlyAfterYes)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFolderNode* pDir = Folder(t.pRootA, L"dir");
    ASSERT_NE(pDir, nullptr);
    VWX::CMappingFolderNode* pSub = Folder(pDir, L"sub");
    ASSERT_NE(pSub, nullptr);
    const std::string strSub = t.strFolderA + "/dir/sub";
    WriteFile(strSub + "/notes.tmp", "mine\n");

    CProbe::Record().nMessageBoxAnswer = -1;
    CModalDriver tDriver;
    TDeleteAnswer tBox(tDriver, wxID_YES);
    std::string strTitle;
    tDriver.Answer(wxID_NO, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
    EXPECT_TRUE(t.pFactoryA->FileDelete(Nodes({CNodePtr(pSub)}), true));
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], "Non-controlled files have been found in folder " + strSub +
                                                   ".\nDo you want to permanently remove them?");
    EXPECT_EQ(CProbe::Record().aMessageStyles[0], wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    EXPECT_EQ(strTitle, "Delete Non-Controlled Files");
    EXPECT_FALSE(TEST::PathExists(strSub + "/c.txt"));
    EXPECT_EQ(ReadFile(strSub + "/notes.tmp"), "mine\n");

    // The same question for dir, remembered as Yes.
    WriteFile(t.strFolderA + "/dir/keep.tmp", "x\n");
    VWX::CDlgConfig tRemembered(L"MsgNonControlledFilesDelete", 0, 0);
    tRemembered.Write(L"show", false);
    tRemembered.Write(L"retcode", static_cast<long>(wxID_YES));
    TDeleteAnswer tAgain(tDriver, wxID_YES);
    EXPECT_TRUE(t.pFactoryA->FileDelete(Nodes({CNodePtr(pDir)}), true));
    EXPECT_EQ(tDriver.GetEntered().size(), 3u) << "the remembered answer shows no box";
    EXPECT_FALSE(TEST::PathExists(t.strFolderA + "/dir"));
  });
}

// Items only the disk holds: a read-only file, and a folder with its
// contents, whose links go as links and whose targets stay.
TEST(WorkspaceDeleteGuiTest, LocalOnlyItemsLeaveTheDiskAndLinksAreNotFollowed)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strOutside = wxGetHomeDir().utf8_string() + "/outside";
    ASSERT_EQ(::mkdir(strOutside.c_str(), 0700), 0);
    WriteFile(strOutside + "/target.txt", "kept\n");
    const std::string strRO = t.strFolderA + "/readonly.txt";
    WriteFile(strRO, "ro\n");
    ASSERT_EQ(::chmod(strRO.c_str(), 0444), 0);
    const std::string strNew = t.strFolderA + "/newdir";
    ASSERT_EQ(::mkdir(strNew.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((strNew + "/deeper").c_str(), 0755), 0);
    WriteFile(strNew + "/deeper/x.txt", "x\n");
    ASSERT_EQ(::symlink((strOutside + "/target.txt").c_str(), (strNew + "/file-link").c_str()), 0);
    ASSERT_EQ(::symlink(strOutside.c_str(), (strNew + "/folder-link").c_str()), 0);

    CNodePtr file(static_cast<VWX::CNode*>(static_cast<VWX::CMappingClientFileNode*>(
      t.pFactoryA->GetMappingClientFileNode(VCM::CFilePath(L"readonly.txt")))));
    CNodePtr folder(static_cast<VWX::CNode*>(static_cast<VWX::CMappingClientFolderNode*>(
      t.pFactoryA->GetMappingClientFolderNode(VCM::CFilePath(L"newdir")))));
    ASSERT_TRUE(file && folder);
    CModalDriver tDriver;
    TDeleteAnswer tBox(tDriver, wxID_YES);
    EXPECT_TRUE(t.pFactoryA->FileDelete(Nodes({file, folder}), true));
    EXPECT_FALSE(TEST::PathExists(strRO));
    EXPECT_FALSE(TEST::PathExists(strNew));
    EXPECT_EQ(ReadFile(strOutside + "/target.txt"), "kept\n");
    EXPECT_EQ(CountRowsStartingWith("Failed to delete"), 0) << ::testing::PrintToString(LogPaneRows());
  });
}

// Local-only items whose path would lead out of the workspace or into its
// metadata folder are refused with their failure text; nothing is removed.
TEST(WorkspaceDeleteGuiTest, LocalOnlyItemsOutsideTheWorkspaceAreRefused)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strOutside = wxGetHomeDir().utf8_string() + "/outside";
    ASSERT_EQ(::mkdir(strOutside.c_str(), 0700), 0);
    WriteFile(strOutside + "/f.txt", "kept\n");
    ASSERT_EQ(::symlink(strOutside.c_str(), (t.strFolderA + "/away").c_str()), 0);
    struct TCase
    {
      const wchar_t* pszPath;
      bool bFolder;
      const char* pszText;
    };
    const TCase aCases[] = {
      {L"away/f.txt", false, "Failed to delete file '"},
      {L".kolvex", true, "Failed to delete folder '"},
      {L"_KOLVEX", true, "Failed to delete folder '"},
    };
    ASSERT_EQ(::mkdir((t.strFolderA + "/_KOLVEX").c_str(), 0755), 0);
    for (const TCase& c : aCases)
    {
      SCOPED_TRACE(wxString(c.pszPath).utf8_string());
      const VCM::CFilePath path(c.pszPath);
      CNodePtr node =
        c.bFolder ? CNodePtr(static_cast<VWX::CNode*>(
                      static_cast<VWX::CMappingClientFolderNode*>(t.pFactoryA->GetMappingClientFolderNode(path))))
                  : CNodePtr(static_cast<VWX::CNode*>(
                      static_cast<VWX::CMappingClientFileNode*>(t.pFactoryA->GetMappingClientFileNode(path))));
      ASSERT_TRUE(node);
      const int nBefore = CountRowsStartingWith(c.pszText);
      CModalDriver tDriver;
      TDeleteAnswer tBox(tDriver, wxID_YES);
      EXPECT_FALSE(t.pFactoryA->FileDelete(Nodes({node}), true));
      EXPECT_EQ(CountRowsStartingWith(c.pszText), nBefore + 1) << ::testing::PrintToString(LogPaneRows());
    }
    EXPECT_EQ(ReadFile(strOutside + "/f.txt"), "kept\n");
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/.kolvex"));
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/_KOLVEX"));
  });
}

// The commands as the item nodes pass them on: Delete on a folder's
// selection and on a folder below the top, Reinstate on a deleted file.
TEST(WorkspaceDeleteGuiTest, TheItemsCommandsReachDeleteAndReinstate)
{
  // The repository offers workspace changes.
  RunWithTwoUsers({"--repository", "demo:0x80"}, [](TTwoUsers& t) {
    VWX::CMappingFolderNode* pDir = Folder(t.pRootA, L"dir");
    ASSERT_NE(pDir, nullptr);
    VWX::CMappingFolderNode* pSub = Folder(pDir, L"sub");
    ASSERT_NE(pSub, nullptr);
    CNodePtr first = FileNode(t, L"dir/a.txt");
    CNodePtr second = FileNode(t, L"dir/b.txt");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->OnTreeUpdateUI(20166));
    EXPECT_TRUE(pSub->OnTreeUpdateUI(20166));

    CModalDriver tDriver;
    // The file's own row asks the same question; Cancel keeps the file.
    TDeleteAnswer tOwnRow(tDriver, wxID_CANCEL);
    EXPECT_TRUE(first->OnTreeCmd(20166, VWX::CPerspectivePtr()));
    EXPECT_EQ(tOwnRow.strTitle, "Delete Files");
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/dir/a.txt"));

    TDeleteAnswer tSelection(tDriver, wxID_YES);
    EXPECT_TRUE(pDir->OnListMultiCmd(20166, Nodes({first, second}), VWX::CPerspectivePtr()));
    EXPECT_EQ(tSelection.strTitle, "Delete Files");
    EXPECT_FALSE(TEST::PathExists(t.strFolderA + "/dir/a.txt"));
    EXPECT_FALSE(TEST::PathExists(t.strFolderA + "/dir/b.txt"));

    TDeleteAnswer tFolder(tDriver, wxID_YES);
    EXPECT_TRUE(pSub->OnTreeCmd(20166, VWX::CPerspectivePtr()));
    EXPECT_EQ(tFolder.strTitle, "Delete Files");
    EXPECT_FALSE(TEST::PathExists(t.strFolderA + "/dir/sub"));

    CNodePtr deleted = ListedOfType(pDir, L"b.txt", VWX::NODE_TYPE_MAPPING_DEL_FILE);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(static_cast<int>(deleted->GetTreeImage(false)), 15);
    EXPECT_TRUE(deleted->OnTreeUpdateUI(20192)) << "Reinstate";
    EXPECT_TRUE(deleted->OnTreeCmd(20192, VWX::CPerspectivePtr()));
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/dir/b.txt"));
    EXPECT_EQ(tDriver.GetEntered().size(), 3u) << "a file is reinstated without a question";
  });
}

} // namespace TEST
} // namespace KOLVEX
