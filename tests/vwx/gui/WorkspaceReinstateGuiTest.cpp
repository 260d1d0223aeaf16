// The workspace node factory's reinstatement against the local server:
// files A deleted itself, and a folder B's submit deleted and A's update
// took away, come back through one commit; the folder question is answered
// by the probe, the modal driver or the remembered answer.

#include "PathExists.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VRMUpdateQueue.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXDlgConfig.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingDelFolderNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNodePtr;

// Compared whole with the text the probe records, so it has to match the program's wording
// character for character.
const char FOLDER_QUESTION[] = "Do you want the reinstate the selected folder(s) contents?";

// An empty handle in the braced list is added like the others; the last test relies on that to put
// one into a selection.
VCM::CArray<CNodePtr> Nodes(std::initializer_list<CNodePtr> aList)
{
  VCM::CArray<CNodePtr> aNodes;
  for (const CNodePtr& node : aList)
    aNodes.Add(node);
  return aNodes;
}

// Matches the type as well as the last part of the path, because an item keeps its name when it is
// deleted: "sub" is found as a deleted folder before a reinstatement and as an ordinary folder
// after it. Gives an empty handle when nothing matches, so callers can test the result directly.
CNodePtr ListedOfType(VWX::CMappingFolderNode* pFolder, const wchar_t* pszName, VWX::TNodeType nType)
{
  VCM::CArray<CNodePtr> aChildren;
  // Each call refreshes the folder again, so the answer follows what the command under test has
  // just done.
  pFolder->DoRefreshEx(aChildren);
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    // A child that is not a folder item casts to null and has no path to compare, so the null test
    // below must come first.
    VWX::CFolderItemNode* pItem = dynamic_cast<VWX::CFolderItemNode*>(static_cast<VWX::CNode*>(aChildren[i]));
    if (pItem != nullptr && aChildren[i].GetType() == nType && pItem->GetPath().GetLastItem() == pszName)
      return aChildren[i];
  }
  return CNodePtr();
}

// Null when "dir" is not listed as a live folder; the callers assert on it before use.
VWX::CMappingFolderNode* Dir(TTwoUsers& t)
{
  return static_cast<VWX::CMappingFolderNode*>(
    VWX::CMappingFolderNodePtr(ListedOfType(t.pRootA, L"dir", VWX::NODE_TYPE_MAPPING_FOLDER)));
}

// B deletes dir/sub with its file and submits; A's update takes it away.
void DeleteSubThroughB(TTwoUsers& t)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = t.wsB.GetObject()->GetChangeProxy(nullptr, true);
  ASSERT_TRUE(proxy.IsOk());
  VCM::CFilePath path(L"dir/sub");
  ASSERT_EQ(proxy->DeleteFolder(path, VCM::CString(), true), VRW::frSuccess);
  // Commit returns true on failure, so false means the deletion was stored.
  ASSERT_FALSE(proxy->Commit(false));
  // Replaces the proxy with an empty reference, so this function no longer holds it when the
  // submit starts.
  proxy = VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B deletes dir/sub"), 0u);
  ASSERT_TRUE(UpdateWorkspace(*t.wsA.GetObject()));
  // A failed assertion leaves only this function, which is why callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_FALSE(TEST::PathExists(t.strFolderA + "/dir/sub/c.txt"));
}

std::vector<int> QueueTypes()
{
  std::vector<int> aTypes;
  for (const VRM::CUpdateQueue::TCall& call : VRM::CUpdateQueue::GetInstance()->TakeRecorded())
    aTypes.push_back(call.nType);
  return aTypes;
}

void StartQueueRecording()
{
  VRM::CUpdateQueue::GetInstance()->StartRecording();
  // Throws away calls recorded earlier, so the next QueueTypes shows only what the command under
  // test queued.
  VRM::CUpdateQueue::GetInstance()->TakeRecorded();
}

} // namespace

