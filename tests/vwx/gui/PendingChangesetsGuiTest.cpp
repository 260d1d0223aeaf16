// The pending changesets of A's workspace in the full client against the
// local server: B submits changes to files A is changing, A updates, and
// the workspace's "Pending Changesets" lists what the update could not
// take, with their items' conflicts, columns and order.

#include "ChangesetDlgFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VDBTransaction.h"
#include "VROIntegState.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"
#include "VRWChangeEnum.h"
#include "VRWChangeProxy.h"
#include "VRWLocalChanges.h"
#include "VRWMergeItems.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWMMergeCtrl.h"
#include "VWMMergeFrame.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgResolveData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXCommonMenu.h"
#include "VWXDiffHeaderCtrl.h"
#include "VWXDlgConfig.h"
#include "VWXFloatingFrame.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMsgBoxBase.h"
#include "VWXPendingChangesetItemNode.h"
#include "VWXPendingChangesetNode.h"
#include "VWXPendingChangesetsNode.h"
#include "VWXWsPsp.h"
#include "WaitFor.h"
#include "WorkspaceCommandsFixture.h"
#include "WorkspaceItemsFixture.h"

#include <wx/filefn.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <wx/weakref.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const int ID_INTEGRATE = 20131;

std::string Text(const VCM::CString& str)
{
  return str.ToUTF8String();
}

// The pending changesets the folder node lists after a refresh.
std::vector<CPendingChangesetNode*> ListPending(CPendingChangesetsNode& tFolder)
{
  VCM::CArray<CNodePtr> aChildren;
  tFolder.DoRefreshEx(aChildren);
  std::vector<CPendingChangesetNode*> aNodes;
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    CPendingChangesetNodePtr node(aChildren[i]);
    aNodes.push_back(static_cast<CPendingChangesetNode*>(node));
  }
  return aNodes;
}

// Whether the workspace's top folder shows the pending changesets' node.
bool RootShowsPending(TTwoUsers& t)
{
  t.pRootA->Refresh(0, true, false);
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool b = t.pRootA->GetFirstTreeChildItem(child, nCursor); b; b = t.pRootA->GetNextTreeChildItem(child, nCursor))
    if (child.GetType() == NODE_TYPE_PENDING_CHANGESETS)
      return true;
  return false;
}

// A is changing both files when B submits a.txt, then dir/b.txt, each in
// a changeset of its own.
void BSubmitsTwoOfAsFiles(TTwoUsers& t)
{
  ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
  ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/b.txt"));
  WriteFile(t.strFolderA + "/a.txt", "A's a\n");
  WriteFile(t.strFolderA + "/dir/b.txt", "A's b\n");
  ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
  WriteFile(t.strFolderB + "/a.txt", "B's a\n");
  ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B's a"), 0u);
  ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"dir/b.txt"));
  WriteFile(t.strFolderB + "/dir/b.txt", "B's b\n");
  ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B's b"), 0u);
  VRO::COptionsConfig().SetAutoMerge(false);
}

bool MenuHas(CNode& tNode, int nId, const std::string& strLabel)
{
  CCommonMenu menu(nullptr, false, false, false);
  tNode.PopulateTreeMenu(menu);
  wxMenuItem* pItem = menu.FindItem(nId);
  return pItem != nullptr && pItem->GetItemLabel().utf8_string() == strLabel;
}

// A merge into A's workspace left waiting: a local changeset of its own
// and one file still to integrate. Its pending changeset's record, with an
// empty ID when it could not be made.
VRO::TChange LeaveAPendingMerge(TTwoUsers& t, int nItems = 1)
{
  VRW::CWorkspace& ws = *t.wsA.GetObject();
  VCM::CString strID;
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
    if (!proxy.IsOk() || proxy->CreateLocalChangeset(L"Merge from main", strID, VCM::CIdentity()) != 0 ||
        proxy->Commit(false))
      return VRO::TChange();
  }
  VDB::TChangeRecord record;
  if (!VRW::CLocalChanges(ws).FindChange(strID, record))
    return VRO::TChange();
  VRW::CMergeItems::TMerge merge;
  merge.nChangeID = record.ChangeID;
  merge.nMergeID = 77;
  std::vector<VRW::CMergeItems::TItem> aItems(static_cast<size_t>(nItems));
  for (int i = 0; i < nItems; ++i)
    aItems[static_cast<size_t>(i)].strPath =
      i == 0 ? VCM::CString(L"a.txt") : VCM::CString(L"new/f" + std::to_wstring(i) + L".txt");
  {
    VDB::CTransaction transaction(ws.GetDB(), VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
    VRW::CMergeItems(*ws.GetDB()).Add(merge, aItems);
    transaction.Commit();
  }
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = ws.GetPendingChanges();
  for (bool b = pending.IsOk() && pending->GetFirst(); b; b = pending->GetNext())
    if (pending->GetChange().bPendingMerge)
      return pending->GetChange();
  return VRO::TChange();
}

std::vector<std::string> StaticTexts(wxWindow& tWnd)
{
  std::vector<std::string> aTexts;
  for (wxWindow* pChild : tWnd.GetChildren())
  {
    if (auto* pText = dynamic_cast<wxStaticText*>(pChild))
      aTexts.push_back(pText->GetLabel().utf8_string());
    const std::vector<std::string> aBelow = StaticTexts(*pChild);
    aTexts.insert(aTexts.end(), aBelow.begin(), aBelow.end());
  }
  return aTexts;
}

size_t MergesLeft(TTwoUsers& t)
{
  return VRW::CMergeItems(*t.wsA.GetObject()->GetDB()).Merges().size();
}

} // namespace

