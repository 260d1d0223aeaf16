// The item pane of a workspace changeset's window against the local server
// with the demo seed: an added file in the editor, an edited one in the diff
// of the revision it started from against the disk, a deleted one in the
// editor with what is deleted; the lookups behind them, their faults, the
// paths they refuse and the editor's save before a submit.

#include "ChangesetDlgFixture.h"
#include "ChangesetDlgReadings.h"
#include "GuiHarness.h"
#include "StderrCapture.h"
#include "VCMFilePath.h"
#include "VCMTimestamp.h"
#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VFHFileReadStream.h"
#include "VFHReadStream.h"
#include "VRWChangeProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXDiff.h"
#include "VWXDiffHeaderCtrl.h"
#include "VWXEditor.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXNotebook.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextDiffWnd.h"
#include "VWXTextEditorCtrl.h"
#include "VWXTextEditorWnd.h"
#include "VWXFrame.h"
#include "VWXIntegChangesetsNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWsPsp.h"
#include "WaitFor.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;
using VWX::ChangesetDlgCommands::CMD_VIEW_CONTENTS;
using VWX::ChangesetDlgCommands::CMD_VIEW_ITEMS;

const char CHANGES[] = "demo:0x80";

VRW::CWSDatabase& DB(TTwoUsers& t)
{
  return *t.wsA.GetObject()->GetDB();
}

std::string Text(const VCM::CString& strText)
{
  return strText.utf8_string();
}

// How many windows of the kind the changeset window's splitter holds.
template <class TWindow>
int CountOf(CChangesetDlg& tDlg)
{
  int nCount = 0;
  for (wxWindow* pChild : tDlg.m_pSplitter->GetChildren())
    if (dynamic_cast<TWindow*>(pChild) != nullptr)
      ++nCount;
  return nCount;
}

bool Change(VRW::CWorkspace& ws, const std::function<VRW::TFileResult(VRW::CChangeProxy&)>& fnChange)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  return proxy.IsOk() && fnChange(*proxy.GetObject()) == VRW::frSuccess && !proxy->Commit(false);
}

// The three-file fixture: a.txt checked out and changed, dir/new.txt added,
// dir/b.txt deleted with its local copy.
void MakeThreeChanges(TTwoUsers& t)
{
  VRW::CWorkspace& ws = *t.wsA.GetObject();
  ASSERT_TRUE(Edit(ws, L"a.txt"));
  WriteFile(t.strFolderA + "/a.txt", "a local\n");
  WriteFile(t.strFolderA + "/dir/new.txt", "new bytes\n");
  ASSERT_TRUE(Change(ws, [](VRW::CChangeProxy& proxy) {
    VCM::CFilePath path(L"dir/new.txt");
    return proxy.AddFile(path, true, nullptr, true, L"", L"");
  }));
  ASSERT_TRUE(Change(ws, [](VRW::CChangeProxy& proxy) {
    VCM::CFilePath path(L"dir/b.txt");
    return proxy.DeleteFile(path, nullptr, L"", true);
  }));
}

// A's file record of the path.
VDB::TFileRecord FileRecord(TTwoUsers& t, const wchar_t* pszPath)
{
  unsigned int nParentID = 0;
  VRO::TFile file;
  EXPECT_TRUE(t.wsA.GetObject()->GetFileDetails(VCM::CFilePath(pszPath), nParentID, file)) << Text(pszPath);
  VDB::TFileRecord record;
  record.FileID = file.nID;
  VDB::CIterator<VDB::TFileRecord> it(DB(t).GetFileTable(), 0, nullptr);
  EXPECT_TRUE(it.GetEqual(&record, false));
  return record;
}

// An item of a.txt as the changeset lists it: an edit from revision 5.
VRO::TChangeItem ItemOf(TTwoUsers& t, const wchar_t* pszPath, uint16_t nType)
{
  VRO::TChangeItem item;
  item.nItem = 1;
  item.nType = nType;
  item.tFileID = FileRecord(t, pszPath).FileID;
  item.pszPath = VCM::CFilePath(pszPath);
  item.nServerBaseRevision = 5;
  item.nLocalBaseRevision = 5;
  return item;
}

// A workspace data whose local side's open mode is noted.
class CNotingData : public CChangesetDlgWorkspaceData
{
public:
  CNotingData(TTwoUsers& t, TChangesetDlgAction nAction, const VRO::TChange& change)
    : CChangesetDlgWorkspaceData(nAction, change, t.pFactoryA, VCM::CArray<unsigned int>())
  {
  }

