/*
 * Narrows a list view to the changesets whose workspace ID differs from that of the shown node's
 * factory. DisplayNodeInList applies the static IsForeignChangeset to each child, and the dialog
 * calls the same test before it opens.
 */
#include "VWXUpdatePreviewListView.h"

#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXChangeRecordNode.h"
#include "VWXMappingNodeFactory.h"

#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWX {

CUpdatePreviewListView::CUpdatePreviewListView(wxWindow* pParent, CPerspectivePtr perspective,
                                               IWndDetail::TWndType nType)
  : CListView(pParent, perspective, nType, wxID_ANY, wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_NONE, 0)
{
}

CUpdatePreviewListView::~CUpdatePreviewListView() {}

bool CUpdatePreviewListView::DisplayNodeInList(CNodePtr /*parent*/, CNodePtr child)
{
  return IsForeignChangeset(child, GetFactory());
}

CMappingNodeFactory* CUpdatePreviewListView::GetFactory() const
{
  CNodePtr shown = GetNode();
  // The type is checked first because the cast below holds only for the factory of this kind of
  // node.
  if (shown.GetType() != NODE_TYPE_INTEG_CHANGESETS)
    return nullptr;
  return static_cast<CMappingNodeFactory*>(static_cast<CNode*>(shown)->GetNodeFactory());
}

bool CUpdatePreviewListView::IsForeignChangeset(CNodePtr child, CMappingNodeFactory* pFactory)
{
  if (pFactory == nullptr || child.GetType() != NODE_TYPE_CHANGESET)
    return false;
  const VRW::CWorkspacePtr& workspace = pFactory->GetWorkspace();
  // Without a valid workspace there is nothing to compare with, so the changeset is not reported
  // as foreign.
  if (!workspace.IsOk())
    return false;
  const CChangeRecordNode* pChange = static_cast<const CChangeRecordNode*>(static_cast<CNode*>(child));
  // In workspace 7 a changeset with mapping ID 7 is left out, while those with 9 or 0 are listed.
  return pChange->GetChange().nMappingID != workspace->GetWorkspaceID();
}

} // namespace VWX
} // namespace KOLVEX