// A merge's pending changeset is deleted after the question, whose Yes is
// never remembered while a remembered No deletes nothing unasked; without
// a change proxy both messages are shown and nothing goes.
TEST(PendingChangesetsGuiTest, DeletingAPendingMerge)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const VRO::TChange change = LeaveAPendingMerge(t);
    ASSERT_FALSE(change.pszID.IsEmpty());
    const std::string strID = Text(change.pszID);
    CPendingChangesetsNode& tFolder = *static_cast<CPendingChangesetsNode*>(t.pFactoryA->GetPendingChangesetsNode());
    std::vector<CPendingChangesetNode*> aPending = ListPending(tFolder);
    ASSERT_EQ(aPending.size(), 1u);
    CPendingChangesetNode& tNode = *aPending[0];
    ASSERT_TRUE(tNode.OnTreeUpdateUI(20166));
    const CPerspectivePtr none;

    {
      // Without a change proxy: the error, then the warning.
      CModalDriver tDriver;
      std::string strTitle;
      std::string strDefault;
      std::vector<std::string> aTexts;
      tDriver.Answer(wxID_YES, [&](wxDialog& dialog) {
        strTitle = dialog.GetTitle().utf8_string();
        aTexts = StaticTexts(dialog);
        wxWindow* pDefault = dialog.GetDefaultItem();
        strDefault = pDefault != nullptr ? pDefault->GetName().utf8_string() : std::string();
      });
      VRW::CWorkspace::GiveNoChangeProxyOnce();
      EXPECT_TRUE(tNode.OnTreeCmd(20166, none));
      EXPECT_EQ(strTitle, "Delete Pending Changeset");
      EXPECT_EQ(strDefault, "btnNo") << "Enter answers No";
      EXPECT_NE(
        std::find(aTexts.begin(), aTexts.end(), "Are you sure you want to delete pending change '" + strID + "'?"),
        aTexts.end());
      EXPECT_TRUE(
        LogPaneHasRow("Failed to delete pending changeset '" + strID + "'. Unable to get change proxy for edit."));
      EXPECT_TRUE(LogPaneHasRow("Failed to delete pending change '" + strID + "'"));
      EXPECT_EQ(MergesLeft(t), 1u);
    }
    {
      // No, remembered: the next time nothing is asked and nothing goes.
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnNo")});
      EXPECT_TRUE(tNode.OnTreeCmd(20166, none));
      const size_t nShown = tDriver.GetEntered().size();
      EXPECT_TRUE(tNode.OnTreeCmd(20166, none));
      EXPECT_EQ(tDriver.GetEntered().size(), nShown) << "not asked again";
      EXPECT_EQ(MergesLeft(t), 1u);
      const VWX::CDlgConfig config(L"MsgPendingChangesetDelete", 0, 0);
      config.Write(L"show", true);
    }
    {
      // Yes with the tick: deleted, listed no more, and asked again later.
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnYes")});
      EXPECT_TRUE(tNode.OnTreeCmd(20166, none));
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_TRUE(LogPaneHasRow("Deleted pending change '" + strID + "'"));
      EXPECT_EQ(MergesLeft(t), 0u);
      EXPECT_TRUE(ListPending(tFolder).empty());
    }
    {
      const VRO::TChange again = LeaveAPendingMerge(t);
      ASSERT_FALSE(again.pszID.IsEmpty());
      aPending = ListPending(tFolder);
      ASSERT_EQ(aPending.size(), 1u);
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::Press("btnNo")});
      EXPECT_TRUE(aPending[0]->OnTreeCmd(20166, none));
      EXPECT_TRUE(tDriver.AllUsed()) << "a remembered Yes would not ask";
      EXPECT_EQ(MergesLeft(t), 1u);
    }
  });
}

// A's update in A's perspective, its conflict box answered, until the
// first pending changeset's window shows its items.
CChangesetDlg* UpdateToFirst(TTwoUsers& t, CWsPsp& tPsp, int nItems)
{
  VRO::COptionsConfig().SetUpdatePreviews(false);
  CModalDriver tDriver;
  tDriver.Answer(wxID_OK, [](wxDialog&) {});
  if (!t.pRootA->DoSynchronousUpdate(CPerspectivePtr(&tPsp), true, false, 0, false) ||
      !WaitFor([&] { return ShownDlg(tPsp) != nullptr; }))
    return nullptr;
  CChangesetDlg* pDlg = ShownDlg(tPsp);
  if (!WaitFor([&] { return ItemsListed(*pDlg, nItems); }))
    return nullptr;
  pDlg->GetTopPane()->GetDescriptionCtrl()->SetValue(L"Took B's changes");
  return pDlg;
}

// The window's only item settled with the server's file, then saved.
void AcceptAndSave(CWsPsp& tPsp, CChangesetDlg& tDlg)
{
  CListView& tItems = *tDlg.GetTopPane()->GetItemsView();
  ASSERT_EQ(tItems.GetItemCount(), 1);
  CNodePtr item = tItems.GetItemNode(0);
  ASSERT_TRUE(item->OnListCmd(CPendingChangesetItemNode::ID_ACCEPT_SERVER, CPerspectivePtr(&tPsp)));
  wxCommandEvent tEvent(wxEVT_MENU, 20105);
  tEvent.SetEventObject(&tDlg);
  tDlg.GetEventHandler()->ProcessEvent(tEvent);
}

