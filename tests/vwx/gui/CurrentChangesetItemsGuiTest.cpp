// The rows of a local changeset in the full client against the local
// server: their texts and images, their links to the workspace's own
// nodes, an edit's diff, and the submit, shelve and revert-unchanged roads
// of their changeset, with changes made through the core.

#include "ChangesetDlgFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "LocalServer.h"
#include "LogRecorder.h"
#include "RecordingClientSide.h"
#include "ToolsOptions.h"
#include "TwoUsersFixture.h"
#include "VDBChangeItemRecord.h"
#include "VFHFileError.h"
#include "VRMConnectionProxyBase.h"
#include "VROOptionsConfig.h"
#include "VRWChangeProxy.h"
#include "VRWFile.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXCommonMenu.h"
#include "VWXCurrentChangesetDelFileItemNode.h"
#include "VWXCurrentChangesetDelFolderItemNode.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXDiff.h"
#include "VWXDiffHeaderCtrl.h"
#include "VWXDiffHeaders.h"
#include "VWXEditor.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMultiProgressEvent.h"
#include "VWXMyChangesetsNode.h"
#include "VWXNodeCallLog.h"
#include "VWXNotebook.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextDiffWnd.h"
#include "VWXTextEditorCtrl.h"
#include "VWXTextEditorWnd.h"
#include "VWXWSChangesetDlgNode.h"
#include "VWXWsPsp.h"
#include "WaitFor.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/checkbox.h>
#include <wx/defs.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

// The revisions and texts expected below, such as a.txt at revision 5 with the line "a 5", are
// those of this repository.
const char REPOSITORY[] = "demo:0x82";
// The command numbers the tests hand straight to OnTreeCmd and OnTreeUpdateUI, without a menu
// being opened.
const unsigned int ID_REVERT = 20174;
const unsigned int ID_SUBMIT = 20115;
const unsigned int ID_REVERT_UNCHANGED = 20138;
const unsigned int ID_SHELVE = 20150;
const unsigned int ID_SHELVE_REVERT = 20151;

// A change proxy on user A's workspace. Callers gather changes through it and end with Commit,
// whose result is false when it succeeded; that is why they check it with ASSERT_FALSE or a
// negation.
VRW::TObjectInvokeRef<VRW::CChangeProxy> Proxy(TTwoUsers& t)
{
  return t.wsA.GetObject()->GetChangeProxy(nullptr, true);
}

// The default local changeset's node, its record and items listed afresh.
CCurrentChangesetNode* DefaultChangeset(TTwoUsers& t)
{
  CMyChangesetsNodePtr changesets = t.pFactoryA->GetMyChangesetsNode();
  CNode* pChangesets = static_cast<CMyChangesetsNode*>(changesets);
  // The first refresh brings the changesets' records up to date, so bIsDefault can be read below.
  // Only the matching changeset is then refreshed for its items; without a default one the result
  // is null.
  pChangesets->Refresh(0, true, false);
  for (int i = 0; i < pChangesets->GetChildren().GetCount(); ++i)
  {
    auto* pNode = static_cast<CCurrentChangesetNode*>(static_cast<CNode*>(pChangesets->GetChildren()[i]));
    if (pNode != nullptr && pNode->GetChange().bIsDefault)
    {
      pNode->Refresh(0, true, false);
      return pNode;
    }
  }
  return nullptr;
}

// The changeset's item whose tree text is that path; null when none.
CCurrentChangesetItemNode* ItemAt(CCurrentChangesetNode& changeset, const std::string& strPath)
{
  // A moved file's tree text is its new path, so after moving dir/b.txt to dir/moved.txt the row
  // is found under the second path only. Children of another class are passed over.
  for (int i = 0; i < changeset.GetChildren().GetCount(); ++i)
  {
    auto* pItem = dynamic_cast<CCurrentChangesetItemNode*>(static_cast<CNode*>(changeset.GetChildren()[i]));
    if (pItem != nullptr && pItem->GetTreeTxt().ToUTF8String() == strPath)
      return pItem;
  }
  return nullptr;
}

// The labels of the node's tree menu in order, with "-" for a separator, so comparing two lists
// compares their grouping as well. Filling the menu also has an effect: it makes a changeset row
// link to its workspace node again.
std::vector<std::string> MenuLabels(CNode& node)
{
  CCommonMenu menu(nullptr, false, false, false);
  node.PopulateTreeMenu(menu);
  std::vector<std::string> aLabels;
  for (wxMenuItem* pItem : menu.GetMenuItems())
    aLabels.push_back(pItem->IsSeparator() ? "-" : pItem->GetItemLabel().utf8_string());
  return aLabels;
}

// Counts instead of merely looking, so a row registered twice with the same node shows up as 2.
int CountOf(const VCM::CArray<CNode*>& aLinks, const CNode* pNode)
{
  int nCount = 0;
  for (int i = 0; i < aLinks.GetCount(); ++i)
    nCount += aLinks[i] == pNode ? 1 : 0;
  return nCount;
}

// Asks the workspace for the file's state bits and not the node tree, so the answer does not
// depend on a refresh.
bool IsCheckedOut(TTwoUsers& t, const wchar_t* pszFolder, const wchar_t* pszName)
{
  return (TTwoUsers::State(*t.wsA.GetObject(), pszFolder, pszName) & VRW::CFile::STATE_BEING_CHANGED) != 0;
}

// Stores both submit options together, so a test never depends on what an earlier one left. The
// local object ends here, but the stored values remain for the code that reads them later.
void SetOptions(bool bRevertUnchanged, bool bAutoCheck)
{
  VRO::COptionsConfig options;
  options.SetRevertUnchanged(bRevertUnchanged);
  options.SetAutoCheckConsistency(bAutoCheck);
}

// Rows of the kind written straight into the default changeset, as many
// changes would leave them.
void AddBulkRows(TTwoUsers& t, CCurrentChangesetNode& changeset, int nCount, uint32_t nFirst = 5000000u)
{
  std::vector<VDB::TChangeItemRecord> aRows;
  for (int i = 0; i < nCount; ++i)
  {
    VDB::TChangeItemRecord row;
    row.nID = nFirst + static_cast<uint32_t>(i);
    // Each row gets its own item ID, offset from its row ID: 5000000 gives 2152483648, which still
    // fits in 32 bits. Calls for the same workspace need row ranges that do not overlap.
    row.nItemID = 0x80000000u + row.nID;
    row.nChangeID = changeset.GetChange().nID;
    row.nType = VDB::TChangeItemRecord::TYPE_ADD;
    row.strName = VCM::CString(L"bulk-") + VCM::CString(std::to_wstring(row.nID)) + VCM::CString(L".txt");
    aRows.push_back(row);
  }
  VRW::CWSDatabase* pDB = t.wsA.GetObject()->GetDB();
  // The rows go into the table in one call and past the change proxy, so the nodes learn of them
  // only at their next refresh.
  pDB->AddAll(pDB->GetChangeItemTable(), aRows);
}

// a.txt checked out and written to, new.txt added; false when the core
// refused either.
bool EditAAndAddNew(TTwoUsers& t)
{
  if (!Edit(*t.wsA.GetObject(), L"a.txt"))
    return false;
  WriteFile(t.strFolderA + "/a.txt", "a local\n");
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(t);
  WriteFile(t.strFolderA + "/new.txt", "new\n");
  VCM::CFilePath added(L"new.txt");
  // The commit is reached only when the add succeeded, and its false is turned into the true that
  // callers expect.
  return proxy->AddFile(added, true, nullptr, true, L"", L"") == VRW::frSuccess && !proxy->Commit(false);
}