// The folder question: Cancel leaves everything as it was and never holds
// the update queue; No brings the folder back empty, asked in the box of
// that title.
TEST(WorkspaceReinstateGuiTest, CancelChangesNothingAndNoBringsTheFolderBackEmpty)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    ASSERT_NO_FATAL_FAILURE(DeleteSubThroughB(t));
    VWX::CMappingFolderNode* pDir = Dir(t);
    ASSERT_NE(pDir, nullptr);
    CNodePtr sub = ListedOfType(pDir, L"sub", VWX::NODE_TYPE_MAPPING_DEL_FOLDER);
    ASSERT_TRUE(sub);

    CProbe::Record().nMessageBoxAnswer = wxID_CANCEL;
    StartQueueRecording();
    EXPECT_FALSE(t.pFactoryA->FileReinstate(Nodes({sub}), true));
    EXPECT_TRUE(QueueTypes().empty());
    EXPECT_TRUE(ListedOfType(pDir, L"sub", VWX::NODE_TYPE_MAPPING_DEL_FOLDER)) << "still deleted";
    // Fatal, because the next two checks index the first recorded box and its style.
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], FOLDER_QUESTION);
    EXPECT_EQ(CProbe::Record().aMessageStyles[0], wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION);

    // With -1 the probe gives no answer of its own, so a real dialog opens and the modal driver
    // presses No.
    CProbe::Record().nMessageBoxAnswer = -1;
    CModalDriver tDriver;
    std::string strTitle;
    tDriver.Answer(wxID_NO, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
    // The same node is used again, which works only because Cancel left it a deleted folder.
    EXPECT_TRUE(t.pFactoryA->FileReinstate(Nodes({sub}), true));
    EXPECT_EQ(strTitle, "Reinstate Folder");
    // 5 then 6 is the queue held and then let go, once each; after Cancel the list was empty.
    EXPECT_EQ(QueueTypes(), (std::vector<int>{5, 6}));
    struct stat info;
    ASSERT_EQ(::stat((t.strFolderA + "/dir/sub").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_FALSE(TEST::PathExists(t.strFolderA + "/dir/sub/c.txt"));
    EXPECT_TRUE(ListedOfType(pDir, L"sub", VWX::NODE_TYPE_MAPPING_FOLDER));
  });
}

// Yes, remembered under the question's name: the folder comes back with
// c.txt's last bytes, and no box is shown.
TEST(WorkspaceReinstateGuiTest, YesBringsTheFolderBackWithItsFilesLastBytes)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // Read before the deletion, since the update removes the file from A's disk.
    const std::string strBytes = ReadFile(t.strFolderA + "/dir/sub/c.txt");
    ASSERT_FALSE(strBytes.empty());
    ASSERT_NO_FATAL_FAILURE(DeleteSubThroughB(t));
    VWX::CMappingFolderNode* pDir = Dir(t);
    ASSERT_NE(pDir, nullptr);
    CNodePtr sub = ListedOfType(pDir, L"sub", VWX::NODE_TYPE_MAPPING_DEL_FOLDER);
    ASSERT_TRUE(sub);

    VWX::CDlgConfig tRemembered(L"MsgReinstateFolderContents", 0, 0);
    // "show" false suppresses the box and "retcode" supplies the answer in its place. Both must be
    // written before the command runs.
    tRemembered.Write(L"show", false);
    tRemembered.Write(L"retcode", static_cast<long>(wxID_YES));
    // Keeps the probe from answering, so the Yes can come only from the remembered setting.
    CProbe::Record().nMessageBoxAnswer = -1;
    CModalDriver tDriver;
    EXPECT_TRUE(t.pFactoryA->FileReinstate(Nodes({sub}), true));
    EXPECT_TRUE(tDriver.GetEntered().empty());
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/sub/c.txt"), strBytes);
  });
}