// The changeset window somewhere inside the window; null without one.
CChangesetDlg* FindDlg(wxWindow& tWnd)
{
  if (auto* pDlg = dynamic_cast<CChangesetDlg*>(&tWnd))
    return pDlg;
  for (wxWindow* pChild : tWnd.GetChildren())
    if (CChangesetDlg* pDlg = FindDlg(*pChild))
      return pDlg;
  return nullptr;
}

// The changeset windows of the floating frames, newest frame last.
std::vector<CChangesetDlg*> FloatingDlgs()
{
  std::vector<CChangesetDlg*> aDlgs;
  for (wxWindowList::compatibility_iterator n = wxTopLevelWindows.GetFirst(); n; n = n->GetNext())
    if (CFloatingFrame* pFrame = dynamic_cast<CFloatingFrame*>(n->GetData()))
      if (!pFrame->IsBeingDeleted())
        if (CChangesetDlg* pDlg = FindDlg(*pFrame))
          aDlgs.push_back(pDlg);
  return aDlgs;
}

// Closes the resolve window without saving (No to its question) and waits
// until the perspective no longer shows it.
void CloseUnsaved(CWsPsp& tPsp, CChangesetDlg& tDlg)
{
  TProbeRecord& tRecord = CProbe::Record();
  tRecord.nMessageBoxAnswer = wxID_NO;
  EXPECT_TRUE(tDlg.PerspectiveClose());
  tRecord.nMessageBoxAnswer = 5100;
  EXPECT_TRUE(WaitFor([&] { return ShownDlg(tPsp) != &tDlg; }));
}

// B's two changesets, then A's update in A's workspace perspective, with
// the first pending changeset's window shown.
CChangesetDlg* TwoPendingAndTheFirstShown(TTwoUsers& t, CWsPsp*& pPsp)
{
  BSubmitsTwoOfAsFiles(t);
  pPsp = OpenWsPsp(t);
  return pPsp != nullptr && !::testing::Test::HasFatalFailure() ? UpdateToFirst(t, *pPsp, 1) : nullptr;
}

// Nothing pending: the node is hidden. After A's update two changesets
// wait, listed in the server's order under "Ref No"/"Description", the
// folder bold and counted; only the first integrates on its own.
TEST(PendingChangesetsGuiTest, TheFolderCountsItsChangesetsAndOnlyTheFirstIntegrates)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CPendingChangesetsNode& tFolder = *static_cast<CPendingChangesetsNode*>(t.pFactoryA->GetPendingChangesetsNode());
    EXPECT_TRUE(ListPending(tFolder).empty());
    EXPECT_EQ(Text(tFolder.GetTreeTxt()), "Pending Changesets (0)");
    EXPECT_FALSE(RootShowsPending(t));

    ASSERT_NO_FATAL_FAILURE(BSubmitsTwoOfAsFiles(t));
    // The update as the Update command runs it, in A's perspective: its
    // conflict box answered, the first pending changeset's window opens.
    VRO::COptionsConfig().SetUpdatePreviews(false);
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    {
      CModalDriver tDriver;
      tDriver.Answer(wxID_OK, [](wxDialog&) {});
      ASSERT_TRUE(t.pRootA->DoSynchronousUpdate(CPerspectivePtr(pPsp), true, false, 0, false));
      ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != nullptr; }));
    }
    EXPECT_TRUE(RootShowsPending(t));
    const std::vector<CPendingChangesetNode*> aPending = ListPending(tFolder);
    ASSERT_EQ(aPending.size(), 2u);
    EXPECT_EQ(Text(tFolder.GetTreeTxt()), "Pending Changesets (2)");
    EXPECT_TRUE(tFolder.IsBold());
    ASSERT_EQ(tFolder.GetListColCount(), 2);
    EXPECT_EQ(Text(tFolder.GetListColHeader(0)), "Ref No");
    EXPECT_EQ(Text(tFolder.GetListColHeader(1)), "Description");
    EXPECT_EQ(tFolder.GetListColWidth(0), 100);
    EXPECT_EQ(tFolder.GetListColWidth(1), 400);
    EXPECT_TRUE(MenuHas(tFolder, ID_INTEGRATE, "&Integrate"));
    EXPECT_TRUE(tFolder.OnTreeUpdateUI(ID_INTEGRATE));

    // Each shows its ID under "Ref No", conflicts in its image; the
    // earlier changeset comes first and alone may integrate.
    EXPECT_LT(aPending[0]->GetChange().nRefNo, aPending[1]->GetChange().nRefNo);
    for (size_t i = 0; i < aPending.size(); ++i)
    {
      SCOPED_TRACE(i);
      EXPECT_EQ(aPending[i]->GetListColTxt(0), aPending[i]->GetChange().pszID);
      EXPECT_EQ(aPending[i]->GetTreeImage(false), static_cast<EImageId>(29));
      EXPECT_EQ(Text(aPending[i]->GetTitle()), "Details of change " + Text(aPending[i]->GetTreeTxt()));
      EXPECT_TRUE(MenuHas(*aPending[i], ID_INTEGRATE, "&Integrate"));
      EXPECT_EQ(aPending[i]->OnTreeUpdateUI(ID_INTEGRATE), i == 0);
      EXPECT_TRUE(aPending[i]->OnTreeUpdateUI(20164));
      // Not a merge's pending changeset: nothing to delete.
      EXPECT_FALSE(aPending[i]->OnTreeUpdateUI(20166));
      const char* const HEADERS[] = {"Path", "Type", "Revision", "Modified", "Rename Path"};
      for (int nColumn = 0; nColumn < 5; ++nColumn)
        EXPECT_EQ(Text(aPending[i]->GetListColHeader(nColumn)), HEADERS[nColumn]);
    }
    EXPECT_LT(tFolder.Sort(CNodePtr(aPending[0]), CNodePtr(aPending[1]), 0), 0);
    EXPECT_GT(tFolder.Sort(CNodePtr(aPending[1]), CNodePtr(aPending[0]), 0), 0);

    // The update opened the first, named by its ID.
    CChangesetDlg* pDlg = ShownDlg(*pPsp);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(Text(pDlg->GetTitle()), "Resolve changeset '" + Text(aPending[0]->GetChange().pszID) + "'");
    CloseUnsaved(*pPsp, *pDlg);
  });
}