// One change to gone.txt, committed and submitted; false when any step
// was refused.
bool SubmitOneChange(VRW::CWorkspace& ws, const wchar_t* pszDescription,
                     const std::function<VRW::TFileResult(VRW::CChangeProxy&, VCM::CFilePath&)>& fnChange)
{
  {
    // The inner block lets the proxy go before SubmitAll works on the same workspace. The change
    // itself is passed in, so the add and the later delete of gone.txt share these steps.
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
    VCM::CFilePath path(L"gone.txt");
    if (!proxy.IsOk() || fnChange(*proxy.GetObject(), path) != VRW::frSuccess || proxy->Commit(false))
      return false;
  }
  // SubmitAll gives 0 when the submit went through.
  return SubmitAll(ws, pszDescription) == 0u;
}

// True for a folder as well as a file; a failing stat of whatever cause counts as not there.
bool FileExists(const std::string& strPath)
{
  struct stat info;
  return ::stat(strPath.c_str(), &info) == 0;
}

// The observer is a plain function with no state of its own, so its notes go into this shared
// list. A test clears it before installing the observer and takes the observer out again
// afterwards.
std::vector<std::string> Calls;
void NoteCall(const CNode* /*pNode*/, const char* pszCall)
{
  Calls.push_back(pszCall);
}

// The local changeset of that ID text, its record and items listed afresh.
CCurrentChangesetNode* NamedChangeset(TTwoUsers& t, const wchar_t* pszID)
{
  // Even when no changeset has the ID, the refresh has renewed the records of the changesets,
  // while no changeset's items were listed. The test of the stops and turns uses an unknown ID for
  // exactly that.
  CMyChangesetsNodePtr changesets = t.pFactoryA->GetMyChangesetsNode();
  CNode* pChangesets = static_cast<CMyChangesetsNode*>(changesets);
  pChangesets->Refresh(0, true, false);
  for (int i = 0; i < pChangesets->GetChildren().GetCount(); ++i)
  {
    auto* pNode = static_cast<CCurrentChangesetNode*>(static_cast<CNode*>(pChangesets->GetChildren()[i]));
    if (pNode != nullptr && pNode->GetChange().pszID == VCM::CString(pszID))
    {
      pNode->Refresh(0, true, false);
      return pNode;
    }
  }
  return nullptr;
}

// The whole row must match; a row that merely contains the text does not count.
bool HasRow(const std::string& strRow)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return std::find(aRows.begin(), aRows.end(), strRow) != aRows.end();
}

// The positions given after the progress of that text began, up to the
// next one begun.
std::vector<int> PositionsUnder(const std::vector<std::pair<std::string, int>>& aEvents, const std::string& strStep)
{
  // For the events ("A 2", -1), ("", 1), ("", 2), ("B 1", -1), ("", 1) and the step "A 2" the
  // result is 1, 2. A step begun twice gives the positions of both runs joined together.
  std::vector<int> aPositions;
  bool bIn = false;
  for (const auto& event : aEvents)
  {
    if (event.second < 0)
      bIn = event.first == strStep;
    else if (bIn)
      aPositions.push_back(event.second);
  }
  return aPositions;
}

// Progress steps begun (position -1) and positions given, in order.
class CProgressLog : public CRecordingClientSide
{
public:
  void NextProgress(const wchar_t* pszText, int nRange, bool bAllowCancel) override
  {
    // Text and range become one string, so "Reverting Files" with a range of 2 is looked up as
    // "Reverting Files 2". The -1 marks a beginning, as positions are not negative. The base class
    // is still called, so its own recording goes on.
    aEvents.emplace_back(VCM::CString(pszText).ToUTF8String() + " " + std::to_string(nRange), -1);
    CRecordingClientSide::NextProgress(pszText, nRange, bAllowCancel);
  }
  void UpdateProgress(int nPosition, const wchar_t* pszText) override
  {
    aEvents.emplace_back(std::string(), nPosition);
    CRecordingClientSide::UpdateProgress(nPosition, pszText);
  }
  std::vector<std::pair<std::string, int>> aEvents;
};

// What a worker's progress posts to the main frame: begun steps (position
// -1) and positions, in order.
class CFrameProgressLog
{
public:
  // The log listens from construction to destruction, so it must live until the worker has
  // finished. It cannot be copied: a copy would never have been bound, yet its destructor would
  // unbind.
  CFrameProgressLog() { MainFrame().Bind(wxEVT_MULTIPROGRESS, &CFrameProgressLog::OnProgress, this); }
  ~CFrameProgressLog() { MainFrame().Unbind(wxEVT_MULTIPROGRESS, &CFrameProgressLog::OnProgress, this); }
  CFrameProgressLog(const CFrameProgressLog&) = delete;
  CFrameProgressLog& operator=(const CFrameProgressLog&) = delete;

  std::vector<std::pair<std::string, int>> aEvents;
  // Begun and ended steps of both kinds are counted, so equal numbers at the end mean that no
  // progress was left open.
  int nBegun = 0;
  int nEnded = 0;

private:
  void OnProgress(CMultiProgressEvent& event)
  {
    if (event.m_nType == PROGRESS_BEGIN || event.m_nType == MULTIPROGRESS_BEGIN)
    {
      aEvents.emplace_back(event.m_strText.ToUTF8String() + " " + std::to_string(event.m_nCount), -1);
      ++nBegun;
    }
    else if (event.m_nType == PROGRESS_UPDATE)
      aEvents.emplace_back(std::string(), event.m_nPosition);
    else if (event.m_nType == PROGRESS_END || event.m_nType == MULTIPROGRESS_END)
      ++nEnded;
    // Skipping passes the event on, so the main frame still handles its own progress.
    event.Skip();
  }
};

// The closing sentence shared by the revert question for one file and the one for several.
const std::string KEEP_OFF = "You can permanently remove this feature in the 'Options | Submit' page.";

} // namespace