  std::vector<unsigned int> aOpenModes;

protected:
  bool OpenLocalFile(VFH::CFileReadStream& stream, const VCM::CString& strLocal, unsigned int nMode) override
  {
    aOpenModes.push_back(nMode);
    return CChangesetDlgWorkspaceData::OpenLocalFile(stream, strLocal, nMode);
  }
};

// The core's item calls answer as the row says while the object lives.
class CItemCallProbe
{
public:
  explicit CItemCallProbe(std::function<bool(const char*)> fnProbe)
  {
    VRW::CWSDatabase::SetItemCallProbe(std::move(fnProbe));
  }
  ~CItemCallProbe() { VRW::CWSDatabase::SetItemCallProbe(nullptr); }
  CItemCallProbe(const CItemCallProbe&) = delete;
  CItemCallProbe& operator=(const CItemCallProbe&) = delete;
};

// A diff's left and right sides, then its left and right headers.
std::vector<std::string> SidesAndHeaders(CDiff& tDiff)
{
  return {DiffSide(tDiff, false), DiffSide(tDiff, true), DiffHeader(tDiff, false), DiffHeader(tDiff, true)};
}

size_t RowsStarting(const std::string& strStart)
{
  size_t nRows = 0;
  for (const std::string& strRow : LogPaneRows())
    if (strRow.find(strStart) != std::string::npos)
      ++nRows;
  return nRows;
}

} // namespace

// The whole road through the frame: the root's Submit Changes opens the
// window; in the contents view the edit shows its diff, the add its
// bytes, editable, and the delete what it deletes, read-only.
TEST(ChangesetDlgItemsGuiTest, TheSubmitWindowShowsEachKindOfItem)
{
  CStderrCapture tErrors;
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    MakeThreeChanges(t);
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    EXPECT_TRUE(t.pRootA->OnTreeCmd(20115, CPerspectivePtr(pPsp)));
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != nullptr; }));
    CChangesetDlg& tDlg = *ShownDlg(*pPsp);
    ClickTool(tDlg, CMD_VIEW_CONTENTS);
    ASSERT_EQ(Items(tDlg).GetItemCount(), 3);

    CDiff* pDiff = dynamic_cast<CDiff*>(Select(tDlg, "a.txt"));
    ASSERT_NE(pDiff, nullptr);
    EXPECT_TRUE(pDiff->IsShown());
    EXPECT_EQ(SidesAndHeaders(*pDiff),
              (std::vector<std::string>{"a 5\n", "a local\n", "Revision 5", "Local Version"}));
    // The pane has no tab or caption: the diff carries its title itself,
    // shown above both sides.
    EXPECT_EQ(DiffTitle(*pDiff), "a.txt");
    ASSERT_NE(pDiff->GetTitleCtrl(), nullptr);
    EXPECT_TRUE(pDiff->GetTitleCtrl()->IsShownOnScreen());
    EXPECT_LT(pDiff->GetTitleCtrl()->GetScreenPosition().y,
              pDiff->GetTextDiffWnd()->GetDiffCtrl()->GetHeader(false)->GetScreenPosition().y);

    wxWindow* pAdded = Select(tDlg, "dir/new.txt");
    ASSERT_NE(EditorCtrl(pAdded), nullptr);
    EXPECT_EQ(EditorText(pAdded), "new bytes\n");
    EXPECT_FALSE(EditorCtrl(pAdded)->GetReadOnly());
    EXPECT_TRUE(pAdded->IsShown());
    EXPECT_FALSE(pDiff->IsShown()) << "the editor stands where the diff stood";
    EXPECT_EQ(tDlg.m_pSplitter->GetWindow2(), pAdded);

    wxWindow* pDeleted = Select(tDlg, "dir/b.txt");
    EXPECT_EQ(pDeleted, pAdded) << "one editor, refilled";
    EXPECT_EQ(EditorText(pDeleted), "dir b on dev\n");
    ASSERT_NE(EditorCtrl(pDeleted), nullptr);
    EXPECT_TRUE(EditorCtrl(pDeleted)->GetReadOnly());
    tDlg.PerspectiveClose();
    EXPECT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) == nullptr; }));
  });
  EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
}