// Under "Ref No" the folder orders by reference number, not by the text
// shown, and numbers far apart do not wrap round.
TEST(PendingChangesetsGuiTest, RefNoSortsByNumber)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CPendingChangesetsNode& tFolder = *static_cast<CPendingChangesetsNode*>(t.pFactoryA->GetPendingChangesetsNode());
    struct TCase
    {
      uint32_t nFirst;
      const wchar_t* pszFirst;
      uint32_t nSecond;
      const wchar_t* pszSecond;
      int nExpected;
    };
    const TCase CASES[] = {
      {9, L"9", 10, L"10", -1},          {10, L"10", 9, L"9", 1}, {1, L"z1", 0xFFFFFFF0u, L"a2", -1},
      {0xFFFFFFF0u, L"y1", 1, L"b2", 1}, {7, L"x7", 7, L"y7", 0},
    };
    for (const TCase& c : CASES)
    {
      SCOPED_TRACE(Text(c.pszFirst));
      VRO::TChange first;
      first.nID = 0x7F000001;
      first.nRefNo = c.nFirst;
      first.pszID = c.pszFirst;
      VRO::TChange second = first;
      second.nID = 0x7F000002;
      second.nRefNo = c.nSecond;
      second.pszID = c.pszSecond;
      CNodePtr a(t.pFactoryA->GetPendingChangesetNode(first, nullptr, false));
      CNodePtr b(t.pFactoryA->GetPendingChangesetNode(second, nullptr, false));
      const int nResult = tFolder.Sort(a, b, 0);
      EXPECT_EQ((nResult > 0) - (nResult < 0), c.nExpected);
    }
  });
}

// An item's row by its kind, without a resolve window: only a file's add
// or edit shows a revision and time, a time of zero shows none.
TEST(PendingChangesetsGuiTest, AnItemsRowFollowsItsKind)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    struct TCase
    {
      uint16_t nType;
      bool bTime;
      const char* pszType;
      bool bRevision;
      int nImage;
    };
    const TCase CASES[] = {
      {VRO::TChangeItem::TYPE_ADD, true, "Add", true, 14},
      {VRO::TChangeItem::TYPE_EDIT, true, "Edit", true, 16},
      {VRO::TChangeItem::TYPE_EDIT, false, "Edit", true, 16},
      {VRO::TChangeItem::TYPE_ADD_FOLDER, true, "Add", false, 21},
      {VRO::TChangeItem::TYPE_DELETE, true, "Delete", false, 15},
      {VRO::TChangeItem::TYPE_DELETE_FOLDER, true, "Delete", false, 22},
    };
    unsigned int nItem = 1;
    for (const TCase& c : CASES)
    {
      SCOPED_TRACE(nItem);
      VRO::TChangeItem item;
      item.nChangeID = 0x7F000010;
      item.pszChangeID = L"kinds";
      item.nItem = nItem++;
      item.nType = c.nType;
      item.pszPath = VCM::CFilePath(L"dir/x.txt");
      item.pszRenamePath = VCM::CFilePath(L"dir/y.txt");
      item.nServerNewRevision = 4;
      if (c.bTime)
        item.oTimestamp = VCM::CTimestamp(static_cast<int64_t>(1700000000));
      CPendingChangesetItemNodePtr node = t.pFactoryA->GetPendingChangesetItemNode(item, nullptr);
      CPendingChangesetItemNode& tNode = *static_cast<CPendingChangesetItemNode*>(node);
      EXPECT_FALSE(tNode.HasConflicts());
      EXPECT_EQ(Text(tNode.GetListColTxt(0)), "dir/x.txt");
      EXPECT_EQ(Text(tNode.GetListColTxt(1)), c.pszType);
      EXPECT_EQ(Text(tNode.GetListColTxt(2)), c.bRevision ? "4" : "");
      EXPECT_EQ(tNode.GetListColTxt(3).IsEmpty(), !(c.bRevision && c.bTime));
      EXPECT_EQ(Text(tNode.GetListColTxt(4)), "dir/y.txt");
      EXPECT_EQ(tNode.GetTreeImage(false), static_cast<EImageId>(c.nImage));
    }
  });
}