// The image and the columns come from the record alone, whatever the
// workspace: a table of kinds, with the reinstated and the locked edit.
TEST(CurrentChangesetItemsGuiTest, ImagesAndColumnsFollowTheKindOfChange)
{
  struct TCase
  {
    // The fields up to pszRename fill the change item. The rest is expected: the image, the
    // revision column and, in pszRename2, the rename column.
    const char* pszName;
    uint16_t nType;
    bool bReinstate;
    uint32_t dwLocks;
    uint32_t nBase;
    uint32_t nNew;
    const wchar_t* pszRename;
    int nImage;
    const char* pszRevision;
    const char* pszRename2;
  };
  // The table fixes which value wins. A local revision of 7 beats a base revision of 5, and a
  // reinstated edit keeps image 14 even when locked, where the lock alone gives 18. Adds and
  // deletes show no revision although some carry one.
  const TCase aCases[] = {
    {"add", 0, false, 0, 0, 0, L"", 14, "", ""},
    {"edit", 1, false, 0, 5, 0, L"", 16, "5", ""},
    {"edit with a local revision", 1, false, 0, 5, 7, L"", 16, "7", ""},
    {"exclusively locked edit", 1, false, VRO::TChangeItem::LOCK_EXCLUSIVE, 5, 0, L"", 18, "5", ""},
    {"reinstated edit", 1, true, VRO::TChangeItem::LOCK_EXCLUSIVE, 5, 0, L"", 14, "5", ""},
    {"moved edit", 1, false, 0, 2, 0, L"dir/moved.txt", 16, "2", "dir/moved.txt"},
    {"folder add", 2, false, 0, 3, 0, L"", 21, "", ""},
    {"delete with revisions and a rename path", 3, false, 0, 4, 6, L"x/y.txt", 15, "", ""},
    {"folder delete", 4, false, 0, 4, 0, L"z", 22, "", ""},
    {"unknown kind", 9, false, 0, 0, 0, L"", 42, "", ""},
  };
  RunInFullClient([&] {
    for (const TCase& c : aCases)
    {
      SCOPED_TRACE(c.pszName);
      VRO::TChangeItem item;
      item.pszChangeID = L"c1";
      item.nType = c.nType;
      item.bReinstate = c.bReinstate;
      item.dwLockFlags = c.dwLocks;
      item.nLocalBaseRevision = c.nBase;
      item.nLocalNewRevision = c.nNew;
      item.pszPath = VCM::CFilePath(L"dir/b.txt");
      item.pszRenamePath = VCM::CFilePath(c.pszRename);
      item.pszMIMEType = L"text/plain";
      CCurrentChangesetFileItemNode node(nullptr, item);
      EXPECT_EQ(static_cast<int>(node.GetTreeImage(false)), c.nImage);
      EXPECT_EQ(static_cast<int>(node.GetListImage(false)), c.nImage);
      // The name column keeps the original path even for a moved file; the new path appears in the
      // rename column and the tree text.
      EXPECT_EQ(node.GetListColTxt(CCurrentChangesetItemNode::N_NAME_COL).ToUTF8String(), "dir/b.txt");
      EXPECT_EQ(node.GetListColTxt(CCurrentChangesetItemNode::N_REVN_COL).ToUTF8String(), c.pszRevision);
      EXPECT_EQ(node.GetListColTxt(CCurrentChangesetItemNode::N_RENAME_COL).ToUTF8String(), c.pszRename2);
      EXPECT_EQ(node.GetListColTxt(CCurrentChangesetItemNode::N_MIME_COL).ToUTF8String(), "text/plain");
      // The tree text takes the rename path whenever there is one, also for deletes, whose rename
      // column stays empty. The row with x/y.txt shows both.
      EXPECT_EQ(node.GetTreeTxt().ToUTF8String(), *c.pszRename != 0 ? VCM::CString(c.pszRename).ToUTF8String()
                                                                    : std::string("dir/b.txt"));
    }
    VRO::TChangeItem none;
    EXPECT_FALSE(CCurrentChangesetFileItemNode(nullptr, none).GetChangeItem(none)) << "no change ID";
  });
}

// The rows of real changes: a check-out, an exclusively locked check-out,
// an add, a move, a folder delete with its file, a folder add and a file
// brought back after another user deleted it, each with its own class and
// texts.
TEST(CurrentChangesetItemsGuiTest, TheRowsOfAWorkspacesChanges)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    // B adds gone.txt and deletes it again; A, brought up to date each
    // time, can only bring it back as a reinstated file.
    VRW::CWorkspace& wsB = *t.wsB.GetObject();
    WriteFile(t.strFolderB + "/gone.txt", "gone\n");
    ASSERT_TRUE(SubmitOneChange(wsB, L"gone.txt comes", [](VRW::CChangeProxy& proxy, VCM::CFilePath& gone) {
      return proxy.AddFile(gone, true, nullptr, true, L"", L"");
    }));
    ASSERT_TRUE(UpdateWorkspace(*t.wsA.GetObject()));
    CMappingFileNode* pGone = t.FileNodeA(L"gone.txt");
    ASSERT_NE(pGone, nullptr);
    // The ID is taken while the workspace still lists the file, because ReinstateFile needs it
    // after the delete has been brought in.
    const unsigned int nGoneID = pGone->GetFile().nID;
    ASSERT_TRUE(SubmitOneChange(wsB, L"gone.txt goes", [](VRW::CChangeProxy& proxy, VCM::CFilePath& gone) {
      return proxy.DeleteFile(gone, nullptr, L"", true);
    }));
    // The second update takes gone.txt out of user A's workspace, so bringing it back below is a
    // reinstatement and not a plain edit.
    ASSERT_TRUE(UpdateWorkspace(*t.wsA.GetObject()));

    CMappingFileNode* pDirA = t.FileNodeA(L"dir/a.txt");
    ASSERT_NE(pDirA, nullptr);
    const unsigned int nDirAID = pDirA->GetFile().nID;
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/a.txt"));
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(t);
    WriteFile(t.strFolderA + "/new.txt", "new\n");
    VCM::CFilePath added(L"new.txt"), from(L"dir/b.txt"), to(L"dir/moved.txt"), sub(L"dir/sub"), folder(L"docs"),
      gone(L"gone.txt");
    // The ID decides which file is locked. The name alone would also fit the a.txt at the top,
    // whose row keeps image 16 while that of dir/a.txt gets 18.
    ASSERT_EQ(proxy->AddFileLock(nDirAID, L"a.txt", true), VRW::frSuccess);
    ASSERT_EQ(proxy->AddFile(added, true, nullptr, true, L"", L""), VRW::frSuccess);
    ASSERT_EQ(proxy->MoveFile(from, to, L"", false, false), VRW::frSuccess);
    // This one call leads to two rows, one for the folder and one for dir/sub/c.txt inside it.
    ASSERT_EQ(proxy->DeleteFolder(sub, L"", true), VRW::frSuccess);
    ::mkdir((t.strFolderA + "/docs").c_str(), 0755);
    ASSERT_EQ(proxy->AddFolder(folder, L"", false), VRW::frSuccess);
    ASSERT_EQ(proxy->ReinstateFile(nGoneID, gone, nullptr, L"", false), VRW::frSuccess);
    // The changes gathered since the two check-outs are written together here; the listing below
    // depends on it.
    ASSERT_FALSE(proxy->Commit(false));

    CCurrentChangesetNode* pChangeset = DefaultChangeset(t);
    ASSERT_NE(pChangeset, nullptr);
    struct TRow
    {
      const char* pszTree;
      TNodeType nType;
      int nImage;
      const char* aColumns[4];
    };
    // The moved file is looked up by its new path while its first column still holds the old one.
    // Only the two checked-out files and the moved one show a revision.
    const TRow aRows[] = {
      {"a.txt", NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM, 16, {"a.txt", "5", "", "text/plain"}},
      {"dir/a.txt", NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM, 18, {"dir/a.txt", "1", "", "text/plain"}},
      {"new.txt", NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM, 14, {"new.txt", "", "", ""}},
      {"dir/moved.txt", NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM, 16, {"dir/b.txt", "2", "dir/moved.txt", "text/plain"}},
      {"dir/sub/c.txt", NODE_TYPE_CURRENT_CHANGESET_DEL_FILE_ITEM, 15, {"dir/sub/c.txt", "", "", "text/plain"}},
      {"dir/sub", NODE_TYPE_CURRENT_CHANGESET_DEL_FOLDER_ITEM, 22, {"dir/sub", "", "", ""}},
      {"docs", NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM, 21, {"docs", "", "", ""}},
      {"gone.txt", NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM, 14, {"gone.txt", "", "", "text/plain"}},
    };
    // Together with the lookups below, the count shows that no row exists beyond those in the
    // table.
    EXPECT_EQ(pChangeset->GetChildCount(), 8);
    for (const TRow& row : aRows)
    {
      SCOPED_TRACE(row.pszTree);
      CCurrentChangesetItemNode* pItem = ItemAt(*pChangeset, row.pszTree);
      ASSERT_NE(pItem, nullptr);
      EXPECT_EQ(pItem->GetType(), row.nType);
      EXPECT_EQ(static_cast<int>(pItem->GetTreeImage(false)), row.nImage);
      // The texts are asked of the changeset by column number, in the order name, revision, rename
      // and MIME type, and not of the row itself as in the table of kinds.
      for (int nColumn = 0; nColumn < 4; ++nColumn)
        EXPECT_EQ(pChangeset->GetChildListColTxt(CNodePtr(pItem), nColumn).ToUTF8String(), row.aColumns[nColumn])
          << "column " << nColumn;
      // Of these kinds, only the rows of deleted files and folders cannot be opened.
      EXPECT_EQ(pItem->CanOpen(), row.nType != NODE_TYPE_CURRENT_CHANGESET_DEL_FILE_ITEM &&
                                    row.nType != NODE_TYPE_CURRENT_CHANGESET_DEL_FOLDER_ITEM);
    }
    CCurrentChangesetItemNode* pReinstated = ItemAt(*pChangeset, "gone.txt");
    ASSERT_NE(pReinstated, nullptr);
    // Both rows have image 14, so the flag is what tells a reinstated file from a new one.
    EXPECT_TRUE(pReinstated->GetChangeItem().bReinstate) << "brought back, not new";
    EXPECT_FALSE(ItemAt(*pChangeset, "new.txt")->GetChangeItem().bReinstate);
  });
}

