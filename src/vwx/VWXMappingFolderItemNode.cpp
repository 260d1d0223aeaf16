/*
 * Gives workspace items their common base: the stream, the menu and the answers on where an item
 * exists. GetFiles walks the children and recurses through sub-folders, filtering files by their
 * state word.
 */
#include "VWXMappingFolderItemNode.h"

#include "VRWWorkspace.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The checked-out bit of a controlled file's state word.
const unsigned int STATE_CHECKED_OUT = 0x1;

// A free function because the base class needs the stream before m_pMappingFactory is set.
unsigned int StreamOf(CMappingNodeFactory* pFactory)
{
  return pFactory != nullptr && pFactory->GetWorkspace().IsOk() ? pFactory->GetWorkspace()->GetStreamID() : 0;
}

// Only the lowest bit counts: state 0x41 is taken as checked out, 0x40 as not checked out. Any
// other nState takes no file.
bool IsTaken(int nState, unsigned int nFileState)
{
  const bool bCheckedOut = (nFileState & STATE_CHECKED_OUT) != 0;
  if (nState == CMappingFolderItemNode::GET_CHECKED_OUT)
    return bCheckedOut;
  if (nState == CMappingFolderItemNode::GET_NOT_CHECKED_OUT)
    return !bCheckedOut;
  return false;
}

} // namespace

CMappingFolderItemNode::CMappingFolderItemNode(TNodeType nType, CMappingNodeFactory* pFactory,
                                               const VCM::CFilePath& path, EImageId nFirstImage, EImageId nTreeImage,
                                               unsigned int nStyle)
  : CFolderItemNode(nType, pFactory, path, StreamOf(pFactory), nFirstImage, nTreeImage, nStyle),
    m_pMappingFactory(pFactory), m_bExistsOnClient(false)
{
}

CMappingFolderItemNode::~CMappingFolderItemNode() {}

bool CMappingFolderItemNode::ExistsOnServer() const
{
  return true;
}

bool CMappingFolderItemNode::ExistsOnClient() const
{
  return m_bExistsOnClient;
}

void CMappingFolderItemNode::PopulateTreeMenu(CCommonMenu& menu)
{
  if (m_pMappingFactory != nullptr)
    m_pMappingFactory->PopulateMappingItemMenu(menu);
}

// Paths are appended and aPaths is never cleared, so the recursion and several calls can fill one
// array.
void CMappingFolderItemNode::GetFiles(int nState, VCM::CArray<VCM::CFilePath>& aPaths)
{
  // The children must be listed before the walk.
  Refresh(0, false, false);
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = GetFirstChildItem(child, nCursor); bMore; bMore = GetNextChildItem(child, nCursor))
  {
    CMappingFileNode* pFile = static_cast<CMappingFileNode*>(CMappingFileNodePtr(child));
    if (pFile != nullptr && IsTaken(nState, pFile->GetFileState()))
      aPaths.Add(pFile->GetPath());
  }
  // A second pass puts this folder's own files first: children a, S (holding b) and c give a, c,
  // b.
  for (bool bMore = GetFirstChildItem(child, nCursor); bMore; bMore = GetNextChildItem(child, nCursor))
  {
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(child));
    if (pFolder != nullptr)
      pFolder->GetFiles(nState, aPaths);
  }
}

} // namespace VWX
} // namespace KOLVEX