// In the resolve window an unresolved conflict shows "Conflict " and image
// 6, comes first under any column, and once the server's file is taken
// shows image 7 and its plain kind.
TEST(PendingChangesetsGuiTest, ConflictsComeFirstAndShowTheirState)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/b.txt"));
    WriteFile(t.strFolderA + "/a.txt", "A's a\n");
    WriteFile(t.strFolderA + "/dir/b.txt", "A's b\n");
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"dir/b.txt"));
    WriteFile(t.strFolderB + "/a.txt", "B's a\n");
    WriteFile(t.strFolderB + "/dir/b.txt", "B's b\n");
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes both"), 0u);
    VRO::COptionsConfig().SetAutoMerge(false);
    VRO::COptionsConfig().SetUpdatePreviews(false);

    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    CModalDriver tDriver;
    tDriver.Answer(wxID_OK, [](wxDialog&) {});
    ASSERT_TRUE(t.pRootA->DoSynchronousUpdate(CPerspectivePtr(pPsp), true, false, 0, false));
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != nullptr; }));
    CChangesetDlg* pDlg = ShownDlg(*pPsp);
    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    ASSERT_TRUE(WaitFor([&] { return ItemsListed(*pDlg, 2); }));
    auto* pData = dynamic_cast<CChangesetDlgResolveData*>(pDlg->GetData());
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(Text(pDlg->GetTitle()).rfind("Resolve changeset '", 0), 0u) << Text(pDlg->GetTitle());

    CPendingChangesetsNode& tFolder = *static_cast<CPendingChangesetsNode*>(t.pFactoryA->GetPendingChangesetsNode());
    const std::vector<CPendingChangesetNode*> aPending = ListPending(tFolder);
    ASSERT_EQ(aPending.size(), 1u);
    CPendingChangesetNode& tPending = *aPending[0];
    ASSERT_EQ(tPending.GetResolveData(), pData);
    CPendingChangesetItemNode* pA = nullptr;
    CPendingChangesetItemNode* pB = nullptr;
    for (int i = 0; i < tPending.GetChildren().GetCount(); ++i)
    {
      CPendingChangesetItemNodePtr item(tPending.GetChildren()[i]);
      CPendingChangesetItemNode* pItem = static_cast<CPendingChangesetItemNode*>(item);
      ASSERT_NE(pItem, nullptr);
      (Text(pItem->GetListColTxt(0)) == "a.txt" ? pA : pB) = pItem;
    }
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    for (CPendingChangesetItemNode* pItem : {pA, pB})
    {
      EXPECT_TRUE(pItem->HasConflicts());
      EXPECT_EQ(Text(pItem->GetListColTxt(1)), "Conflict Edit");
      EXPECT_EQ(pItem->GetTreeImage(false), static_cast<EImageId>(6));
      EXPECT_TRUE(pItem->OnListUpdateUI(CPendingChangesetItemNode::ID_ACCEPT_SERVER));
    }
    // Both in conflict: by path.
    EXPECT_LT(tPending.Sort(CNodePtr(pA), CNodePtr(pB), 0), 0);

    // Both rows may be chosen at once; the merge below shows one item's
    // only while one is selected.
    EXPECT_FALSE(tItems.HasFlag(wxLC_SINGLE_SEL));
    tItems.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    tItems.SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ASSERT_TRUE(WaitFor([&] { return tItems.GetSelectedItemCount() == 2 && !pDlg->GetSelectedNode(); }));
    tItems.SetItemState(1, 0, wxLIST_STATE_SELECTED);
    ASSERT_TRUE(WaitFor([&] { return static_cast<bool>(pDlg->GetSelectedNode()); }));

    ASSERT_TRUE(pA->OnListCmd(CPendingChangesetItemNode::ID_ACCEPT_SERVER, CPerspectivePtr(pPsp)));
    EXPECT_FALSE(pA->HasConflicts());
    EXPECT_EQ(Text(pA->GetListColTxt(1)), "Edit");
    EXPECT_EQ(pA->GetTreeImage(false), static_cast<EImageId>(7));
    // dir/b.txt, still in conflict, now comes first under every column.
    for (char nColumn = 0; nColumn < 5; ++nColumn)
    {
      SCOPED_TRACE(static_cast<int>(nColumn));
      EXPECT_GT(tPending.Sort(CNodePtr(pA), CNodePtr(pB), nColumn), 0);
      EXPECT_LT(tPending.Sort(CNodePtr(pB), CNodePtr(pA), nColumn), 0);
    }

    // A conflict of a kind the commands do not handle still counts and
    // shows, with the resolve commands off.
    VRO::CIntegState* pState = pData->GetState();
    ASSERT_NE(pState, nullptr);
    pState->SetConflictType(pState->FindItem(pB->GetChangeItem().tFileID), 6);
    EXPECT_TRUE(pB->HasConflicts());
    EXPECT_EQ(pB->GetTreeImage(false), static_cast<EImageId>(6));
    EXPECT_FALSE(pB->OnListUpdateUI(CPendingChangesetItemNode::ID_ACCEPT_SERVER));
    EXPECT_FALSE(pB->OnListUpdateUI(CPendingChangesetItemNode::ID_ACCEPT_LOCAL));

    CloseUnsaved(*pPsp, *pDlg);
  });
}