// The moved file's row links to the workspace's node at its new place,
// registered once; a refresh drops the link and the next menu links again;
// a command the node carries out marks the row dirty, and the row goes at
// the next refresh.
TEST(CurrentChangesetItemsGuiTest, ARowActsAsTheWorkspaceFileItStandsFor)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(t);
    VCM::CFilePath from(L"dir/b.txt"), to(L"dir/moved.txt");
    ASSERT_EQ(proxy->MoveFile(from, to, L"", false, false), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
    // Assigning an empty reference lets the proxy go before the nodes, and later the revert's
    // worker, use the workspace.
    proxy = VRW::TObjectInvokeRef<VRW::CChangeProxy>();
    CCurrentChangesetNode* pChangeset = DefaultChangeset(t);
    ASSERT_NE(pChangeset, nullptr);
    CCurrentChangesetItemNode* pItem = ItemAt(*pChangeset, "dir/moved.txt");
    ASSERT_NE(pItem, nullptr);

    // Asking for the link also enters the row in the node's dirty links, which is how the row
    // hears of changes the node makes.
    CMappingFileNode* pLinked = static_cast<CMappingFileNode*>(CMappingFileNodePtr(pItem->GetLinkNode()));
    ASSERT_NE(pLinked, nullptr);
    EXPECT_EQ(pLinked->GetPath().GeneratePath().ToUTF8String(), "dir/moved.txt");
    EXPECT_EQ(MenuLabels(*pItem), MenuLabels(*pLinked));
    EXPECT_EQ(CountOf(pLinked->GetDirtyLinks(), pItem), 1);
    // Called for its effect alone: a second request must not add a second entry.
    pItem->GetLinkNode();
    EXPECT_EQ(CountOf(pLinked->GetDirtyLinks(), pItem), 1) << "linked once";

    pChangeset->Refresh(0, true, false);
    // The row must be the same object as before, or the missing link would only show that a new
    // row had replaced it.
    ASSERT_EQ(ItemAt(*pChangeset, "dir/moved.txt"), pItem) << "the factory keeps the row";
    EXPECT_EQ(CountOf(pLinked->GetDirtyLinks(), pItem), 0) << "the refresh dropped the link";
    MenuLabels(*pItem);
    EXPECT_EQ(CountOf(pLinked->GetDirtyLinks(), pItem), 1) << "the menu linked again";

    // Revert: the linked node does it, the row is marked dirty.
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    Calls.clear();
    // The observer stays in place until no command worker is left, since the call it waits for may
    // come at any point of the revert.
    CNodeCallLog::SetObserver(&NoteCall);
    COpeningPerspective tPsp;
    EXPECT_TRUE(pItem->OnTreeCmd(ID_REVERT, CPerspectivePtr(&tPsp)));
    ASSERT_TRUE(IdleUntil([] { return App().GetCommandWorkerCount() == 0; }));
    CNodeCallLog::SetObserver(nullptr);
    EXPECT_NE(std::find(Calls.begin(), Calls.end(), std::string("SetDirty")), Calls.end());
    // Being dirty does not remove the row by itself; this refresh reads the changeset again and
    // finds the move gone.
    pChangeset->Refresh(0, true, false);
    EXPECT_EQ(ItemAt(*pChangeset, "dir/moved.txt"), nullptr);
    EXPECT_TRUE(FileExists(t.strFolderA + "/dir/b.txt"));
  });
}

// A folder row links through its path even with a rename path; a row
// whose file neither the workspace lists nor the factory holds shows the
// factory's workspace-item menu; a row whose move path climbs out of the workspace links nothing
// and opens no diff.
TEST(CurrentChangesetItemsGuiTest, RowsLinkOnlyToWhatTheWorkspaceLists)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    CMappingFolderNode* pDir = t.FolderNodeA(L"dir");
    CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_TRUE(pDir != nullptr && pA != nullptr);

    VRO::TChangeItem folder;
    folder.pszChangeID = L"c";
    folder.nType = VRO::TChangeItem::TYPE_ADD_FOLDER;
    folder.tFileID = pDir->GetFolderID();
    folder.pszPath = VCM::CFilePath(L"dir");
    // The rename path leads elsewhere, so a link to the node of dir can only have come through the
    // row's own path.
    folder.pszRenamePath = VCM::CFilePath(L"elsewhere");
    CCurrentChangesetFolderItemNode* pFolderItem =
      static_cast<CCurrentChangesetFolderItemNode*>(t.pFactoryA->GetCurrentChangesetFolderItemNode(folder));
    EXPECT_EQ(static_cast<CNode*>(pFolderItem->GetLinkNode()), static_cast<CNode*>(pDir));

    VRO::TChangeItem stray;
    stray.pszChangeID = L"c";
    stray.nType = VRO::TChangeItem::TYPE_EDIT;
    // The path names a file the workspace has, but this ID belongs to none of its files, so the
    // path alone must not be enough for a link.
    stray.tFileID = 987654;
    stray.pszPath = VCM::CFilePath(L"a.txt");
    CCurrentChangesetFileItemNode* pStray =
      static_cast<CCurrentChangesetFileItemNode*>(t.pFactoryA->GetCurrentChangesetFileItemNode(stray));
    EXPECT_EQ(static_cast<CNode*>(pStray->GetLinkNode()), nullptr);
    // The expected labels come from the factory's own menu, so the test holds whatever entries
    // that menu has.
    CCommonMenu expected(nullptr, false, false, false);
    t.pFactoryA->PopulateMappingItemMenu(expected);
    std::vector<std::string> aExpected;
    for (wxMenuItem* pItem : expected.GetMenuItems())
      aExpected.push_back(pItem->IsSeparator() ? "-" : pItem->GetItemLabel().utf8_string());
    EXPECT_EQ(MenuLabels(*pStray), aExpected);
    EXPECT_EQ(static_cast<CNode*>(pStray->GetLinkNode()), nullptr) << "asked again, still nothing";

    VRO::TChangeItem climbing;
    climbing.pszChangeID = L"c";
    climbing.nType = VRO::TChangeItem::TYPE_EDIT;
    climbing.tFileID = pA->GetFile().nID;
    // The file ID and revision 5 are real ones, so only the climbing path can be what prevents the
    // link and the diff.
    climbing.nLocalBaseRevision = 5;
    climbing.pszPath = VCM::CFilePath(L"a.txt");
    // The path is put together part by part, so ".." is an element of its own.
    climbing.pszRenamePath.Add(L"..");
    climbing.pszRenamePath.Add(L"outside");
    CCurrentChangesetFileItemNode* pClimbing =
      static_cast<CCurrentChangesetFileItemNode*>(t.pFactoryA->GetCurrentChangesetFileItemNode(climbing));
    EXPECT_FALSE(CCurrentChangesetItemNode::IsSafeLocation(pClimbing->GetLocation()));
    EXPECT_EQ(static_cast<CNode*>(pClimbing->GetLinkNode()), nullptr);
    COpeningPerspective tPsp;
    IWndDetail* pWnd = pClimbing->GetDisplayWnd(CPerspectivePtr(&tPsp), nullptr, 0);
    // The cast is null both for no window and for a window of another kind, and either is accepted
    // here.
    EXPECT_EQ(dynamic_cast<CDiff*>(pWnd), nullptr);
    EXPECT_FALSE(FileExists(t.strFolderA + "/../outside"));
  });
}