// A moved and edited file is read from where it lies now; its header and
// lookups keep the path it had.
TEST(ChangesetDlgItemsGuiTest, ARenamedItemReadsItsNewPathFromDisk)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    VRO::TChangeItem item = ItemOf(t, L"dir/b.txt", VRO::TChangeItem::TYPE_EDIT);
    const unsigned int nHead = FileRecord(t, L"dir/b.txt").Revision;
    ASSERT_NE(nHead, 0u);
    ASSERT_TRUE(Change(ws, [](VRW::CChangeProxy& proxy) {
      VCM::CFilePath from(L"dir/b.txt");
      VCM::CFilePath to(L"dir/c2.txt");
      return proxy.MoveFile(from, to, L"", false, false);
    }));
    ASSERT_TRUE(Edit(ws, L"dir/c2.txt") || Edit(ws, L"dir/b.txt"));
    WriteFile(t.strFolderA + "/dir/c2.txt", "moved and edited\n");
    CDlgHost tHost;
    CChangesetDlgWorkspaceData* pData = WorkspaceData(t, CHANGESET_DLG_SUBMIT);
    CChangesetDlg& tDlg = *tHost.Open(pData);
    ClickTool(tDlg, CMD_VIEW_ITEMS);
    item.pszRenamePath = VCM::CFilePath(L"dir/c2.txt");
    CDiff* pDiff = dynamic_cast<CDiff*>(pData->CreateWindowFromChangeItem(item));
    ASSERT_NE(pDiff, nullptr);
    EXPECT_EQ(DiffSide(*pDiff, false), "dir b on dev\n");
    EXPECT_EQ(DiffSide(*pDiff, true), "moved and edited\n");
    EXPECT_EQ(DiffHeader(*pDiff, false), "Revision " + std::to_string(nHead)) << "the old path's head";
    EXPECT_EQ(DiffTitle(*pDiff), "dir/b.txt") << "the item's path names it";
  });
}

// File types and the head lookup, one row each: the item's own type or
// the head's, binary opening the local file with mode 0, and the reports
// of a missing revision record and a missing file record.
TEST(ChangesetDlgItemsGuiTest, TypesAndTheHeadLookup)
{
  struct TCase
  {
    const char* pszName;
    const wchar_t* pszItemType;
    bool bDropRevision;
    unsigned int nFileID;
    unsigned int nOpenMode;
    bool bDiff;
    const char* pszRow;
  };
  const TCase aCases[] = {
    {"no type: the head's", L"", false, 0, 9, true, nullptr},
    {"binary", L"application/octet-stream", false, 0, 0, true, nullptr},
    {"no revision record", L"", true, 0, 9, true, "The head revision record for 'a.txt' does not exist."},
    {"no file record", L"", false, 987654, 0, false, "The file record 'a.txt' does not exist."},
  };
  RunWithTwoUsers({"--repository", CHANGES}, [&](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    WriteFile(t.strFolderA + "/a.txt", "a local\n");
    CDlgHost tHost;
    CNotingData* pData = new CNotingData(t, CHANGESET_DLG_SUBMIT, LocalChange(t));
    CChangesetDlg& tDlg = *tHost.Open(pData);
    ClickTool(tDlg, CMD_VIEW_ITEMS);
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszName);
      VRO::TChangeItem item = ItemOf(t, L"a.txt", VRO::TChangeItem::TYPE_EDIT);
      item.pszMIMEType = tCase.pszItemType;
      if (tCase.nFileID != 0)
        item.tFileID = tCase.nFileID;
      if (tCase.bDropRevision)
      {
        VDB::TFileRevRecord revision;
        revision.FileID = item.tFileID;
        revision.StreamKey = 1;
        revision.Revision = 5;
        VDB::CIterator<VDB::TFileRevRecord> it(DB(t).GetFileRevTable(), 0, nullptr);
        ASSERT_TRUE(it.GetEqual(&revision, false));
        DB(t).Remove(DB(t).GetFileRevTable(), revision);
      }
      pData->aOpenModes.clear();
      const size_t nRows = tCase.pszRow != nullptr ? RowsStarting(tCase.pszRow) : 0;
      wxWindow* pWnd = pData->CreateWindowFromChangeItem(item);
      CDiff* pDiff = dynamic_cast<CDiff*>(pWnd);
      EXPECT_EQ(pDiff != nullptr, tCase.bDiff);
      if (tCase.pszRow != nullptr)
      {
        EXPECT_TRUE(WaitFor([&] { return RowsStarting(tCase.pszRow) == nRows + 1; }))
          << ::testing::PrintToString(LogPaneRows());
      }
      if (!tCase.bDiff)
      {
        EXPECT_TRUE(pWnd == nullptr || pWnd == pData->GetNullWnd());
        EXPECT_TRUE(pData->aOpenModes.empty());
        continue;
      }
      ASSERT_EQ(pData->aOpenModes, std::vector<unsigned int>{tCase.nOpenMode});
      EXPECT_EQ(DiffHeader(*pDiff, false), "Revision 5");
      EXPECT_EQ(DiffHeader(*pDiff, true), "Local Version");
      if (tCase.nOpenMode != 0)
      {
        EXPECT_EQ(DiffSide(*pDiff, true), "a local\n");
      }
    }
  });
}