// Saving the first of two conflicting pending changesets integrates the
// rest, brings the workspace up to date and opens the second in the same
// perspective; after the second nothing more opens.
TEST(PendingChangesetsGuiTest, SavingTheFirstOpensTheNextUntilNoneIsLeft)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pFirst = TwoPendingAndTheFirstShown(t, pPsp);
    ASSERT_NE(pFirst, nullptr);
    const std::string strFirst = Text(pFirst->GetTitle());
    // Watched, not compared by address: the next window may take the
    // address of the first once it is gone.
    const wxWeakRef<CChangesetDlg> tFirst(pFirst);
    ASSERT_NO_FATAL_FAILURE(AcceptAndSave(*pPsp, *pFirst));
    ASSERT_TRUE(WaitFor([&] { return !tFirst && ShownDlg(*pPsp) != nullptr; }, std::chrono::seconds(20)));
    CChangesetDlg* pSecond = ShownDlg(*pPsp);
    EXPECT_NE(Text(pSecond->GetTitle()), strFirst);
    EXPECT_EQ(Text(pSecond->GetTitle()).rfind("Resolve changeset '", 0), 0u);
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), "B's a\n");
    CListView& tItems = *pSecond->GetTopPane()->GetItemsView();
    ASSERT_TRUE(WaitFor([&] { return ItemsListed(*pSecond, 1); }));
    EXPECT_EQ(tItems.GetItemText(0).utf8_string(), "dir/b.txt");
    pSecond->GetTopPane()->GetDescriptionCtrl()->SetValue(L"Took B's b");

    const wxWeakRef<CChangesetDlg> tSecond(pSecond);
    ASSERT_NO_FATAL_FAILURE(AcceptAndSave(*pPsp, *pSecond));
    ASSERT_TRUE(WaitFor([&] { return !tSecond; }, std::chrono::seconds(20)));
    for (int i = 0; i < 20; ++i)
      wxTheApp->ProcessIdle();
    EXPECT_EQ(ShownDlg(*pPsp), nullptr) << "nothing is left to open";
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), "B's b\n");
    VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = t.wsA.GetObject()->GetPendingChanges();
    EXPECT_FALSE(pending.IsOk() && pending->GetFirst());
  });
}

// When the rest cannot be integrated the user is told, and nothing opens.
TEST(PendingChangesetsGuiTest, AFailedStartOfTheRestOpensNothing)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pFirst = TwoPendingAndTheFirstShown(t, pPsp);
    ASSERT_NE(pFirst, nullptr);
    VRO::CIntegState::FailNextStart();
    const wxWeakRef<CChangesetDlg> tFirst(pFirst);
    ASSERT_NO_FATAL_FAILURE(AcceptAndSave(*pPsp, *pFirst));
    ASSERT_TRUE(WaitFor([&] { return !tFirst; }, std::chrono::seconds(20)));
    ASSERT_TRUE(
      WaitFor([&] { return LogPaneHasRow("Failed to integrate the pending changesets."); }, std::chrono::seconds(20)));
    for (int i = 0; i < 20; ++i)
      wxTheApp->ProcessIdle();
    EXPECT_EQ(ShownDlg(*pPsp), nullptr);
    // The second stays pending for later.
    CPendingChangesetsNode& tFolder = *static_cast<CPendingChangesetsNode*>(t.pFactoryA->GetPendingChangesetsNode());
    EXPECT_EQ(ListPending(tFolder).size(), 1u);
  });
}

// The integration runs on a worker: what the core throws there comes back
// as the command's warning, and the pending changesets stay.
TEST(PendingChangesetsGuiTest, AnIntegrationThatThrowsIsToldAsTheCommandsWarning)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pFirst = TwoPendingAndTheFirstShown(t, pPsp);
    ASSERT_NE(pFirst, nullptr);
    CloseUnsaved(*pPsp, *pFirst);
    CPendingChangesetsNode& tFolder = *static_cast<CPendingChangesetsNode*>(t.pFactoryA->GetPendingChangesetsNode());
    ASSERT_EQ(ListPending(tFolder).size(), 2u);

    VRO::CIntegState::ThrowFromNextStart(ENOSPC);
    EXPECT_TRUE(tFolder.OnTreeCmd(ID_INTEGRATE, CPerspectivePtr(pPsp)));
    const std::string strWarning =
      std::string("Handled exception when processing changeset command '20131' (") + std::strerror(ENOSPC) + ")";
    ASSERT_TRUE(WaitFor([&] { return LogPaneHasRow(strWarning); }, std::chrono::seconds(20))) << strWarning;
    for (int i = 0; i < 20; ++i)
      wxTheApp->ProcessIdle();
    EXPECT_EQ(ShownDlg(*pPsp), nullptr);
    EXPECT_EQ(ListPending(tFolder).size(), 2u);
  });
}

// A large changeset lists its items under a progress unless the fetch
// limit is 50 or less; the limit only sizes it, every item is listed.
TEST(PendingChangesetsGuiTest, ALargeChangesetListsUnderAProgress)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    struct TCase
    {
      bool bFetchAll;
      uint32_t nFetchCount;
      int nItems;
      bool bProgress;
    };
    const TCase CASES[] = {
      {true, 500, 51, true},
      {true, 500, 50, false},
      {false, 20, 1000, false},
      {false, 60, 51, true},
    };
    std::vector<CPendingChangesetNode::TProgress> aRecord;
    CPendingChangesetNode::RecordProgress(&aRecord);
    CPendingChangesetsNode& tFolder = *static_cast<CPendingChangesetsNode*>(t.pFactoryA->GetPendingChangesetsNode());
    for (const TCase& c : CASES)
    {
      SCOPED_TRACE(c.nItems);
      VRO::COptionsConfig().SetFetchAllChanges(c.bFetchAll);
      VRO::COptionsConfig().SetFetchChangeCount(c.nFetchCount);
      const VRO::TChange change = LeaveAPendingMerge(t, c.nItems);
      ASSERT_FALSE(change.pszID.IsEmpty());
      const std::vector<CPendingChangesetNode*> aPending = ListPending(tFolder);
      ASSERT_EQ(aPending.size(), 1u);
      aRecord.clear();
      VCM::CArray<CNodePtr> aItems;
      EXPECT_TRUE(aPending[0]->DoRefreshEx(aItems));
      EXPECT_EQ(aItems.GetCount(), c.nItems);
      if (c.bProgress)
      {
        ASSERT_EQ(aRecord.size(), 2u);
        EXPECT_EQ(aRecord[0].strText, L"Preparing to display change items");
        EXPECT_EQ(aRecord[0].nTotal, 2);
        EXPECT_EQ(aRecord[1].strText, L"Populating List");
        EXPECT_EQ(aRecord[1].nTotal, c.bFetchAll ? c.nItems : static_cast<int>(c.nFetchCount));
      }
      else
        EXPECT_TRUE(aRecord.empty());
      VRW::CMergeItems(*t.wsA.GetObject()->GetDB()).Remove(change.nID & ~VRW::CMergeItems::PENDING_BIT);
    }
    CPendingChangesetNode::RecordProgress(nullptr);
    VRO::COptionsConfig().SetFetchAllChanges(true);
    VRO::COptionsConfig().SetFetchChangeCount(500);
  });
}