// The edit's window is the diff of revision 5 against the file on disk;
// an added file shows the workspace file's window; a base revision the
// file never had shows that window too, without a word.
TEST(CurrentChangesetItemsGuiTest, AnEditShowsItsChangeSideBySide)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    ASSERT_TRUE(EditAAndAddNew(t));
    CCurrentChangesetNode* pChangeset = DefaultChangeset(t);
    ASSERT_NE(pChangeset, nullptr);
    CCurrentChangesetItemNode* pEdit = ItemAt(*pChangeset, "a.txt");
    CCurrentChangesetItemNode* pAdd = ItemAt(*pChangeset, "new.txt");
    ASSERT_TRUE(pEdit != nullptr && pAdd != nullptr);
    // Taken before any window is asked for and compared at the end, so a message from any of the
    // three requests would show.
    const size_t nRowsBefore = LogPaneRows().size();

    COpeningPerspective tPsp;
    CDiff* pDiff = dynamic_cast<CDiff*>(pEdit->GetDisplayWnd(CPerspectivePtr(&tPsp), nullptr, 0));
    ASSERT_NE(pDiff, nullptr);
    // In the calls below, false is the left side with the server's revision and true the right
    // side with the local file.
    CTextDiffCtrl* pCtrl = pDiff->GetTextDiffWnd()->GetDiffCtrl();
    EXPECT_EQ(pCtrl->GetHeader(false)->GetLabelCtrl()->GetLabel().utf8_string(), "Revision 5");
    EXPECT_EQ(pCtrl->GetHeader(true)->GetLabelCtrl()->GetLabel().utf8_string(), "Local Version");
    int nLine = 0;
    VCM::CString strLeft, strRight;
    pCtrl->GetDiffData().GetLineInfo1(0, nLine, strLeft);
    pCtrl->GetDiffData().GetLineInfo2(0, nLine, strRight);
    EXPECT_EQ(strLeft.ToUTF8String(), "a 5");
    EXPECT_EQ(strRight.ToUTF8String(), "a local");
    EXPECT_EQ(pEdit->GetDisplayWndType(), pEdit->GetLinkNode()->GetDisplayWndType());
    // No perspective has taken this window in, so the test destroys it itself.
    pDiff->Destroy();

    IWndDetail* pAddWnd = pAdd->GetDisplayWnd(CPerspectivePtr(&tPsp), nullptr, 0);
    EXPECT_EQ(dynamic_cast<CDiff*>(pAddWnd), nullptr);
    IWndDetail* pOwn = pAdd->GetLinkNode()->GetDisplayWnd(CPerspectivePtr(&tPsp), nullptr, 0);
    ASSERT_TRUE(pAddWnd != nullptr && pOwn != nullptr);
    // Comparing the dynamic types is stricter than a cast, which would also accept a derived
    // window.
    EXPECT_EQ(typeid(*pAddWnd), typeid(*pOwn)) << "the workspace file's own window";

    VRO::TChangeItem item = pEdit->GetChangeItem();
    // The row's record is changed in place to a revision that a.txt does not have, so the diff has
    // no left side and the request must fall back to another window.
    item.nLocalBaseRevision = 99;
    static_cast<CCurrentChangesetFileItemNode*>(pEdit)->UpdateFileChangeItem(item);
    EXPECT_EQ(dynamic_cast<CDiff*>(pEdit->GetDisplayWnd(CPerspectivePtr(&tPsp), nullptr, 0)), nullptr);
    EXPECT_EQ(LogPaneRows().size(), nRowsBefore) << "no message";
  });
}

// In the workspace perspective: the edited a.txt opens as its diff, the
// added new.txt as the workspace file's own window.
TEST(CurrentChangesetItemsGuiTest, TheWorkspacePerspectiveShowsAnEditsDiff)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    ASSERT_TRUE(EditAAndAddNew(t));
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    CCurrentChangesetNode* pChangeset = DefaultChangeset(t);
    ASSERT_NE(pChangeset, nullptr);
    CCurrentChangesetItemNode* pEdit = ItemAt(*pChangeset, "a.txt");
    CCurrentChangesetItemNode* pAdd = ItemAt(*pChangeset, "new.txt");
    ASSERT_TRUE(pEdit != nullptr && pAdd != nullptr);

    pPsp->OpenWindow(CNodePtr(pEdit), WND_LAUNCH_DEFAULT, 0);
    // The diff may appear only after some events have run, so the test waits for it and then
    // fetches it again from the notebook.
    ASSERT_TRUE(WaitFor([&] { return dynamic_cast<CDiff*>(pPsp->GetNotebook()->GetCurrentWndDetail()) != nullptr; }));
    CDiff* pDiff = dynamic_cast<CDiff*>(pPsp->GetNotebook()->GetCurrentWndDetail());
    CTextDiffCtrl* pCtrl = pDiff->GetTextDiffWnd()->GetDiffCtrl();
    EXPECT_EQ(pCtrl->GetHeader(false)->GetLabelCtrl()->GetLabel().utf8_string(), "Revision 5");
    EXPECT_EQ(pCtrl->GetHeader(true)->GetLabelCtrl()->GetLabel().utf8_string(), "Local Version");
    CNotebook* pTabs = pPsp->GetNotebook();
    EXPECT_EQ(pTabs->GetPageText(static_cast<size_t>(pTabs->GetSelection())).utf8_string(), "a.txt");

    pPsp->OpenWindow(CNodePtr(pAdd), WND_LAUNCH_DEFAULT, 0);
    // pDiff serves only as an address here. The wait ends as soon as something else is current,
    // and the next line checks that it is no diff.
    ASSERT_TRUE(WaitFor([&] { return pPsp->GetNotebook()->GetCurrentWndDetail() != pDiff; }));
    EXPECT_EQ(dynamic_cast<CDiff*>(pPsp->GetNotebook()->GetCurrentWndDetail()), nullptr);
  });
}

// The diff's headers for each side's kind.
TEST(CurrentChangesetItemsGuiTest, TheHeadersOfARevisionAndAKind)
{
  // After the title, each side is given as a kind and a revision. Kind 0 with 5 reads "Revision
  // 5", while kind 1 reads "Local Version" and makes no use of its 0.
  const CDiffHeaders headers(L"a.txt", 0, 5, 1, 0);
  EXPECT_EQ(headers.GetTitle().ToUTF8String(), "a.txt");
  EXPECT_EQ(headers.GetHeader1().ToUTF8String(), "Revision 5");
  EXPECT_EQ(headers.GetHeader2().ToUTF8String(), "Local Version");
  const struct
  {
    int nType;
    const char* pszHeader;
  } aKinds[] = {{2, "Original Version"}, {3, "Merged Version"}, {4, "New Version"}, {7, ""}, {-1, ""}};
  for (const auto& kind : aKinds)
    EXPECT_EQ(CDiffHeaders(L"t", kind.nType, 3, 0, 8).GetHeader1().ToUTF8String(), kind.pszHeader) << kind.nType;
}

