/*
 * Shows the items of one changeset as a check list and keeps the marks in a set of item numbers.
 * The constructor refreshes the changeset's node before handing it to the list, so the rows are
 * built from items just refreshed. From then on SetNodeChecked() writes the set and
 * IsNodeChecked() reads it, while GetSelectedChangeItems() leaves the gathering to the base list.
 */
#include "VWXChangesetItemsCheckCtrl.h"

#include "VWXChangeItemNode.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXMappingNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const unsigned int LIST_FLAGS = 1;

} // namespace

CChangesetItemsCheckCtrl::CChangesetItemsCheckCtrl(wxWindow* pParent, CMappingNodeFactory* pFactory,
                                                   const VRO::TChange& change)
  : CListView(pParent, CPerspectivePtr(), static_cast<IWndDetail::TWndType>(0), wxID_ANY, wxLC_REPORT | wxNO_BORDER,
              LIST_FLAGS),
    m_tChange(change)
{
  // A header row and multiple selection whatever the node asks.
  m_bCheckBoxes = true;
  m_bNodeSelectionMode = false;
  m_bHeader = false;
  Initialise();
  OnNavigateAway(false);
  CCurrentChangesetNodePtr node = pFactory != nullptr ? pFactory->GetCurrentChangesetNode(m_tChange)
                                                      : CCurrentChangesetNodePtr();
  CCurrentChangesetNode* pNode = static_cast<CCurrentChangesetNode*>(node);
  if (pNode == nullptr)
    return;
  pNode->Refresh(0, true, false);
  SetNode(CNodePtr(node));
  PopulateIfNecessary(true);
}

bool CChangesetItemsCheckCtrl::GetSelectedChangeItems(VCM::CArray<unsigned int>& aItems)
{
  // The class name is needed: this class's one-argument method hides the base's overload, and true
  // asks for the checked rows instead of the selected ones.
  CListView::GetSelectedChangeItems(aItems, true);
  return true;
}

bool CChangesetItemsCheckCtrl::IsNodeChecked(const CNodePtr& node) const
{
  // A row with no change item behind it reads as unchecked.
  const VRO::TChangeItem* pItem = CChangeItemNode::FindChangeItem(node);
  return pItem != nullptr && m_setChecked.count(pItem->nItem) != 0;
}

void CChangesetItemsCheckCtrl::SetNodeChecked(CNodePtr node, bool bChecked, bool /*bNotify*/)
{
  const VRO::TChangeItem* pItem = CChangeItemNode::FindChangeItem(node);
  if (pItem == nullptr)
    return;
  if (bChecked)
    m_setChecked.insert(pItem->nItem);
  else
    m_setChecked.erase(pItem->nItem);
}

} // namespace VWX
} // namespace KOLVEX
