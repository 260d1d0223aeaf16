/*
 * Finds item nodes by listing one folder level at a time and matching names, and wraps raw nodes
 * and log pane rows for the tests' checks.
 */
#include "WorkspaceItemNodes.h"

#include "DemoReposFixture.h"
#include "VCMFilePath.h"
#include "VWXFolderItemNode.h"
#include "VWXMappingFolderNode.h"

#include <algorithm>

namespace KOLVEX {
namespace TEST {

VWX::CNode* ListedItem(VWX::CMappingFolderNode* pRoot, const wchar_t* pszPath, int nType)
{
  const VCM::CFilePath path(pszPath);
  VWX::CNode* pCurrent = pRoot;
  for (int i = 0; i < path.GetSegmentCount() && pCurrent != nullptr; ++i)
  {
    const bool bLast = i + 1 == path.GetSegmentCount();
    VWX::CNode* pFound = nullptr;
    // Lists the folder afresh before the cursor starts, so that files made or changed since the
    // last listing are seen.
    pCurrent->Refresh(0, true, false);
    VWX::CNodePtr child;
    unsigned int nCursor = 0;
    for (bool bMore = pCurrent->GetFirstChildItem(child, nCursor); bMore && pFound == nullptr;
         bMore = pCurrent->GetNextChildItem(child, nCursor))
    {
      VWX::CFolderItemNode* pItem = dynamic_cast<VWX::CFolderItemNode*>(static_cast<VWX::CNode*>(child));
      if (pItem == nullptr || pItem->GetPath().GetLastItem() != path.GetSegment(i))
        continue;
      const bool bFolder = child.GetType() == VWX::NODE_TYPE_MAPPING_FOLDER;
      // On the way down only folders match, so a file of the same name is passed over. For the
      // last segment a negative nType takes the first child of that name.
      if (bLast ? (nType < 0 || child.GetType() == nType) : bFolder)
        pFound = pItem;
    }
    // Null when nothing matched, which ends the loop and becomes the result.
    pCurrent = pFound;
  }
  return pCurrent;
}

VCM::CArray<VWX::CNodePtr> NodeList(std::initializer_list<VWX::CNode*> aNodes)
{
  VCM::CArray<VWX::CNodePtr> aList;
  for (VWX::CNode* pNode : aNodes)
    aList.Add(VWX::CNodePtr(pNode));
  return aList;
}

size_t CountLogRows(const std::string& strText)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return static_cast<size_t>(std::count(aRows.begin(), aRows.end(), strText));
}

} // namespace TEST
} // namespace KOLVEX