// Revert-unchanged on, a.txt the changeset's only item and unchanged: the
// question names its path; Yes reverts it, and with nothing left there is
// nothing to submit.
TEST(CurrentChangesetItemsGuiTest, SubmitRevertsTheOneUnchangedFileAndStops)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    // The automatic check is off, so the question below can only come from the revert option.
    SetOptions(true, false);
    // Edit checks the file out without altering its text, which is what makes it unchanged.
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    CCurrentChangesetNode* pChangeset = DefaultChangeset(t);
    ASSERT_NE(pChangeset, nullptr);
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    COpeningPerspective tPsp;
    // False because no window was opened: the revert emptied the changeset.
    EXPECT_FALSE(pChangeset->SubmitChanges(CPerspectivePtr(&tPsp)));
    const std::string strPath = t.strFolderA + "/a.txt";
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              std::vector<std::string>{"Are you sure you want to revert '" + strPath + "' which is unchanged?\n\n" +
                                       KEEP_OFF});
    EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{wxYES_NO | wxICON_QUESTION});
    EXPECT_FALSE(IsCheckedOut(t, L"", L"a.txt"));
    EXPECT_TRUE(HasRow("There are no changes to submit."));
    EXPECT_TRUE(tPsp.aOpened.empty());
    // The perspective was asked once to prepare for the submit, although the submit then stopped.
    EXPECT_EQ(tPsp.nPreSubmits, 1);
  });
}

// The Submit page's revert box, set through Tools > Options against the
// stored value: ticked, a submit of an unchanged a.txt asks and reverts it;
// unticked, it asks nothing and a.txt stays checked out for the window.
TEST(CurrentChangesetItemsGuiTest, TheSubmitPagesRevertBoxDecidesWhetherASubmitRevertsUnchangedFiles)
{
  for (bool bRevert : {true, false})
  {
    SCOPED_TRACE(bRevert ? "ticked" : "unticked");
    RunWithTwoUsers({"--repository", REPOSITORY}, [&](TTwoUsers& t) {
      // The opposite value is stored first, so the outcome below can only come from the dialog
      // having saved the box.
      SetOptions(!bRevert, false);
      EXPECT_TRUE(OkToolsOptions("Submit", [&](COptionsPropSheet& tSheet) {
        auto* pBox = wxDynamicCast(tSheet.FindWindow("chkRevertUnchanged"), wxCheckBox);
        ASSERT_NE(pBox, nullptr);
        ASSERT_TRUE(pBox->IsEnabled());
        CModalDriver::Click(pBox, bRevert);
      }));
      ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
      CCurrentChangesetNode* pChangeset = DefaultChangeset(t);
      ASSERT_NE(pChangeset, nullptr);
      CProbe::Record().nMessageBoxAnswer = wxID_YES;
      COpeningPerspective tPsp;
      pChangeset->SubmitChanges(CPerspectivePtr(&tPsp));
      EXPECT_EQ(CProbe::Record().aMessageBoxes.size(), bRevert ? 1u : 0u);
      // Ticked, the file is reverted and no window opens. Unticked, it stays checked out and the
      // window opens.
      EXPECT_EQ(IsCheckedOut(t, L"", L"a.txt"), !bRevert);
      EXPECT_EQ(tPsp.aOpened.empty(), bRevert);
    });
  }
}

// Three items, two of them unchanged: No keeps all three for the window;
// Yes reverts the two with the positions 1 and 2, and the window gets one.
TEST(CurrentChangesetItemsGuiTest, SubmitOffersToRevertTheUnchangedFiles)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    SetOptions(true, false);
    for (const wchar_t* pszPath : {L"a.txt", L"dir/a.txt", L"dir/b.txt"})
      ASSERT_TRUE(Edit(*t.wsA.GetObject(), pszPath));
    // Only dir/b.txt gets a new text, which leaves two of the three files unchanged.
    WriteFile(t.strFolderA + "/dir/b.txt", "changed\n");
    const struct
    {
      const char* pszName;
      int nAnswer;
      int nItemsLeft;
      std::vector<int> aReverting;
      unsigned int nCommits;
    } aCases[] = {{"No", wxID_NO, 3, {}, 0u}, {"Yes", wxID_YES, 1, {1, 2}, 1u}};
    for (const auto& c : aCases)
    {
      SCOPED_TRACE(c.pszName);
      CCurrentChangesetNode* pChangeset = DefaultChangeset(t);
      ASSERT_NE(pChangeset, nullptr);
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().nMessageBoxAnswer = c.nAnswer;
      CProgressLog tLog;
      COpeningPerspective tPsp;
      // The commit count goes on from test to test, so only the difference over the submit is
      // compared.
      const unsigned int nCommitsBefore = VRW::CChangeProxy::GetCommitCount();
      EXPECT_TRUE(pChangeset->SubmitChanges(CPerspectivePtr(&tPsp)));
      EXPECT_EQ(VRW::CChangeProxy::GetCommitCount() - nCommitsBefore, c.nCommits) << "both reverts in one commit";
      EXPECT_EQ(CProbe::Record().aMessageBoxes,
                std::vector<std::string>{
                  "Are you sure you want to revert the 2 unchanged files belonging to this changeset?\n\n" + KEEP_OFF});
      ASSERT_EQ(tPsp.aOpened.size(), 1u);
      EXPECT_EQ(tPsp.aOpened[0].GetType(), NODE_TYPE_WS_CHANGESET_DLG);
      EXPECT_EQ(pChangeset->GetChildCount(), c.nItemsLeft);
      // The step's name includes its range of 2. After No the step never begins, so the list is
      // empty.
      EXPECT_EQ(PositionsUnder(tLog.aEvents, "Reverting Files 2"), c.aReverting);
      EXPECT_EQ(IsCheckedOut(t, L"", L"a.txt"), c.nAnswer == wxID_NO);
      // The changed file stays checked out after either answer.
      EXPECT_TRUE(IsCheckedOut(t, L"dir", L"b.txt"));
    }
  });
}

// Above 500 items the search is asked for first, and No opens the window at
// once; at 500 no such question comes.
TEST(CurrentChangesetItemsGuiTest, ManyItemsAskBeforeLookingForUnchangedFiles)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    SetOptions(true, false);
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt", L"Edge"));
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/a.txt", L"Big"));
    // With the one real edit in each changeset this makes 500 items in Edge and 501 in Big, one on
    // each side of the limit. The row ranges start at 6000000 and 7000000 and do not meet.
    AddBulkRows(t, *NamedChangeset(t, L"Edge"), 499, 6000000u);
    AddBulkRows(t, *NamedChangeset(t, L"Big"), 500, 7000000u);
    const struct
    {
      const wchar_t* pszChangeset;
      uint32_t nItems;
      const char* pszFirstBox;
      // Each case shows one box, but not the same one. For Big, No to the warning skips the
      // search, so no revert question follows. For Edge the search runs at once and finds a.txt as
      // the single unchanged file.
      size_t nBoxes;
    } aCases[] = {{L"Big", 501, "You currently have the 'Revert Unchanged Files' option checked.", 1},
                  {L"Edge", 500, "Are you sure you want to revert '", 1}};
    for (const auto& c : aCases)
    {
      SCOPED_TRACE(c.nItems);
      CCurrentChangesetNode* pChangeset = NamedChangeset(t, c.pszChangeset);
      ASSERT_NE(pChangeset, nullptr);
      ASSERT_EQ(pChangeset->GetChange().nItemCount, c.nItems);
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().aMessageStyles.clear();
      CProbe::Record().nMessageBoxAnswer = wxID_NO;
      CProgressLog tLog;
      COpeningPerspective tPsp;
      EXPECT_TRUE(pChangeset->SubmitChanges(CPerspectivePtr(&tPsp)));
      ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), c.nBoxes);
      // A search from the end that may only match at position 0 tests whether the box begins with
      // the expected text.
      EXPECT_EQ(CProbe::Record().aMessageBoxes[0].rfind(c.pszFirstBox, 0), 0u) << CProbe::Record().aMessageBoxes[0];
      if (c.nItems > 500)
      {
        EXPECT_EQ(CProbe::Record().aMessageStyles[0], wxYES_NO | wxICON_WARNING);
        EXPECT_TRUE(tLog.aEvents.empty()) << "no search";
      }
      EXPECT_EQ(tPsp.aOpened.size(), 1u);
    }
  });
}