// The road a user takes to an edit received from the server: the
// workspace's "Submitted Changesets", a double click on the changeset it
// took in, the contents view, its a.txt: the revision it started from
// against the one it made.
TEST(ChangesetDlgItemsGuiTest, AReceivedEditViewedFromTheSubmittedChangesets)
{
  CStderrCapture tErrors;
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
    WriteFile(t.strFolderB + "/a.txt", "a 6\n");
    unsigned int nChangeset = 0;
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"six", &nChangeset), 0u);
    ASSERT_TRUE(UpdateWorkspace(*t.wsA.GetObject()));
    const std::string strChangeset = std::to_string(nChangeset);

    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    CNodePtr submitted(t.pFactoryA->GetIntegChangesetsNode());
    pPsp->SelectNode(submitted);
    CListView* pList = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      pList = dynamic_cast<CListView*>(pPsp->GetDisplayIWnd());
      return pList != nullptr && pList->GetNode() == submitted && pList->FindItem(-1, strChangeset) >= 0;
    }));
    const long nRow = pList->FindItem(-1, strChangeset);
    ASSERT_EQ(pList->GetItemNode(nRow).GetType(), NODE_TYPE_INTEG_CHANGESET) << "taken in by the update";
    DoubleClickRow(*pList, nRow);
    CChangesetDlg* pDlg = ShownChangesetDlg(*pPsp->GetNotebook());
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "View changeset '" + strChangeset + "'");

    ClickTool(*pDlg, CMD_VIEW_CONTENTS);
    EXPECT_EQ(ListColumn(Items(*pDlg), 0), (std::vector<std::string>{"a.txt"}));
    CDiff* pDiff = dynamic_cast<CDiff*>(Select(*pDlg, "a.txt"));
    ASSERT_NE(pDiff, nullptr);
    EXPECT_TRUE(pDiff->IsShownOnScreen());
    EXPECT_EQ(SidesAndHeaders(*pDiff), (std::vector<std::string>{"a 5\n", "a 6\n", "Revision 5", "Revision 6"}));
    EXPECT_EQ(DiffTitle(*pDiff), "a.txt");
    pDlg->PerspectiveClose();
    EXPECT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) == nullptr; }));
  });
  EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
}

