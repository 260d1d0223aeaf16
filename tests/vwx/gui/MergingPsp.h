#pragma once
// The Merging perspective of the demo repository as the window tests of
// merge rules meet it: chosen on the main window's perspectives toolbar,
// its tree walked, expanded and clicked, against the demo seed of the local
// server on 127.0.0.1 with merge rules offered.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "ToolbarClick.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXListView.h"
#include "VWXMergeManagerPsp.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXNode.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspCtrler.h"
#include "VWXReposNode.h"
#include "VWXTreeView.h"

#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace MERGING {

using namespace VWX;

// The seed's own flags with merge rules.
inline const char MERGING_FLAGS[] = "demo:0x80002";
// A rule is named by its streams' paths as the title form gives them, then
// the number of changesets waiting on it.
inline const char RULE_DEV[] = "demo/demo_dev -> demo (3)";
inline const char RULE_TEST[] = "demo/demo_test -> demo";

// The Merging perspective of the demo repository, chosen on the main
// window's perspectives toolbar; its tree walked and clicked.
class CMergingPsp
{
public:
  explicit CMergingPsp(TDemoRepos& t) : m_pPsp(nullptr), m_pTree(nullptr)
  {
    MainFrame().SetReposContext(CReposNodePtr(t.pRepos), false);
    MainFrame().Raise();
    if (!WaitFor([] { return MainFrame().IsShownOnScreen(); }) ||
        !TEST::ClickTool(MainFrame().GetPerspectivesTB(), FrameDefs::ID_PSP_MERGE))
      return;
    WaitFor([&] {
      m_pPsp = dynamic_cast<CMergeManagerPsp*>(MainFrame().GetActivePerspective().GetPerspective());
      return m_pPsp != nullptr;
    });
    if (m_pPsp == nullptr || m_pPsp->GetCtrler() == nullptr)
      return;
    m_pTree = m_pPsp->GetCtrler()->GetTreeView();
    if (m_pTree == nullptr || !WaitFor([&] { return m_pTree->IsShownOnScreen(); }))
      m_pPsp = nullptr;
  }

  bool IsReady() const { return m_pPsp != nullptr && m_pTree != nullptr; }

  // The item of that path of tree texts, each item on the way expanded.
  wxTreeItemId Find(const std::vector<std::string>& aPath)
  {
    wxTreeItemId item = m_pTree->GetRootItem();
    for (const std::string& strName : aPath)
    {
      if (!item.IsOk())
        break;
      if (item != m_pTree->GetRootItem() || !m_pTree->HasFlag(wxTR_HIDE_ROOT))
        m_pTree->Expand(item);
      wxTreeItemId found;
      WaitFor([&] {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_pTree->GetFirstChild(item, cookie); child.IsOk() && !found.IsOk();
             child = m_pTree->GetNextChild(item, cookie))
          if (m_pTree->GetItemText(child).utf8_string() == strName)
            found = child;
        return found.IsOk();
      });
      item = found;
    }
    return item;
  }

  std::vector<std::string> Children(const std::vector<std::string>& aPath)
  {
    std::vector<std::string> aTexts;
    wxTreeItemId item = Find(aPath);
    if (!item.IsOk())
      return aTexts;
    m_pTree->Expand(item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_pTree->GetFirstChild(item, cookie); child.IsOk();
         child = m_pTree->GetNextChild(item, cookie))
      aTexts.push_back(m_pTree->GetItemText(child).utf8_string());
    return aTexts;
  }

  bool IsBold(const std::vector<std::string>& aPath)
  {
    wxTreeItemId item = Find(aPath);
    return item.IsOk() && m_pTree->IsBold(item);
  }

  // A real click on the item; the list it opens once it holds rows.
  CListView* Open(const std::vector<std::string>& aPath, int nRows)
  {
    wxTreeItemId item = Find(aPath);
    wxRect tRect;
    if (!item.IsOk() || !m_pTree->GetBoundingRect(item, tRect, true))
      return nullptr;
    wxUIActionSimulator& tInput = Input();
    tInput.MouseMove(m_pTree->ClientToScreen(wxPoint(tRect.x + 4, tRect.y + tRect.height / 2)));
    WaitFor([] { return false; }, std::chrono::milliseconds(200));
    tInput.MouseClick();
    const std::string strName = aPath.back();
    CListView* pList = nullptr;
    auto bShown = [&] {
      pList = dynamic_cast<CListView*>(m_pPsp->GetDisplayIWnd());
      return pList != nullptr && pList->GetNode() && pList->GetNode()->GetTreeTxt().utf8_string() == strName &&
             pList->GetItemCount() == nRows;
    };
    WaitFor(bShown);
    return bShown() ? pList : nullptr;
  }

  CPerspectivePtr GetPerspective() const { return CPerspectivePtr(m_pPsp); }

  // The rows of a list, read anew, by their Ref No.
  std::vector<CMergePathChangesetNode*> Rows(const std::vector<std::string>& aPath)
  {
    std::vector<CMergePathChangesetNode*> aRows;
    wxTreeItemId item = Find(aPath);
    CNode* pList = item.IsOk() ? static_cast<CNode*>(m_pTree->GetNodeFromItemId(item)) : nullptr;
    if (pList == nullptr)
      return aRows;
    pList->Refresh(0, true, false);
    for (int i = 0; i < pList->GetChildren().GetCount(); ++i)
    {
      CNode* pRow = static_cast<CNode*>(pList->GetChildren()[i]);
      if (pRow != nullptr && pRow->GetType() == NODE_TYPE_MERGE_PATH_CHANGESET)
        aRows.push_back(static_cast<CMergePathChangesetNode*>(pRow));
    }
    return aRows;
  }

  CNode* ListNode(const std::vector<std::string>& aPath)
  {
    wxTreeItemId item = Find(aPath);
    return item.IsOk() ? static_cast<CNode*>(m_pTree->GetNodeFromItemId(item)) : nullptr;
  }