// A resolve window that floated is followed by the next one in a floating
// frame of its own, not in the perspective.
TEST(PendingChangesetsGuiTest, TheNextOpensInAFloatingFrameWhenTheSavedOneFloated)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pShown = TwoPendingAndTheFirstShown(t, pPsp);
    ASSERT_NE(pShown, nullptr);
    CloseUnsaved(*pPsp, *pShown);

    CPendingChangesetsNode& tFolder = *static_cast<CPendingChangesetsNode*>(t.pFactoryA->GetPendingChangesetsNode());
    const std::vector<CPendingChangesetNode*> aPending = ListPending(tFolder);
    ASSERT_EQ(aPending.size(), 2u);
    const std::string strSecond = Text(aPending[1]->GetChange().pszID);
    (new CFloatingFrame(false))->OpenWindow(CNodePtr(aPending[0]), WND_LAUNCH_DEFAULT, 0);
    ASSERT_TRUE(WaitFor([&] { return FloatingDlgs().size() == 1; }));
    CChangesetDlg* pFirst = FloatingDlgs()[0];
    ASSERT_TRUE(WaitFor([&] { return ItemsListed(*pFirst, 1); }));
    pFirst->GetTopPane()->GetDescriptionCtrl()->SetValue(L"Took B's a");
    // Watched, not compared by address: the next window may take the
    // address of the first once it is gone.
    const wxWeakRef<CChangesetDlg> tFirst(pFirst);
    ASSERT_NO_FATAL_FAILURE(AcceptAndSave(*pPsp, *pFirst));

    ASSERT_TRUE(WaitFor([&] { return !tFirst && FloatingDlgs().size() == 1; }, std::chrono::seconds(20)));
    CChangesetDlg* pNext = FloatingDlgs()[0];
    EXPECT_EQ(Text(pNext->GetTitle()), "Resolve changeset '" + strSecond + "'");
    EXPECT_EQ(ShownDlg(*pPsp), nullptr) << "not in the perspective";
    TProbeRecord& tRecord = CProbe::Record();
    tRecord.nMessageBoxAnswer = wxID_NO;
    EXPECT_TRUE(pNext->PerspectiveClose());
    tRecord.nMessageBoxAnswer = 5100;
    for (int i = 0; i < 10; ++i)
      wxTheApp->ProcessIdle();
  });
}

// Taking a side that cannot be taken says why and leaves the item in
// conflict: the user's file gone, or the copy failing while it writes,
// which keeps no part of it.
TEST(PendingChangesetsGuiTest, AFailedAcceptSaysWhyAndKeepsTheConflict)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = TwoPendingAndTheFirstShown(t, pPsp);
    ASSERT_NE(pDlg, nullptr);
    auto* pData = dynamic_cast<CChangesetDlgResolveData*>(pDlg->GetData());
    ASSERT_NE(pData, nullptr);
    CPendingChangesetItemNodePtr node(pDlg->GetTopPane()->GetItemsView()->GetItemNode(0));
    CPendingChangesetItemNode& tItem = *static_cast<CPendingChangesetItemNode*>(node);
    VRO::CIntegState& tState = *pData->GetState();
    const std::string strResult = tState.GetMergeResultFile(tState.FindItem(tItem.GetChangeItem().tFileID));
    ASSERT_FALSE(strResult.empty());
    const std::string strBefore = ReadFile(strResult);

    struct TCase
    {
      const char* pszName;
      unsigned int nCommand;
      std::function<void()> fnBreak;
      std::function<void()> fnMend;
      std::string strWarning;
    };
    const std::string strLocal = t.strFolderA + "/a.txt";
    const TCase CASES[] = {
      {"no local file", CPendingChangesetItemNode::ID_ACCEPT_LOCAL,
       [&] { wxRenameFile(wxString::FromUTF8(strLocal), wxString::FromUTF8(strLocal + ".away")); },
       [&] { wxRenameFile(wxString::FromUTF8(strLocal + ".away"), wxString::FromUTF8(strLocal)); },
       "Failed to get local revision."},
      {"write fails", CPendingChangesetItemNode::ID_ACCEPT_SERVER, [] { VRO::CIntegState::FailNextWrite(); }, [] {},
       "Failed to write file '" + strResult + "'."},
    };
    for (const TCase& c : CASES)
    {
      SCOPED_TRACE(c.pszName);
      c.fnBreak();
      EXPECT_FALSE(tItem.OnListCmd(c.nCommand, CPerspectivePtr(pPsp)));
      c.fnMend();
      EXPECT_TRUE(LogPaneHasRow(c.strWarning));
      EXPECT_TRUE(tItem.HasConflicts());
      EXPECT_EQ(tItem.GetTreeImage(false), static_cast<EImageId>(6));
      EXPECT_EQ(ReadFile(strResult), strBefore);
      EXPECT_FALSE(wxFileExists(wxString::FromUTF8(strResult + ".kvx-merge"))) << "no partial file is kept";
    }
    // Nothing broken: the side is taken.
    EXPECT_TRUE(tItem.OnListCmd(CPendingChangesetItemNode::ID_ACCEPT_SERVER, CPerspectivePtr(pPsp)));
    EXPECT_FALSE(tItem.HasConflicts());

    CloseUnsaved(*pPsp, *pDlg);
  });
}