// Viewing: an edit the server made compares its base with its new
// revision, a pending changeset of key 2 reads the local revisions, and a
// changeset holding merge data shows the merge's sides, its added file
// even for Submit and its deleted file from disk.
TEST(ChangesetDlgItemsGuiTest, ViewedChangesetsAndMergeData)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    // B makes a.txt's revision 6; A gets it.
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
    WriteFile(t.strFolderB + "/a.txt", "a 6\n");
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"six"), 0u);
    ASSERT_TRUE(UpdateWorkspace(*t.wsA.GetObject()));

    VRO::TChange received;
    received.nStreamID = 2;
    {
      CDlgHost tHost;
      CChangesetDlgWorkspaceData* pData =
        new CChangesetDlgWorkspaceData(CHANGESET_DLG_VIEW, received, t.pFactoryA, VCM::CArray<unsigned int>());
      tHost.Open(pData);
      EXPECT_EQ(pData->GetChangeStream().StreamKey, 1u) << "a server stream numbered 2 is no local stream";
      VRO::TChangeItem item = ItemOf(t, L"a.txt", VRO::TChangeItem::TYPE_EDIT);
      item.nServerNewRevision = 6;
      item.nLocalBaseRevision = 0;
      CDiff* pDiff = dynamic_cast<CDiff*>(pData->CreateWindowFromChangeItem(item));
      ASSERT_NE(pDiff, nullptr);
      EXPECT_EQ(SidesAndHeaders(*pDiff), (std::vector<std::string>{"a 5\n", "a 6\n", "Revision 5", "Revision 6"}));
    }
    {
      VRO::TChange pending;
      pending.bPending = true;
      CDlgHost tHost;
      CChangesetDlgWorkspaceData* pData =
        new CChangesetDlgWorkspaceData(CHANGESET_DLG_VIEW, pending, t.pFactoryA, VCM::CArray<unsigned int>());
      tHost.Open(pData);
      EXPECT_EQ(pData->GetChangeStream().StreamKey, 2u);
      // Only the local pair names revisions that exist.
      VRO::TChangeItem item = ItemOf(t, L"a.txt", VRO::TChangeItem::TYPE_EDIT);
      item.nServerBaseRevision = 0;
      item.nLocalBaseRevision = 5;
      item.nLocalNewRevision = 6;
      CDiff* pDiff = dynamic_cast<CDiff*>(pData->CreateWindowFromChangeItem(item));
      ASSERT_NE(pDiff, nullptr);
      EXPECT_EQ(DiffHeader(*pDiff, false), "Revision 5");
      EXPECT_EQ(DiffHeader(*pDiff, true), "Revision 6");
      EXPECT_EQ(DiffSide(*pDiff, true), "a 6\n");
    }
    // Merge data of A's default changeset, which a change makes.
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/a.txt"));
    VRO::TChange local = LocalChange(t);
    ASSERT_FALSE(local.bHasMergeData);
    DB(t).PutMergeData(local.nID, 1, true, "original\n");
    DB(t).PutMergeData(local.nID, 1, false, "merged new\n");
    DB(t).PutMergeData(local.nID, 2, false, "added by the merge\n");
    local = LocalChange(t);
    ASSERT_TRUE(local.bHasMergeData);
    struct TCase
    {
      TChangesetDlgAction nAction;
      uint32_t nItem;
      uint16_t nType;
      const wchar_t* pszPath;
      const char* pszLeft;
      const char* pszShown;
    };
    const TCase aCases[] = {
      {CHANGESET_DLG_VIEW, 1, VRO::TChangeItem::TYPE_EDIT, L"a.txt", "original\n", "merged new\n"},
      {CHANGESET_DLG_SUBMIT, 2, VRO::TChangeItem::TYPE_ADD, L"dir/b.txt", nullptr, "added by the merge\n"},
      {CHANGESET_DLG_VIEW, 3, VRO::TChangeItem::TYPE_DELETE, L"dir/b.txt", nullptr, "dir b on dev\n"},
    };
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.nItem);
      CDlgHost tHost;
      CChangesetDlgWorkspaceData* pData =
        new CChangesetDlgWorkspaceData(tCase.nAction, local, t.pFactoryA, VCM::CArray<unsigned int>());
      tHost.Open(pData);
      VRO::TChangeItem item = ItemOf(t, tCase.pszPath, tCase.nType);
      item.nChangeID = local.nID;
      item.nItem = tCase.nItem;
      wxWindow* pWnd = pData->CreateWindowFromChangeItem(item);
      if (tCase.pszLeft != nullptr)
      {
        CDiff* pDiff = dynamic_cast<CDiff*>(pWnd);
        ASSERT_NE(pDiff, nullptr);
        EXPECT_EQ(DiffSide(*pDiff, false), tCase.pszLeft);
        EXPECT_EQ(DiffSide(*pDiff, true), tCase.pszShown);
        EXPECT_EQ(DiffHeader(*pDiff, false), "Original Version");
        EXPECT_EQ(DiffHeader(*pDiff, true), "New Version");
      }
      else
        EXPECT_EQ(EditorText(pWnd), tCase.pszShown);
    }
  });
}