private:
  CMergeManagerPsp* m_pPsp;
  CTreeView* m_pTree;
};

inline std::vector<std::string> Headers(wxListCtrl& tList)
{
  std::vector<std::string> aHeaders;
  for (int i = 0; i < tList.GetColumnCount(); ++i)
  {
    wxListItem tColumn;
    tColumn.SetMask(wxLIST_MASK_TEXT);
    tList.GetColumn(i, tColumn);
    aHeaders.push_back(tColumn.GetText().utf8_string());
  }
  return aHeaders;
}

inline std::vector<std::string> Column(wxListCtrl& tList, int nColumn)
{
  std::vector<std::string> aTexts;
  for (long i = 0; i < tList.GetItemCount(); ++i)
    aTexts.push_back(tList.GetItemText(i, nColumn).utf8_string());
  return aTexts;
}

// Every row of the list shown selected, as a user selects them.
inline void SelectAll(CListView& tList)
{
  for (long i = 0; i < tList.GetItemCount(); ++i)
    tList.SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  wxTheApp->ProcessPendingEvents();
}

// What the list view enables for its selection, as a menu or toolbar asks.
inline std::vector<bool> EnabledFor(CListView& tList, const std::vector<unsigned int>& aIDs)
{
  std::vector<bool> aEnabled;
  for (unsigned int nID : aIDs)
  {
    wxUpdateUIEvent tUpdate(static_cast<int>(nID));
    tUpdate.SetEventObject(&tList);
    tList.ProcessEvent(tUpdate);
    aEnabled.push_back(tUpdate.GetSetEnabled() && tUpdate.GetEnabled());
  }
  return aEnabled;
}

inline bool Has(const std::vector<std::string>& aTexts, const std::string& strText)
{
  for (const std::string& strOne : aTexts)
    if (strOne == strText)
      return true;
  return false;
}

// The stream's own file list grants ann everything and nobody else
// anything: a second user then lacks Edit there, the right merges into
// the stream ask.
inline void OnlyAnnChangesFilesOf(TDemoRepos& t, unsigned int nStreamID)
{
  const std::string strAnn = t.tServer.Rows("SELECT id FROM user WHERE name = 'ann'");
  ASSERT_FALSE(strAnn.empty());
  t.tServer.Exec("INSERT INTO stream_permission (stream_id, kind, position, principal_id, mask) VALUES (" +
                 std::to_string(nStreamID) + ", 0, 0, " + strAnn + ", 65535)");
}

// As RunInMerging, logged in as bob, a second user beside ann, who may not
// change demo's files: what merges into demo is his to be refused.
inline void RunInMergingAsBobWithoutEditOnDemo(const std::function<void(TDemoRepos&, CMergingPsp&)>& fnTest)
{
  RunOnDemoRepos(
    {"--repository", MERGING_FLAGS, "--add-user", "ann"},
    [&](TDemoRepos& t) {
      CMergingPsp tPsp(t);
      ASSERT_TRUE(tPsp.IsReady());
      ASSERT_NO_FATAL_FAILURE(OnlyAnnChangesFilesOf(t, StreamNamed(t, L"demo").nID));
      fnTest(t, tPsp);
    },
    "bob", "secret\n");
}

// In the full client on the demo with merge rules, its Merging perspective
// chosen.
inline void RunInMerging(const std::vector<std::string>& aExtra,
                         const std::function<void(TDemoRepos&, CMergingPsp&)>& fnTest)
{
  std::vector<std::string> aArgs = {"--repository", MERGING_FLAGS};
  aArgs.insert(aArgs.end(), aExtra.begin(), aExtra.end());
  RunOnDemoRepos(aArgs, [&](TDemoRepos& t) {
    CMergingPsp tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    fnTest(t, tPsp);
  });
}

} // namespace MERGING
} // namespace TEST
} // namespace KOLVEX
