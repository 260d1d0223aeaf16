/*
 * Reads a repository's issue views into a flat vector and builds a tree from it, repeating passes
 * until no further item finds its parent. Each item carries its ID and folder flag as item data,
 * which the selection queries read back. The tree is filled once, in the constructor, and the
 * shown code does not refresh it later.
 */
#include "VWXIssueViewTreeCtrl.h"

#include "KVXBaseException.h"
#include "VROIssueView.h"
#include "VROIssueViewEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXReposNodeFactory.h"

#include <map>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// The tree control owns this data once it is attached to an item and deletes it with the item.
class CViewData : public wxTreeItemData
{
public:
  CViewData(uint32_t nID, bool bFolder) : m_nID(nID), m_bFolder(bFolder) {}
  uint32_t GetID() const { return m_nID; }
  bool IsFolder() const { return m_bFolder; }

private:
  uint32_t m_nID;
  bool m_bFolder;
};

} // namespace

// The folders stand at the top: the root is hidden.
CIssueViewTreeCtrl::CIssueViewTreeCtrl(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nInitialID,
                                       TMode /*nMode*/, int nID, const wxPoint& tPos, const wxSize& tSize, long nStyle)
  : wxTreeCtrl(pParent, nID, tPos, tSize, nStyle | wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_LINES_AT_ROOT)
{
  // The root has to exist before Fill, which appends the top items to it. It is given no view
  // data.
  AddRoot(wxString());
  Fill(pFactory, nInitialID);
}

namespace {

// The repository's views as the server lists them. A line that goes while
// they are read leaves those read so far: the tree shows what is known and
// whoever asks more of the server meets the loss there.
std::vector<VRO::TIssueView> ReadViews(CReposNodeFactory* pFactory)
{
  std::vector<VRO::TIssueView> aViews;
  try
  {
    VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
    VRW::TObjectInvokeRef<VRO::CReposView> online =
      pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
    // Each step may yield nothing: no factory, no proxy, no online view or no enumeration all end
    // in an empty vector.
    VRW::TObjectInvokeRef<VRO::CIssueViewEnum> views =
      online.IsOk() ? online->GetIssueViewEnum() : VRW::TObjectInvokeRef<VRO::CIssueViewEnum>();
    if (!views.IsOk())
      return aViews;
    VRO::TIssueView view;
    unsigned int nPosition = 0;
    for (bool bMore = views->GetFirst(view, nPosition); bMore; bMore = views->GetNext(view, nPosition))
      aViews.push_back(view);
  }
  catch (const EBaseException&)
  {
  }
  return aViews;
}

} // namespace

void CIssueViewTreeCtrl::Fill(CReposNodeFactory* pFactory, unsigned int nInitialID)
{
  const std::vector<VRO::TIssueView> aViews = ReadViews(pFactory);
  // The enumeration lists a folder before what it holds; a parent listed
  // later still takes its children.
  std::map<uint32_t, wxTreeItemId> mapFolders;
  // These pointers refer into aViews, which must not change size while they are in use.
  std::vector<const VRO::TIssueView*> aLeft;
  for (const VRO::TIssueView& one : aViews)
    aLeft.push_back(&one);
  // Each pass places the items whose parent is already in the tree and keeps the rest for the
  // next. Listed as A (ID 1, parent 0), C (3, parent 2) and B (2, parent 1), the first pass places
  // A and B and the second places C under B. A pass that places nothing ends the loop, so views
  // naming each other as parent cannot keep it running.
  for (bool bPlaced = true; bPlaced && !aLeft.empty();)
  {
    bPlaced = false;
    std::vector<const VRO::TIssueView*> aLater;
    for (const VRO::TIssueView* pView : aLeft)
    {
      // Parent ID 0 means the top level and is not looked up among the folders.
      const bool bTop = pView->nParentID == 0;
      const auto parent = mapFolders.find(pView->nParentID);
      if (!bTop && parent == mapFolders.end())
      {
        aLater.push_back(pView);
        continue;
      }
      const wxTreeItemId item = AppendItem(bTop ? GetRootItem() : parent->second, pView->strName.c_str(), -1, -1,
                                           new CViewData(pView->nID, pView->bFolder));
      // Only folders are entered here, so an item naming a plain view as its parent is never
      // placed under it.
      if (pView->bFolder)
        mapFolders[pView->nID] = item;
      if (nInitialID != 0 && pView->nID == nInitialID)
        SelectItem(item);
      bPlaced = true;
    }
    aLeft.swap(aLater);
  }
  // What remains names a parent that never became a folder item, so it goes to the root rather
  // than being lost.
  for (const VRO::TIssueView* pView : aLeft)
    AppendItem(GetRootItem(), pView->strName.c_str(), -1, -1, new CViewData(pView->nID, pView->bFolder));
  for (const auto& folder : mapFolders)
    Expand(folder.second);
}

bool CIssueViewTreeCtrl::IsFolder() const
{
  const wxTreeItemId item = GetSelection();
  const CViewData* pData = item.IsOk() ? dynamic_cast<CViewData*>(GetItemData(item)) : nullptr;
  return pData == nullptr || pData->IsFolder();
}

// A folder's ID is returned as well, so a caller that needs a view has to ask IsFolder too.
uint32_t CIssueViewTreeCtrl::GetIssueViewID() const
{
  const wxTreeItemId item = GetSelection();
  const CViewData* pData = item.IsOk() ? dynamic_cast<CViewData*>(GetItemData(item)) : nullptr;
  return pData != nullptr ? pData->GetID() : 0;
}

wxTreeItemId CIssueViewTreeCtrl::FindItem(const wxString& strName) const
{
  return FindBelow(GetRootItem(), strName);
}

// Searches depth first: an item is compared before its children, and its children before its next
// sibling. Where several items share the name, the first in that order is returned. Each level of
// the recursion has its own cookie, so a deeper search does not disturb the walk above it.
wxTreeItemId CIssueViewTreeCtrl::FindBelow(const wxTreeItemId& parent, const wxString& strName) const
{
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie))
  {
    if (GetItemText(child) == strName)
      return child;
    const wxTreeItemId below = FindBelow(child, strName);
    if (below.IsOk())
      return below;
  }
  return wxTreeItemId();
}

} // namespace VWX
} // namespace KOLVEX