// Faults, one row per item kind and way: a core exception is reported
// with the item's kind and shows the empty window; a missing revision,
// local file or merge stream shows it silently. No stream outlives a row.
TEST(ChangesetDlgItemsGuiTest, FaultsShowTheEmptyWindowAndLeaveNoStream)
{
  struct TCase
  {
    uint16_t nType;
    const char* pszCall;
    bool bThrow;
    bool bMergeData;
    const char* pszRow;
  };
  const TCase aCases[] = {
    {VRO::TChangeItem::TYPE_ADD, "GetLocalFile", true, false, "Failed to display add change item - boom"},
    {VRO::TChangeItem::TYPE_EDIT, "GetFileRevisionStream", true, false, "Failed to display edit change item - boom"},
    {VRO::TChangeItem::TYPE_DELETE, "GetFileRevisionFile", true, false,
     "Failed to display delete change item - boom"},
    {VRO::TChangeItem::TYPE_EDIT, "GetFileRevisionStream", false, false, nullptr},
    {VRO::TChangeItem::TYPE_EDIT, "GetLocalFile", false, false, nullptr},
    {VRO::TChangeItem::TYPE_ADD, "GetLocalFile", false, false, nullptr},
    {VRO::TChangeItem::TYPE_DELETE, "GetFileRevisionFile", false, false, nullptr},
    {VRO::TChangeItem::TYPE_ADD, "GetReadMergeStream", false, true, nullptr},
    {VRO::TChangeItem::TYPE_EDIT, "GetReadMergeStream", false, true, nullptr},
  };
  RunWithTwoUsers({"--repository", CHANGES}, [&](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    VRO::TChange local = LocalChange(t);
    DB(t).PutMergeData(local.nID, 1, true, "left\n");
    DB(t).PutMergeData(local.nID, 1, false, "right\n");
    local = LocalChange(t);
    VRO::TChange plain = local;
    plain.bHasMergeData = false;
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(std::to_string(tCase.nType) + " " + tCase.pszCall + (tCase.bThrow ? " throws" : " misses"));
      CDlgHost tHost;
      CChangesetDlgWorkspaceData* pData =
        new CChangesetDlgWorkspaceData(tCase.bMergeData ? CHANGESET_DLG_VIEW : CHANGESET_DLG_SUBMIT,
                                       tCase.bMergeData ? local : plain, t.pFactoryA, VCM::CArray<unsigned int>());
      tHost.Open(pData);
      VRO::TChangeItem item = ItemOf(t, L"a.txt", tCase.nType);
      item.nChangeID = local.nID;
      const long nStreams = VFH::CReadStream::GetLiveCount();
      const size_t nRows = LogPaneRows().size();
      int nAsked = 0;
      {
        CItemCallProbe tProbe([&](const char* pszCall) {
          if (std::string(pszCall) != tCase.pszCall)
            return false;
          ++nAsked;
          if (tCase.bThrow)
            throw ETestFault(L"boom");
          return true;
        });
        wxWindow* pWnd = pData->CreateWindowFromChangeItem(item);
        EXPECT_TRUE(pWnd == nullptr || pWnd == pData->GetNullWnd());
      }
      EXPECT_GE(nAsked, 1);
      EXPECT_EQ(VFH::CReadStream::GetLiveCount(), nStreams);
      if (tCase.pszRow != nullptr)
      {
        EXPECT_TRUE(WaitFor([&] { return RowsStarting(tCase.pszRow) == 1; }))
          << ::testing::PrintToString(LogPaneRows());
      }
      else
      {
        for (int i = 0; i < 3; ++i)
          wxTheApp->ProcessIdle();
        EXPECT_EQ(LogPaneRows().size(), nRows) << ::testing::PrintToString(LogPaneRows());
      }
    }
  });
}

// The file options: the workspace's line-ending options with the text bit;
// without a workspace none, and no item window.
TEST(ChangesetDlgItemsGuiTest, TheFileOptionsNeedAWorkspace)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    CDlgHost tHost;
    CChangesetDlgWorkspaceData* pData = WorkspaceData(t, CHANGESET_DLG_SUBMIT);
    tHost.Open(pData);
    unsigned short nOptions = 0;
    EXPECT_TRUE(pData->GetFileOptions(nOptions));
    EXPECT_EQ(nOptions, DB(t).GetLineEndingOptions() | 1);
    EXPECT_EQ(nOptions, VFH::CFileReadStream::OPEN_TEXT);

    CDlgHost tBare;
    CChangesetDlgWorkspaceData* pBare =
      new CChangesetDlgWorkspaceData(CHANGESET_DLG_SUBMIT, LocalChange(t), nullptr, VCM::CArray<unsigned int>());
    tBare.Open(pBare);
    nOptions = 77;
    EXPECT_FALSE(pBare->GetFileOptions(nOptions));
    EXPECT_EQ(nOptions, 77) << "left alone";
    EXPECT_EQ(pBare->CreateWindowFromChangeItem(ItemOf(t, L"a.txt", VRO::TChangeItem::TYPE_EDIT)), pBare->GetNullWnd());
  });
}

