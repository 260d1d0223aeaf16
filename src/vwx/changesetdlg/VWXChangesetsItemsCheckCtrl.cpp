/*
 * Builds one check list tab for each local changeset under the user's changesets node, except the
 * one left out, and answers queries about them by changeset identifier. The tabs are made in the
 * constructor; the array beside the notebook holds the same controls in the order they were added,
 * and both queries walk that array rather than the pages. Without a factory or node the notebook
 * stays empty and the queries find nothing.
 */
#include "VWXChangesetsItemsCheckCtrl.h"

#include "VCMBriefDescription.h"
#include "VWXChangesetItemsCheckCtrl.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

// No close button and no middle-click close: a closed tab would take its
// list with it.
const long NOTEBOOK_STYLE = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS;
const wchar_t EMPTY_TAB[] = L"[Empty]";

} // namespace

CChangesetsItemsCheckCtrl::CChangesetsItemsCheckCtrl(wxWindow* pParent, CMappingNodeFactory* pFactory,
                                                     VCM::CString strLeaveOut)
  : CNotebookBase(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, NOTEBOOK_STYLE)
{
  wxImageList* pImages = nullptr;
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pImages = pFrame->GetImageList();
  CMyChangesetsNodePtr changesets = pFactory != nullptr ? pFactory->GetMyChangesetsNode() : CMyChangesetsNodePtr();
  CMyChangesetsNode* pChangesets = static_cast<CMyChangesetsNode*>(changesets);
  if (pChangesets == nullptr)
    return;
  // Refreshed before the children are read, so that the tabs match the changesets at this moment;
  // later changes to the node add or remove no tab.
  pChangesets->Refresh(0, true, false);
  const VCM::CArray<CNodePtr> aChildren = pChangesets->GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    CNodePtr child = aChildren[i];
    // Children of other types are passed over, which also makes the cast below valid.
    if (child.GetType() != NODE_TYPE_CURRENT_CHANGESET)
      continue;
    const CCurrentChangesetNode* pNode = static_cast<const CCurrentChangesetNode*>(static_cast<CNode*>(child));
    const VRO::TChange& change = pNode->GetChange();
    if (change.pszID == strLeaveOut)
      continue;
    CChangesetItemsCheckCtrl* pCtrl = new CChangesetItemsCheckCtrl(this, pFactory, change);
    VCM::CString strText = VCM::GetBriefDescription(change.pszDescription, false);
    if (strText.empty())
      strText = EMPTY_TAB;
    wxBitmap bitmap;
    const int nImage = static_cast<int>(pNode->GetTreeImage(false));
    // The index must fall inside the image list; with 20 images, 19 is used, while 20 or -1 leaves
    // the tab without a picture.
    if (pImages != nullptr && nImage >= 0 && nImage < pImages->GetImageCount())
      bitmap = pImages->GetBitmap(nImage);
    AddPage(pCtrl, strText, false, bitmap);
    m_arrCheckCtrls.Add(pCtrl);
  }
}

bool CChangesetsItemsCheckCtrl::GetSelectedChangeItems(VCM::CString strChangeID, VCM::CArray<unsigned int>& aItems)
{
  aItems.RemoveAll(false);
  for (int i = 0; i < m_arrCheckCtrls.GetCount(); ++i)
    if (m_arrCheckCtrls[i]->GetChange().pszID == strChangeID)
      return m_arrCheckCtrls[i]->GetSelectedChangeItems(aItems);
  return false;
}

bool CChangesetsItemsCheckCtrl::GetChangeIDs(VCM::CArray<VCM::CString>& aIDs)
{
  aIDs.RemoveAll(false);
  for (int i = 0; i < m_arrCheckCtrls.GetCount(); ++i)
    aIDs.Add(m_arrCheckCtrls[i]->GetChange().pszID);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