// The automatic check adds a new file on disk to the default changeset and
// no revert question follows; a check whose actions fail says so, and the
// window still opens.
TEST(CurrentChangesetItemsGuiTest, TheAutomaticCheckRunsBeforeTheWindow)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    SetOptions(true, true);
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    // The file is written without telling the workspace, so only the consistency check can find
    // it.
    WriteFile(t.strFolderA + "/fresh.txt", "fresh\n");
    CCurrentChangesetNode* pChangeset = DefaultChangeset(t);
    ASSERT_NE(pChangeset, nullptr);
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    COpeningPerspective tPsp;
    EXPECT_TRUE(pChangeset->SubmitChanges(CPerspectivePtr(&tPsp)));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << "no revert question after a check that changed things";
    // The item is looked up without another refresh by the test, so the submit itself must have
    // listed the new file.
    EXPECT_NE(ItemAt(*pChangeset, "fresh.txt"), nullptr);
    // a.txt is unchanged and the answer was set to Yes, so a revert question would have taken it
    // out.
    EXPECT_TRUE(IsCheckedOut(t, L"", L"a.txt"));
    EXPECT_EQ(tPsp.aOpened.size(), 1u);

    WriteFile(t.strFolderA + "/fresh2.txt", "fresh\n");
    // This applies to the next commit only, which is the one that would have added fresh2.txt. The
    // submit goes on, and the same perspective then holds two opened windows.
    VRW::CChangeProxy::FailNextCommit();
    EXPECT_TRUE(pChangeset->SubmitChanges(CPerspectivePtr(&tPsp)));
    EXPECT_TRUE(HasRow("Failed to check file consistency"));
    EXPECT_EQ(tPsp.aOpened.size(), 2u);
  });
}

// What stops a submit or changes its road: a perspective that could not
// save its editors opens nothing; items listed before the changeset grew
// are listed again; without a perspective the window gets a frame of its
// own.
TEST(CurrentChangesetItemsGuiTest, TheStopsAndTurnsOfASubmit)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    SetOptions(true, false);
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    CCurrentChangesetNode* pChangeset = DefaultChangeset(t);
    ASSERT_NE(pChangeset, nullptr);
    COpeningPerspective tHeld;
    // Stands for a perspective whose editors could not be saved.
    tHeld.bSubmitGoesOn = false;
    EXPECT_FALSE(pChangeset->SubmitChanges(CPerspectivePtr(&tHeld)));
    EXPECT_TRUE(tHeld.aOpened.empty());
    // With the option on and a.txt unchanged a question would have been due, so its absence shows
    // that the perspective is asked first.
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_TRUE(IsCheckedOut(t, L"", L"a.txt"));
    // Shelving obeys the same stop.
    EXPECT_FALSE(pChangeset->ShelveChanges(CPerspectivePtr(&tHeld), false));

    SetOptions(false, false);
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/a.txt"));
    ASSERT_EQ(DefaultChangeset(t), pChangeset);
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/b.txt"));
    // No changeset has this ID, so the call renews the records but lists no items. The changeset
    // now counts three while its children are still the two listed before the last edit.
    NamedChangeset(t, L"__none__");
    ASSERT_EQ(pChangeset->GetChange().nItemCount, 3u) << "the record knows of the third";
    ASSERT_EQ(pChangeset->GetChildren().GetCount(), 2) << "the items do not yet";
    COpeningPerspective tPsp;
    EXPECT_TRUE(pChangeset->SubmitChanges(CPerspectivePtr(&tPsp)));
    EXPECT_EQ(pChangeset->GetChildren().GetCount(), 3);

    const int nFrames = MainFrame().GetFloatingFrames().GetCount();
    // The empty perspective pointer leaves no place to open the window in, so one more floating
    // frame has to appear.
    EXPECT_TRUE(pChangeset->SubmitChanges(CPerspectivePtr()));
    EXPECT_EQ(MainFrame().GetFloatingFrames().GetCount(), nFrames + 1);
  });
}

// The menu's Revert Unchanged Files: no question, the three unchanged
// files reverted under "Reverting Files", one item left; a core fault ends the task with its
// warning, no progress left open, and the workspace listed again.
TEST(CurrentChangesetItemsGuiTest, RevertUnchangedFilesFromTheMenu)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    for (const wchar_t* pszPath : {L"a.txt", L"dir/a.txt", L"dir/b.txt", L"dir/sub/c.txt"})
      ASSERT_TRUE(Edit(*t.wsA.GetObject(), pszPath));
    // Of the four files checked out only this one gets a new text, so three remain to be reverted.
    WriteFile(t.strFolderA + "/dir/sub/c.txt", "changed\n");
    CCurrentChangesetNode* pChangeset = DefaultChangeset(t);
    ASSERT_NE(pChangeset, nullptr);
    EXPECT_TRUE(pChangeset->OnTreeUpdateUI(ID_REVERT_UNCHANGED));
    EXPECT_TRUE(pChangeset->OnTreeUpdateUI(ID_SUBMIT));
    EXPECT_TRUE(pChangeset->OnTreeUpdateUI(ID_SHELVE)) << "the server is there to shelve to";
    EXPECT_TRUE(pChangeset->OnTreeUpdateUI(ID_SHELVE_REVERT));
    // If a question came after all, this answer would keep the files checked out and the checks
    // below would fail.
    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    {
      // A worker's positions reach the frame at most once an interval;
      // with none, every position the task reports is posted, in order.
      VRM::CConnectionProxyBase::SetWorkerUpdateInterval(0);
      CFrameProgressLog tLog;
      COpeningPerspective tPsp;
      const unsigned int nCommitsBefore = VRW::CChangeProxy::GetCommitCount();
      EXPECT_TRUE(pChangeset->OnTreeCmd(ID_REVERT_UNCHANGED, CPerspectivePtr(&tPsp)));
      // The command is carried out by a worker, so its results can be checked only once no worker
      // is left.
      ASSERT_TRUE(IdleUntil([] { return App().GetCommandWorkerCount() == 0; }));
      // The setting is not tied to this test's objects, so it is put back as soon as the worker is
      // done.
      VRM::CConnectionProxyBase::SetWorkerUpdateInterval(500);
      EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
      EXPECT_EQ(VRW::CChangeProxy::GetCommitCount() - nCommitsBefore, 1u) << "the three reverts in one commit";
      const std::vector<std::pair<std::string, int>> aSteps = {
        {"Checking for unchanged files 2", -1}, {"Looking for unchanged files 4", -1}, {"Reverting Files 3", -1}};
      std::vector<std::pair<std::string, int>> aBegun;
      for (const auto& event : tLog.aEvents)
        if (event.second < 0)
          aBegun.push_back(event);
      EXPECT_EQ(aBegun, aSteps);
      // Positions are reported here from 0, before each file, whereas the submit's revert of two
      // files gives 1 and 2.
      EXPECT_EQ(PositionsUnder(tLog.aEvents, "Reverting Files 3"), (std::vector<int>{0, 1, 2}));
      EXPECT_EQ(tLog.nBegun, tLog.nEnded);
    }
    EXPECT_TRUE(IsCheckedOut(t, L"dir/sub", L"c.txt"));
    EXPECT_FALSE(IsCheckedOut(t, L"", L"a.txt"));
    pChangeset = DefaultChangeset(t);
    ASSERT_NE(pChangeset, nullptr);
    EXPECT_EQ(pChangeset->GetChildCount(), 1);

    // Checked out again so that the second run has an unchanged file it could revert.
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    VRW::CChangeProxy::ThrowInNextGetUnchangedFiles();
    // The recorder has to be there before the command starts, or the worker's error would go
    // elsewhere.
    CLogRecorder tErrors;
    CFrameProgressLog tLog;
    COpeningPerspective tPsp;
    EXPECT_TRUE(pChangeset->OnTreeCmd(ID_REVERT_UNCHANGED, CPerspectivePtr(&tPsp)));
    ASSERT_TRUE(IdleUntil([] { return App().GetCommandWorkerCount() == 0; }));
    // wxWidgets holds back messages logged outside the main thread until the log is flushed, so
    // without this the recorder could still be empty.
    wxLog::FlushActive();
    // The expected text is taken from the same kind of error, so the test does not depend on how
    // the platform words EIO.
    const std::string strFault = VFH::EFileError(EIO).GetErrorMessage().ToUTF8String();
    EXPECT_EQ(tErrors.GetErrors(), std::vector<std::string>{"Task ended by exception: " + strFault});
    EXPECT_TRUE(HasRow("Failed to revert unchanged files: " + strFault));
    EXPECT_GT(tLog.nBegun, 0);
    EXPECT_EQ(tLog.nBegun, tLog.nEnded) << "no progress left open";
    // The fault came during the search, before any revert, so the file is still checked out.
    EXPECT_TRUE(IsCheckedOut(t, L"", L"a.txt"));
  });
}