// A rename path that climbs out or is absolute opens nothing and writes
// nothing outside the workspace.
TEST(ChangesetDlgItemsGuiTest, UnsafeRenamePathsOpenNothing)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    WriteFile(t.strFolderA + "/../outside.txt", "outside\n");
    const std::string strOutside = t.strFolderA + "/../outside.txt";
    for (const wchar_t* pszRename : {L"../outside.txt", L"/x/y"})
    {
      SCOPED_TRACE(Text(pszRename));
      CDlgHost tHost;
      CChangesetDlgWorkspaceData* pData = WorkspaceData(t, CHANGESET_DLG_SUBMIT);
      tHost.Open(pData);
      for (uint16_t nType : {VRO::TChangeItem::TYPE_EDIT, VRO::TChangeItem::TYPE_ADD})
      {
        VRO::TChangeItem item = ItemOf(t, L"a.txt", nType);
        // The path as a record would carry it, items unchecked.
        item.pszRenamePath.Parse(pszRename);
        ASSERT_NE(item.pszRenamePath.GetSegmentCount(), 0);
        const size_t nRows = LogPaneRows().size();
        wxWindow* pWnd = pData->CreateWindowFromChangeItem(item);
        EXPECT_TRUE(pWnd == nullptr || pWnd == pData->GetNullWnd()) << nType;
        EXPECT_EQ(LogPaneRows().size(), nRows);
      }
      EXPECT_EQ(ReadFile(strOutside), "outside\n");
    }
  });
}

// The editor of an added file asks before the window's Submit sends what
// is on disk: a failed save stops the submit and keeps the window, No
// sends the disk's bytes, a good save sends the edited ones. What was
// sent is what the other user's update brings.
TEST(ChangesetDlgItemsGuiTest, SubmitAsksTheEditorToSaveFirst)
{
  struct TCase
  {
    const char* pszName;
    int nAnswer;
    bool bReadOnly;
    const char* pszSent;
  };
  const TCase aCases[] = {
    {"yes, the save fails", wxID_YES, true, nullptr},
    {"no", wxID_NO, false, "new bytes\n"},
    {"yes", wxID_YES, false, "edited new bytes\n"},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    RunWithTwoUsers({"--repository", CHANGES}, [&](TTwoUsers& t) {
      MakeThreeChanges(t);
      const std::string strNew = t.strFolderA + "/dir/new.txt";
      CWsPsp* pPsp = OpenWsPsp(t);
      ASSERT_NE(pPsp, nullptr);
      ASSERT_TRUE(t.pRootA->OnTreeCmd(20115, CPerspectivePtr(pPsp)));
      ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != nullptr; }));
      CChangesetDlg& tDlg = *ShownDlg(*pPsp);
      ClickTool(tDlg, CMD_VIEW_CONTENTS);
      wxWindow* pWnd = Select(tDlg, "dir/new.txt");
      ASSERT_NE(EditorCtrl(pWnd), nullptr);
      EditorCtrl(pWnd)->InsertText(0, L"edited ");
      tDlg.GetTopPane()->GetDescriptionCtrl()->SetValue(L"three items");
      if (tCase.bReadOnly)
        ::chmod(strNew.c_str(), 0444);
      const std::string strChangesets = t.a.tServer.Rows("SELECT count(*) FROM changeset");
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().nMessageBoxAnswer = tCase.nAnswer;
      wxCommandEvent tSubmit(wxEVT_MENU, 20115);
      tSubmit.SetEventObject(&tDlg);
      tDlg.GetEventHandler()->ProcessEvent(tSubmit);
      ASSERT_FALSE(CProbe::Record().aMessageBoxes.empty());
      EXPECT_EQ(CProbe::Record().aMessageBoxes[0], "Do you want to save changes to '" + strNew + "'?");
      if (tCase.pszSent == nullptr)
      {
        for (int i = 0; i < 5; ++i)
          wxTheApp->ProcessIdle();
        EXPECT_EQ(ShownDlg(*pPsp), &tDlg) << "the window stays open";
        EXPECT_FALSE(dynamic_cast<CChangesetDlgWorkspaceData*>(tDlg.GetData())->IsSubmitting());
        EXPECT_EQ(t.a.tServer.Rows("SELECT count(*) FROM changeset"), strChangesets) << "nothing submitted";
        EXPECT_EQ(ReadFile(strNew), "new bytes\n");
        ::chmod(strNew.c_str(), 0644);
        EditorCtrl(pWnd)->SetSavePoint();
      }
      else
      {
        EXPECT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != &tDlg; }, std::chrono::seconds(20)))
          << "a done submit closes the window";
        ASSERT_TRUE(UpdateWorkspace(*t.wsB.GetObject()));
        EXPECT_EQ(ReadFile(t.strFolderB + "/dir/new.txt"), tCase.pszSent);
      }
    });
    // Set inside the run, whichever way it ended.
    CProbe::Record().nMessageBoxAnswer = 5100;
  }
}

