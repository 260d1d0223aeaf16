// What the My Workspaces node gives its page: the rows of its children and
// which refreshed nodes the page shows.

#include "VWXMyWorkspacesNode.h"

#include "VROOptionsConfig.h"
#include "VRWWorkspace.h"
#include "VWXFeatureNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMyTaskPendingMergeNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamTypeNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The stand-in's streams are all of one kind.
VCM::CString StreamTypeText(int nType)
{
  return VCM::CString(nType == 0 ? L"Development" : L"Stream");
}

// Takes the texts from the node's own list columns, so the page and the list say the same of a
// child. Only these four fields are filled; GetPageContent adds the rest for features.
CMyWorkspacesPageText::TItem ItemRow(CMyWorkspacesNode& node, CNodePtr child)
{
  CMyWorkspacesPageText::TItem tItem;
  tItem.nNodeID = child->GetNodeID();
  tItem.strName = node.GetChildListColTxt(child, 0);
  tItem.strPath = node.GetChildListColTxt(child, 1);
  tItem.strCount = node.GetChildListColTxt(child, 2);
  return tItem;
}

} // namespace

// One pass over the filtered children writes the workspace rows at once, in the order the children
// come. Merges and features are only collected there, because they have to be sorted before their
// rows are made.
CMyWorkspacesPageText::TContent CMyWorkspacesNode::GetPageContent(int nWindowID)
{
  CMyWorkspacesPageText::TContent tContent;
  // Read once for the page rather than by each workspace.
  const bool bCounts = VRO::COptionsConfig().ShowChangesCountInWS();
  VCM::CArray<CMyTaskPendingMergeNodePtr> aMerges;
  VCM::CArray<CFeatureNodePtr> aFeatures;
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool b = GetFirstFilteredListChildItem(child, nCursor, nWindowID); b;
       b = GetNextFilteredListChildItem(child, nCursor, nWindowID))
  {
    switch (child.GetType())
    {
    case NODE_TYPE_MAPPING_FOLDER:
    {
      CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(child));
      if (pFolder == nullptr)
        break;
      CMyWorkspacesPageText::TWorkspace tRow;
      tRow.nNodeID = pFolder->GetNodeID();
      tRow.strName = GetChildListColTxt(child, 0);
      tRow.strStream = GetChildListColTxt(child, 1);
      tRow.strType = StreamTypeText(pFolder->GetDisplayStreamType());
      // With the option off the folder is not asked for its count at all, and the row shows 0.
      tRow.nChanges = bCounts ? pFolder->GetChangesCount() : 0;
      tRow.nStatus = pFolder->GetServerStatus();
      CMappingNodeFactory* pMapping = pFolder->GetMappingFactory();
      // Without a factory or a loaded workspace an unset timestamp stands in, which the next lines
      // turn into a row without a recent submit.
      const VCM::CTimestamp tRecent = pMapping != nullptr && pMapping->GetWorkspace().IsOk()
                                        ? pMapping->GetWorkspace()->GetRecentSubmitTime()
                                        : VCM::CTimestamp();
      tRow.bHasRecent = tRecent.IsSet();
      // The 0 is only a filler: bHasRecent tells whether the time means anything.
      tRow.nRecentSubmit = tRecent.IsSet() ? tRecent.GetUTC() : 0;
      tContent.aWorkspaces.push_back(tRow);
      break;
    }
    case NODE_TYPE_MY_TASK_PENDING_MERGE:
      aMerges.Add(CMyTaskPendingMergeNodePtr(child));
      break;
    case NODE_TYPE_STREAM_TYPE_ITEM:
    {
      // Asked as an item first: only a feature converts to a feature's
      // handle.
      CStreamTypeNode* pItem = static_cast<CStreamTypeNode*>(CStreamTypeNodePtr(child));
      if (pItem != nullptr && pItem->GetStreamData().tType == VRO::TStreamData::TYPE_FEATURE)
        aFeatures.Add(CFeatureNodePtr(child));
      break;
    }
    default: break;
    }
  }
  // Sorted as one list and split afterwards, so conflicts and pending merges each keep the
  // priority order. Sorted as A, B, C with B in conflict, they give B to the conflicts and A, C to
  // the pending merges.
  aMerges.FlagSortRequired(true);
  aMerges.Sort(&CMyTaskPendingMergeNode::CompareByPriority);
  for (int i = 0; i < aMerges.GetCount(); ++i)
  {
    CMyTaskPendingMergeNode* pMerge = static_cast<CMyTaskPendingMergeNode*>(aMerges[i]);
    if (pMerge == nullptr)
      continue;
    const CMyWorkspacesPageText::TItem tItem =
      ItemRow(*this, static_cast<CNodePtr>(aMerges[i]));
    (pMerge->IsConflict() ? tContent.aConflicts : tContent.aPendingMerges).push_back(tItem);
  }
  aFeatures.FlagSortRequired(true);
  aFeatures.Sort(&CFeatureNode::CompareByPriority);
  for (int i = 0; i < aFeatures.GetCount(); ++i)
  {
    CFeatureNode* pFeature = static_cast<CFeatureNode*>(aFeatures[i]);
    if (pFeature == nullptr)
      continue;
    CMyWorkspacesPageText::TItem tItem =
      ItemRow(*this, static_cast<CNodePtr>(aFeatures[i]));
    // The id and priority come from the feature's own columns 0 and 4, whereas ItemRow read the
    // columns this node gives its children.
    tItem.strID = pFeature->GetListColTxt(0);
    tItem.strPriority = pFeature->GetListColTxt(4);
    // A stream id of 0 means the feature has no stream linked to it.
    tItem.bLinked = pFeature->GetStreamData().nStreamId != 0;
    tContent.aFeatures.push_back(tItem);
  }
  return tContent;
}