// Resolve Interactively opens the three-way merge window over the file:
// closing it unsaved changes nothing, saving a result resolves the item.
TEST(PendingChangesetsGuiTest, ResolveInteractivelyResolvesOnlyWhatIsSaved)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = TwoPendingAndTheFirstShown(t, pPsp);
    ASSERT_NE(pDlg, nullptr);
    auto* pData = dynamic_cast<CChangesetDlgResolveData*>(pDlg->GetData());
    ASSERT_NE(pData, nullptr);
    CPendingChangesetItemNodePtr node(pDlg->GetTopPane()->GetItemsView()->GetItemNode(0));
    CPendingChangesetItemNode& tItem = *static_cast<CPendingChangesetItemNode*>(node);
    ASSERT_TRUE(tItem.OnListUpdateUI(CPendingChangesetItemNode::ID_RESOLVE_INTERACTIVELY));
    ASSERT_TRUE(tItem.OnListUpdateUI(CPendingChangesetItemNode::ID_RESOLVE_USING));
    VRO::CIntegState& tState = *pData->GetState();
    const std::string strResult = tState.GetMergeResultFile(tState.FindItem(tItem.GetChangeItem().tFileID));
    const std::string strBefore = ReadFile(strResult);
    TProbeRecord& tRecord = CProbe::Record();
    tRecord.nMessageBoxAnswer = wxID_NO;

    // No merge application chosen for text files yet: Resolve Using says
    // what to do, and the item stays in conflict.
    tRecord.aMessageBoxes.clear();
    EXPECT_FALSE(tItem.OnListCmd(CPendingChangesetItemNode::ID_RESOLVE_USING, CPerspectivePtr(pPsp)));
    EXPECT_EQ(tRecord.aMessageBoxes,
              std::vector<std::string>{"You must specify a file type in 'Options' to use external merge applications"});
    EXPECT_TRUE(tItem.HasConflicts());

    // The built-in merge tool as the text files' merge application.
    {
      VRO::CMIMEAppConfig config;
      VRO::TMIMEAppFilter filter;
      filter.strType = L"text";
      filter.strSubType = L"plain";
      VRO::TMIMEApp app;
      app.strName = L"Kolvex Merge";
      app.strPath = VRO::TMIMEApp::KOLVEX_TOOL_PATH;
      config.AddMIMEApp(VRO::CMIMEAppConfig::APP_MERGE, filter, app);
      config.SetDefaultApp(VRO::CMIMEAppConfig::APP_MERGE, filter, app.strName);
    }

    std::string strTitle;
    std::string strLeft;
    std::string strRight;
    {
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog& tDialog) {
                        strTitle = tDialog.GetTitle().utf8_string();
                        auto& tFrame = dynamic_cast<VWM::CMergeFrame&>(tDialog);
                        strLeft = tFrame.GetMergeCtrl()->GetHeader(false)->GetLabelCtrl()->GetLabel().utf8_string();
                        strRight = tFrame.GetMergeCtrl()->GetHeader(true)->GetLabelCtrl()->GetLabel().utf8_string();
                        // Closing with the conflict open asks to discard it.
                        tRecord.nMessageBoxAnswer = wxID_YES;
                      },
                      CModalDriver::Close()});
      EXPECT_FALSE(tItem.OnListCmd(CPendingChangesetItemNode::ID_RESOLVE_INTERACTIVELY, CPerspectivePtr(pPsp)));
      EXPECT_TRUE(tDriver.AllUsed());
      tRecord.nMessageBoxAnswer = wxID_NO;
    }
    EXPECT_NE(strTitle.find("a.txt"), std::string::npos) << strTitle;
    EXPECT_EQ(strLeft, "Server Version : /demo/demo_dev/a.txt");
    EXPECT_EQ(strRight.rfind("Local Version : ", 0), 0u) << strRight;
    EXPECT_TRUE(tItem.HasConflicts()) << "closed unsaved";
    EXPECT_EQ(ReadFile(strResult), strBefore);

    {
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog& tDialog) {
                        for (int nId : {static_cast<int>(VWM::CMergeCtrl::ID_SELECT_FILE1),
                                        static_cast<int>(VWM::CMergeCtrl::ID_SAVE)})
                        {
                          wxCommandEvent event(wxEVT_MENU, nId);
                          event.SetEventObject(dynamic_cast<VWM::CMergeFrame&>(tDialog).GetToolBar());
                          tDialog.GetEventHandler()->ProcessEvent(event);
                        }
                      },
                      CModalDriver::Close()});
      EXPECT_TRUE(tItem.OnListCmd(CPendingChangesetItemNode::ID_RESOLVE_INTERACTIVELY, CPerspectivePtr(pPsp)));
    }
    EXPECT_FALSE(tItem.HasConflicts());
    EXPECT_EQ(tItem.GetTreeImage(false), static_cast<EImageId>(7));
    EXPECT_EQ(ReadFile(strResult), "B's a\n");
    CloseUnsaved(*pPsp, *pDlg);
  });
}

} // namespace TEST
} // namespace KOLVEX