// An editor of the perspective holds unsaved text of a.txt: when its save
// fails the submit stops before any question of its own and opens nothing;
// once the save can be made the same submit saves and opens the window.
TEST(CurrentChangesetItemsGuiTest, AnEditorThatCannotSaveStopsTheSubmit)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    SetOptions(true, false);
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    pPsp->OpenWindow(CNodePtr(pA), WND_LAUNCH_DEFAULT, 0);
    ASSERT_TRUE(WaitFor([&] { return dynamic_cast<CEditor*>(pPsp->GetNotebook()->GetCurrentWndDetail()) != nullptr; }));
    CEditor* pEditor = dynamic_cast<CEditor*>(pPsp->GetNotebook()->GetCurrentWndDetail());
    ASSERT_NE(pEditor->GetTextEditorWnd(), nullptr);
    // Inserted at position 0 of the editor only; the file on disk still reads "a 5".
    pEditor->GetTextEditorWnd()->GetEditor()->InsertText(0, L"unsaved ");
    const std::string strPath = t.strFolderA + "/a.txt";
    // Without write permission on the file the editor's save fails.
    ASSERT_EQ(::chmod(strPath.c_str(), 0444), 0);
    CCurrentChangesetNode* pChangeset = DefaultChangeset(t);
    ASSERT_NE(pChangeset, nullptr);
    const size_t nPages = pPsp->GetNotebook()->GetPageCount();
    const std::string strSave = "Do you want to save changes to '" + strPath + "'?";

    // Emptied so that the first entry is this submit's first question.
    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    EXPECT_FALSE(pChangeset->SubmitChanges(CPerspectivePtr(pPsp)));
    ASSERT_FALSE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], strSave);
    // The failed save may bring boxes of its own, so their number is left open; none of them may
    // speak of unchanged files.
    for (const std::string& strBox : CProbe::Record().aMessageBoxes)
      EXPECT_EQ(strBox.find("unchanged"), std::string::npos) << "no revert question after the stop: " << strBox;
    EXPECT_EQ(pPsp->GetNotebook()->GetPageCount(), nPages) << "no window opened";
    EXPECT_EQ(ShownDlg(*pPsp), nullptr);
    EXPECT_EQ(ReadFile(strPath), "a 5\n");
    EXPECT_TRUE(IsCheckedOut(t, L"", L"a.txt"));

    // With the permission back, the same submit asks the same question again, because the editor
    // still holds its unsaved text.
    ASSERT_EQ(::chmod(strPath.c_str(), 0644), 0);
    CProbe::Record().aMessageBoxes.clear();
    EXPECT_TRUE(pChangeset->SubmitChanges(CPerspectivePtr(pPsp)));
    ASSERT_FALSE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], strSave);
    // The inserted text now stands before the old line. The file therefore differs from revision 5
    // and is no longer unchanged when the submit goes on.
    EXPECT_EQ(ReadFile(strPath), "unsaved a 5\n");
    EXPECT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != nullptr; }));
  });
}

// A row the workspace database holds whose move path climbs out of the
// workspace: listed as it is, it links to no node, and selecting it in
// the workspace perspective opens no diff and reads or writes nothing
// outside.
TEST(CurrentChangesetItemsGuiTest, AHostileMovePathInTheDatabaseLinksAndOpensNothing)
{
  RunWithTwoUsers({"--repository", REPOSITORY}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/a.txt"));
    CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    CCurrentChangesetNode* pChangeset = DefaultChangeset(t);
    ASSERT_NE(pChangeset, nullptr);
    VDB::TChangeItemRecord row;
    row.nID = 4000000u;
    // The item ID and base revision belong to the real a.txt, so the move path is the only thing
    // that can keep the row from linking or opening a diff.
    row.nItemID = pA->GetFile().nID;
    row.nChangeID = pChangeset->GetChange().nID;
    row.nType = VDB::TChangeItemRecord::TYPE_EDIT;
    row.strName = L"a.txt";
    row.strMovePath = L"../outside";
    row.bCheckedOut = true;
    row.nBaseRevision = 5;
    VRW::CWSDatabase* pDB = t.wsA.GetObject()->GetDB();
    // Written past the change proxy, which leaves the path exactly as given above.
    pDB->AddAll(pDB->GetChangeItemTable(), std::vector<VDB::TChangeItemRecord>{row});
    // The file really exists at that place, so a window that followed the path would have
    // something to show, and a write to it could be noticed at the end.
    WriteFile(t.strFolderA + "/../outside", "outside\n");

    pChangeset = DefaultChangeset(t);
    ASSERT_NE(pChangeset, nullptr);
    CCurrentChangesetItemNode* pItem = ItemAt(*pChangeset, "../outside");
    ASSERT_NE(pItem, nullptr) << "the row is listed with its move path as written";
    EXPECT_EQ(pItem->GetType(), NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM);
    EXPECT_FALSE(CCurrentChangesetItemNode::IsSafeLocation(pItem->GetLocation()));
    EXPECT_EQ(static_cast<CNode*>(pItem->GetLinkNode()), nullptr);
    // The row was not entered with a.txt either, although its item ID is that of a.txt.
    EXPECT_EQ(CountOf(pA->GetDirtyLinks(), pItem), 0);

    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    // Counted after the perspective has opened, so messages from its opening do not disturb the
    // comparison.
    const size_t nRowsBefore = LogPaneRows().size();
    pPsp->OpenWindow(CNodePtr(pItem), WND_LAUNCH_DEFAULT, 0);
    // Any work the selection started is given time to finish, so a diff or editor that came late
    // would still be seen below.
    IdleUntil([] { return App().GetCommandWorkerCount() == 0; });
    EXPECT_EQ(dynamic_cast<CDiff*>(pPsp->GetNotebook()->GetCurrentWndDetail()), nullptr);
    EXPECT_EQ(dynamic_cast<CEditor*>(pPsp->GetNotebook()->GetCurrentWndDetail()), nullptr);
    EXPECT_EQ(ReadFile(t.strFolderA + "/../outside"), "outside\n");
    EXPECT_EQ(LogPaneRows().size(), nRowsBefore) << "no message";
    ::unlink((t.strFolderA + "/../outside").c_str());
  });
}

} // namespace TEST
} // namespace KOLVEX
