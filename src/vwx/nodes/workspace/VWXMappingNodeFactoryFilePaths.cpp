// The workspace paths of the files a selection stands for, which check
// out, check in and undo checkout work on.

#include "VWXMappingNodeFactory.h"

#include "VCMIntegrations.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

CNodePtr LinkOf(const CNodePtr& node)
{
  CNode* pNode = static_cast<CNode*>(node);
  if (node.GetType() == NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM)
  {
    auto* pItem = dynamic_cast<CCurrentChangesetFileItemNode*>(pNode);
    return pItem != nullptr ? pItem->GetLinkNode() : CNodePtr();
  }
  auto* pItem = dynamic_cast<CCurrentChangesetFolderItemNode*>(pNode);
  return pItem != nullptr ? pItem->GetLinkNode() : CNodePtr();
}

// The files below a folder node of the state; true when the node is one.
bool AddFolderFiles(const CNodePtr& node, CMappingFolderItemNode::TGetState nState,
                    VCM::CArray<VCM::CFilePath>& aPaths)
{
  if (node.GetType() != NODE_TYPE_MAPPING_FOLDER && node.GetType() != NODE_TYPE_MAPPING_CLIENT_FOLDER)
    return false;
  auto* pFolder = dynamic_cast<CMappingFolderItemNode*>(static_cast<CNode*>(node));
  if (pFolder == nullptr)
    return false;
  pFolder->GetFiles(nState, aPaths);
  return true;
}

bool AddFile(const CNodePtr& node, VCM::CArray<VCM::CFilePath>& aPaths)
{
  auto* pFile = node.GetType() == NODE_TYPE_MAPPING_FILE ? dynamic_cast<CMappingFileNode*>(static_cast<CNode*>(node))
                                                          : nullptr;
  if (pFile != nullptr)
    aPaths.Add(pFile->GetPath());
  return pFile != nullptr;
}

} // namespace

void CMappingNodeFactory::GetFilePaths(const VCM::CArray<CNodePtr>& aNodes, CMappingFolderItemNode::TGetState nState,
                                       VCM::CArray<VCM::CFilePath>& aPaths, bool& bHasFolders,
                                       const VCM::CArray<VCM::TIntegrations>* pIntegrationsIn,
                                       VCM::CArray<VCM::TIntegrations>* pIntegrationsOut)
{
  aPaths.RemoveAll(false);
  bHasFolders = false;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    const CNodePtr& node = aNodes[i];
    if (!node)
      continue;
    const int nBefore = aPaths.GetCount();
    switch (node.GetType())
    {
    case NODE_TYPE_MAPPING_FILE:
      AddFile(node, aPaths);
      break;
    case NODE_TYPE_MAPPING_FOLDER:
    case NODE_TYPE_MAPPING_CLIENT_FOLDER:
      bHasFolders = AddFolderFiles(node, nState, aPaths) || bHasFolders;
      break;
    case NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM:
      AddFile(LinkOf(node), aPaths);
      break;
    case NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM:
    {
      const CNodePtr link = LinkOf(node);
      // Only a workspace folder stands behind a changeset's folder item.
      if (link.GetType() == NODE_TYPE_MAPPING_FOLDER)
        bHasFolders = AddFolderFiles(link, nState, aPaths) || bHasFolders;
      break;
    }
    default:
      break;
    }
    // A folder's entry goes with all of its files at once; an entry list
    // shorter than the selection gives what it has.
    if (aPaths.GetCount() > nBefore && pIntegrationsIn != nullptr && pIntegrationsOut != nullptr &&
        i < pIntegrationsIn->GetCount())
      pIntegrationsOut->Add((*pIntegrationsIn)[i]);
  }
}

} // namespace VWX
} // namespace KOLVEX