// Keywords: with the file type's keyword flag the head revision's side is
// expanded with its own revision and time, the local side as the revision
// the submit makes, now; without it both show the text as it stands.
TEST(ChangesetDlgItemsGuiTest, KeywordsAreExpandedOnBothSidesOfALocalEdit)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    WriteFile(t.strFolderA + "/k.txt", "$Revision$ $Date$\n");
    ASSERT_TRUE(Change(ws, [](VRW::CChangeProxy& proxy) {
      VCM::CFilePath path(L"k.txt");
      return proxy.AddFile(path, true, nullptr, true, L"", L"");
    }));
    ASSERT_EQ(SubmitAll(ws, L"keywords"), 0u);
    ASSERT_TRUE(Edit(ws, L"k.txt"));
    WriteFile(t.strFolderA + "/k.txt", "$Revision$ $Date$ edited\n");
    const VDB::TFileRecord file = FileRecord(t, L"k.txt");
    ASSERT_EQ(file.Revision, 1u);
    VDB::TFileRevRecord revision;
    revision.FileID = file.FileID;
    revision.StreamKey = 1;
    revision.Revision = 1;
    VDB::CIterator<VDB::TFileRevRecord> it(DB(t).GetFileRevTable(), 0, nullptr);
    ASSERT_TRUE(it.GetEqual(&revision, false));
    auto date = [](int64_t nTime) {
      return VCM::CTimestamp(nTime).Format(wxDateTime::UTC).utf8_string();
    };
    // k.txt takes a file type of its own, whose flag each round sets.
    VDB::TFileRecord typed = file;
    typed.MIMEType = L"text/x-keywords";
    DB(t).Update(DB(t).GetFileTable(), typed);
    VDB::TMIMERecord plain = DB(t).GetMIMERecordFromType(L"text/plain");
    plain.Type = typed.MIMEType;
    plain.SetKeyword(false);
    CDlgHost tHost;
    CChangesetDlgWorkspaceData* pData = WorkspaceData(t, CHANGESET_DLG_SUBMIT);
    CChangesetDlg& tDlg = *tHost.Open(pData);
    ClickTool(tDlg, CMD_VIEW_ITEMS);
    VRO::TChangeItem item = ItemOf(t, L"k.txt", VRO::TChangeItem::TYPE_EDIT);
    item.pszPath = VCM::CFilePath(L"k.txt");
    for (bool bKeywords : {false, true})
    {
      SCOPED_TRACE(bKeywords ? "keyword type" : "plain type");
      VDB::TMIMERecord type = plain;
      type.SetKeyword(bKeywords);
      DB(t).PutMIMERecord(type);
      const int64_t nBefore = VCM::CTimestamp::Now().GetUTC();
      CDiff* pDiff = dynamic_cast<CDiff*>(pData->CreateWindowFromChangeItem(item));
      const int64_t nAfter = VCM::CTimestamp::Now().GetUTC();
      ASSERT_NE(pDiff, nullptr);
      if (!bKeywords)
      {
        EXPECT_EQ(DiffSide(*pDiff, false), "$Revision$ $Date$\n");
        EXPECT_EQ(DiffSide(*pDiff, true), "$Revision$ $Date$ edited\n");
        continue;
      }
      EXPECT_EQ(DiffSide(*pDiff, false), "$Revision: 1 $ $Date: " + date(revision.Time) + " $\n");
      const std::string strRight = DiffSide(*pDiff, true);
      bool bNow = false;
      for (int64_t nTime = nBefore; nTime <= nAfter; ++nTime)
        bNow = bNow || strRight == "$Revision: 2 $ $Date: " + date(nTime) + " $ edited\n";
      EXPECT_TRUE(bNow) << strRight;
    }
  });
}

// Moving through a hundred items keeps one diff and one editor.
TEST(ChangesetDlgItemsGuiTest, OneDiffAndOneEditorServeEveryItem)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    MakeThreeChanges(t);
    CDlgHost tHost;
    CChangesetDlgWorkspaceData* pData = WorkspaceData(t, CHANGESET_DLG_SUBMIT);
    CChangesetDlg& tDlg = *tHost.Open(pData);
    ClickTool(tDlg, CMD_VIEW_CONTENTS);
    const char* aRows[] = {"a.txt", "dir/new.txt", "dir/b.txt"};
    for (int i = 0; i < 100; ++i)
      Select(tDlg, aRows[i % 3]);
    EXPECT_EQ(CountOf<CDiff>(tDlg), 1);
    EXPECT_EQ(CountOf<CEditor>(tDlg), 1);
    EXPECT_NE(dynamic_cast<CDiff*>(tDlg.GetBottomWnd()), nullptr) << "the hundredth is a.txt";
  });
}

} // namespace TEST
} // namespace KOLVEX
