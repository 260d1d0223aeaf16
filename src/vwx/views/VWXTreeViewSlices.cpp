// Children that come to the tree later: a node that lists its children for
// windows (a repository's Streams, a large stream folder) is asked to when
// its item is about to show them, and the tree merges them once they are
// in; a large set of new children goes in a slice in each idle turn, so the
// event loop turns while ten thousand items are added. The first slice is
// only what a window shows: the rows below the fold, each measured by the
// toolkit as it goes in, follow in the idle turns after the window opens.

#include "VWXTreeView.h"

#include "VWXApplication.h"
#include "VWXChildListing.h"
#include "VWXIdleSlices.h"
#include "VWXNode.h"
#include "VWXSliceSize.h"
#include "VWXTreeViewItemData.h"

#include <wx/display.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

// The fewest new children put in slices, and the smallest slice after the
// first. After each idle turn the toolkit's tree lays out every item it
// holds, so a turn's cost grows with the items already in: the slices grow
// while a turn stays well inside its budget, and the loop turns often
// enough for a user.
const size_t SLICE_ITEMS = 500;
// Items added at once where no screen tells its height.
const size_t FIRST_SLICE_ITEMS = 120;
const auto TURN_BUDGET = std::chrono::milliseconds(30);

// Items added at once: the rows a tree as tall as the tallest screen shows,
// a row being at least a line of the tree's font high. Each item is
// measured as it goes in, so rows no window can show wait for the idle
// turns with the rest.
size_t FirstSliceItems(const wxWindow& tTree)
{
  int nTallest = 0;
  for (unsigned int i = 0; i < wxDisplay::GetCount(); ++i)
    nTallest = std::max(nTallest, wxDisplay(i).GetGeometry().GetHeight());
  if (nTallest <= 0)
    return FIRST_SLICE_ITEMS;
  return static_cast<size_t>(nTallest / std::max(1, tTree.GetCharHeight())) + 1;
}

} // namespace

bool CTreeView::IsListedForTree(CNodePtr node)
{
  const IChildListing* pListing = dynamic_cast<IChildListing*>(static_cast<CNode*>(node));
  return pListing != nullptr && pListing->IsListedForTrees() && !node->IsInitialised();
}

// True while the node lists its children for this tree; one request per
// node, however often its item is opened meanwhile. A wish that lapses
// (the node's item gone) forgets the request, so a later item asks again.
bool CTreeView::AskToList(CNodePtr node)
{
  if (!IsListedForTree(node))
    return false;
  CNode* pNode = node;
  if (m_setAwaited.count(pNode) != 0)
    return true;
  IChildListing* pListing = dynamic_cast<IChildListing*>(pNode);
  const bool bAsked = pListing->ListChildrenOffThread(
    this, [this, node] { OnChildrenListed(node); },
    [this, pNode] {
      if (FindItem(pNode).IsOk())
        return true;
      m_setAwaited.erase(pNode);
      return false;
    });
  if (bAsked)
    m_setAwaited.insert(pNode);
  return bAsked;
}

void CTreeView::OnChildrenListed(CNodePtr node)
{
  m_setAwaited.erase(static_cast<CNode*>(node));
  const wxTreeItemId item = FindItem(node);
  if (item.IsOk())
    DoRefresh(node, item, false, true);
}

struct CTreeView::TItemSlicing
{
  std::vector<CNodePtr> aChildren;
  size_t nNext = 0;
  size_t nFirst = FIRST_SLICE_ITEMS;
  CSliceSize tSize{SLICE_ITEMS, TURN_BUDGET};
  // The last slice's start: the turn it measures runs to the next one's.
  std::chrono::steady_clock::time_point tSliceStart;
};

bool CTreeView::ContinuesSlicing(CNodePtr node, const std::vector<CNodePtr>& aChildren)
{
  const auto it = m_mapSlicing.find(static_cast<CNode*>(node));
  if (it == m_mapSlicing.end())
    return false;
  if (it->second->aChildren == aChildren)
    return true;
  m_mapSlicing.erase(it);
  return false;
}

// Only into an item that shows no child of its own yet (at most the
// placeholder that made it expandable), so nothing already shown moves.
// The rest is dropped once the tree no longer shows the node there, its
// children differ from those being put in, or anything else has changed
// the item's children meanwhile.
bool CTreeView::InsertInSlices(CNodePtr node, const wxTreeItemId& item, std::vector<CNodePtr>& aChildren)
{
  if (aChildren.size() <= SLICE_ITEMS || CApplication::GetInstance() == nullptr)
    return false;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
    if (GetItemData(child) != nullptr)
      return false;
  DeleteChildren(item);
  auto pSlicing = std::make_shared<TItemSlicing>();
  pSlicing->aChildren.swap(aChildren);
  pSlicing->nFirst = FirstSliceItems(*this);
  m_mapSlicing[static_cast<CNode*>(node)] = pSlicing;
  const wxWeakRef<CTreeView> pTree(this);
  const auto fnEnd = [pTree, node, pSlicing] {
    if (pTree.get() == nullptr)
      return;
    const auto it = pTree->m_mapSlicing.find(static_cast<CNode*>(node));
    if (it != pTree->m_mapSlicing.end() && it->second == pSlicing)
      pTree->m_mapSlicing.erase(it);
  };
  const auto fnSlice = [pTree, node, item, pSlicing, fnEnd] {
    const auto tNow = std::chrono::steady_clock::now();
    if (pSlicing->nNext > 0)
      pSlicing->tSize.AfterTurn(tNow - pSlicing->tSliceStart);
    pSlicing->tSliceStart = tNow;
    const size_t nSlice = pSlicing->nNext == 0 ? pSlicing->nFirst : pSlicing->tSize.Current();
    const size_t nEnd = std::min(pSlicing->aChildren.size(), pSlicing->nNext + nSlice);
    for (; pSlicing->nNext < nEnd; ++pSlicing->nNext)
      if (!pTree->CreateItem(node, item, pSlicing->nNext, pSlicing->aChildren[pSlicing->nNext]).IsOk())
        break;
    if (pSlicing->nNext < pSlicing->aChildren.size() && pSlicing->nNext == nEnd)
      return true;
    if (node->GetTreeSortCol() >= 0)
      pTree->SortChildren(item);
    fnEnd();
    return false;
  };
  if (!fnSlice())
    return true;
  CIdleSlices::Start(
    [pTree, node, item, pSlicing] {
      if (pTree.get() == nullptr)
        return false;
      const auto it = pTree->m_mapSlicing.find(static_cast<CNode*>(node));
      return it != pTree->m_mapSlicing.end() && it->second == pSlicing && pTree->FindItem(node) == item &&
             pTree->GetChildrenCount(item, false) == pSlicing->nNext;
    },
    fnSlice, fnEnd);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