// Answers by node type. Workspaces, repositories and My Workspaces nodes must belong to this
// node's repository; the other types accepted here are not checked for it.
bool CMyWorkspacesNode::IsShownOnPage(CNodePtr node)
{
  CReposNodeFactory* pOwn = static_cast<CReposNodeFactory*>(GetNodeFactory());
  CReposNodePtr ownRepos = pOwn != nullptr ? pOwn->GetReposNode() : CReposNodePtr();
  CReposNode* pOwnRepos = static_cast<CReposNode*>(ownRepos);
  // Repositories are compared by node id, not by factory, so two factories whose repository nodes
  // share an id count as the same. If either side has no repository node the answer is false.
  const auto fnIsOwn = [pOwnRepos](CReposNodeFactory* pFactory) {
    CReposNode* pRepos = pFactory != nullptr ? static_cast<CReposNode*>(pFactory->GetReposNode()) : nullptr;
    return pRepos != nullptr && pOwnRepos != nullptr && pRepos->GetNodeID() == pOwnRepos->GetNodeID();
  };
  // Has to come before the switch, which reads the node's type.
  if (!node)
    return false;
  switch (node.GetType())
  {
  case NODE_TYPE_ROOT:
  case NODE_TYPE_CONNECTION:
  case NODE_TYPE_MY_TASK_PENDING_MERGE:
    return true;
  case NODE_TYPE_MY_WORKSPACES: return fnIsOwn(static_cast<CReposNodeFactory*>(node->GetNodeFactory()));
  case NODE_TYPE_REPOSITORY: return pOwnRepos != nullptr && node->GetNodeID() == pOwnRepos->GetNodeID();
  case NODE_TYPE_MAPPING_FOLDER:
  {
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(node));
    // A workspace leads to its repository through its mapping factory. Folders below the root
    // answer false, as the page has rows for workspaces only.
    return pFolder != nullptr && pFolder->IsTopLevelFolder() && pFolder->GetMappingFactory() != nullptr &&
           fnIsOwn(pFolder->GetMappingFactory()->GetReposFactory());
  }
  case NODE_TYPE_STREAM_TYPE_ITEM:
  {
    CStreamTypeNode* pItem = static_cast<CStreamTypeNode*>(CStreamTypeNodePtr(node));
    // Of the stream type items only those in the pending feature state count; a refresh of any
    // other leaves the page alone.
    return pItem != nullptr && pItem->GetStreamData().GetTypeState() == VRO::TStreamData::TYPE_STATE_PENDING_FEATURE;
  }
  default: return false;
  }
}

} // namespace VWX
} // namespace KOLVEX