// Files only: no question. Of three the second fails: one warning naming
// its local path, the other two back and committed together.
TEST(WorkspaceReinstateGuiTest, AFailedFileIsReportedOnceAndTheOthersComeBack)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const wchar_t* const aPaths[] = {L"a.txt", L"dir/a.txt", L"dir/b.txt"};
    VCM::CArray<CNodePtr> aFiles;
    for (const wchar_t* pszPath : aPaths)
      aFiles.Add(CNodePtr(t.FileNodeA(pszPath)));
    // b.txt comes after the file that fails, so its bytes coming back show that the loop went on
    // past the failure.
    const std::string strBytes = ReadFile(t.strFolderA + "/dir/b.txt");
    CModalDriver tDriver;
    tDriver.Answer(wxID_YES);
    ASSERT_TRUE(t.pFactoryA->FileDelete(aFiles, true));
    VWX::CMappingFolderNode* pDir = Dir(t);
    ASSERT_NE(pDir, nullptr);
    // Two of the files are called a.txt, so each is looked up under its own parent.
    const CNodePtr aDeleted[] = {ListedOfType(t.pRootA, L"a.txt", VWX::NODE_TYPE_MAPPING_DEL_FILE),
                                 ListedOfType(pDir, L"a.txt", VWX::NODE_TYPE_MAPPING_DEL_FILE),
                                 ListedOfType(pDir, L"b.txt", VWX::NODE_TYPE_MAPPING_DEL_FILE)};
    ASSERT_TRUE(aDeleted[0] && aDeleted[1] && aDeleted[2]);

    // Drops whatever the deletion recorded, so the emptiness check below speaks for the
    // reinstatement alone.
    CProbe::Record().aMessageBoxes.clear();
    // The forced result is tied to this path, so a.txt in the root is still reinstated.
    VRW::CChangeProxy::ForceResult(L"ReinstateFile", L"dir/a.txt", VRW::frFailed);
    // True although one of the three failed: a partial success counts.
    EXPECT_TRUE(t.pFactoryA->FileReinstate(Nodes({aDeleted[0], aDeleted[1], aDeleted[2]}), true));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    const std::vector<std::string> aRows = LogPaneRows();
    // rfind with position 0 matches only at the start of the row, making this a prefix test.
    EXPECT_EQ(std::count_if(aRows.begin(), aRows.end(),
                            [](const std::string& strRow) { return strRow.rfind("Failed to reinstate", 0) == 0; }),
              1)
      << ::testing::PrintToString(aRows);
    EXPECT_NE(std::find(aRows.begin(), aRows.end(), "Failed to reinstate file '" + t.strFolderA + "/dir/a.txt'"),
              aRows.end());
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/a.txt"));
    EXPECT_FALSE(TEST::PathExists(t.strFolderA + "/dir/a.txt"));
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), strBytes);
    EXPECT_TRUE(ListedOfType(t.pRootA, L"a.txt", VWX::NODE_TYPE_MAPPING_FILE));
  });
}

// Nothing deleted among the selection: no question, the queue held and
// let go, nothing committed, false.
TEST(WorkspaceReinstateGuiTest, ASelectionWithoutDeletedItemsReinstatesNothing)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    StartQueueRecording();
    // The armed failure serves as a detector: any commit made by FileReinstate would use it up,
    // and the commit at the end of the test would then succeed.
    VRW::CChangeProxy::FailNextCommit();
    // One live file and one empty handle: neither is a deleted item, and the empty one must be
    // passed over without harm.
    EXPECT_FALSE(t.pFactoryA->FileReinstate(Nodes({CNodePtr(t.FileNodeA(L"a.txt")), CNodePtr()}), true));
    EXPECT_EQ(QueueTypes(), (std::vector<int>{5, 6}));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = t.wsA.GetObject()->GetChangeProxy(nullptr, true);
    VCM::CFilePath path(L"a.txt");
    // A real change, so that the commit below has something to store.
    ASSERT_EQ(proxy->EditFile(path, 2, nullptr, VCM::CString(), false), VRW::frSuccess);
    EXPECT_TRUE(proxy->Commit(false)) << "the armed failure was still waiting: nothing was committed";
  });
}

} // namespace TEST
} // namespace KOLVEX
