// The workspace node factory's renewal of its nodes after an operation:
// the whole workspace with the repository nodes that show it, or the
// touched nodes and each of their parents once. The display is frozen for
// the whole run, so that the views repaint once at the end. And the test
// whether the local changes below a folder really change a file.

#include "VDBChangeItemRecord.h"
#include "VRWChangeItemProxy.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXFolderListingPrefetch.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergesNode.h"
#include "VWXMyChangesetsNode.h"
#include "VWXMyReviewsNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

// More nodes than this renew the whole workspace instead.
const int MAX_SINGLE_REFRESHES = 100;
// Deep enough for any tree.
const int ALL_LEVELS = 999999;

// Freezes the main frame's display window while it lives, when there is
// a frame.
class CFrozenDisplay
{
public:
  CFrozenDisplay()
  {
    m_pFrame = GetMainFrameBase();
    if (m_pFrame != nullptr)
      m_pFrame->FreezeDisplayWindow();
  }
  ~CFrozenDisplay()
  {
    if (m_pFrame != nullptr)
      m_pFrame->ThawDisplayWindow(true);
  }
  CFrozenDisplay(const CFrozenDisplay&) = delete;
  CFrozenDisplay& operator=(const CFrozenDisplay&) = delete;

private:
  CFrameBase* m_pFrame;
};

// Lends the factory what a renewal listed ahead, for the renewal only,
// however it ends.
class CLentPrefetch
{
public:
  CLentPrefetch(CFolderListingPrefetch*& pSlot, CFolderListingPrefetch& prefetch) : m_pSlot(pSlot)
  {
    m_pSlot = &prefetch;
  }
  ~CLentPrefetch() { m_pSlot = nullptr; }
  CLentPrefetch(const CLentPrefetch&) = delete;
  CLentPrefetch& operator=(const CLentPrefetch&) = delete;

private:
  CFolderListingPrefetch*& m_pSlot;
};

bool Holds(const VCM::CArray<CNodePtr>& aNodes, const CNodePtr& node)
{
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    if (aNodes[i] == node)
      return true;
  }
  return false;
}

// Whether renewing the parents already covers the node: they hold it, it
// is the current node or the current node lies above it.
bool IsCovered(const VCM::CArray<CNodePtr>& aParents, const CNodePtr& node, const CNodePtr& current)
{
  return Holds(aParents, node) || node == current || (current && node->IsChildOf(current, ALL_LEVELS));
}

bool IsOtherLocalChangeItem(TNodeType nType)
{
  return nType == NODE_TYPE_CURRENT_CHANGESET_DEL_FILE_ITEM || nType == NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM ||
         nType == NODE_TYPE_CURRENT_CHANGESET_DEL_FOLDER_ITEM;
}

bool IsFileItem(uint32_t nType)
{
  return nType != VDB::TChangeItemRecord::TYPE_ADD_FOLDER && nType != VDB::TChangeItemRecord::TYPE_DELETE_FOLDER;
}

// The path is the folder or lies below it, item by item, exactly.
bool IsAtOrBelow(const VCM::CFilePath& path, const VCM::CFilePath& folder)
{
  if (path.GetSegmentCount() < folder.GetSegmentCount())
    return false;
  for (int i = 0; i < folder.GetSegmentCount(); ++i)
  {
    if (path.GetSegment(i) != folder.GetSegment(i))
      return false;
  }
  return true;
}

// Where the item's file is now: the path it moves to, when it moves.
VCM::CFilePath CurrentPathOf(const VDB::TChangeItemRecord& item)
{
  const VCM::CFilePath moved(item.strMovePath);
  return moved.GetSegmentCount() > 0 ? moved : VCM::CFilePath(item.strName);
}

} // namespace

void CMappingNodeFactory::Refresh(bool bIdle)
{
  CFrozenDisplay frozen;
  CNodePtr root(GetMappingNode());
  if (!bIdle && m_tWorkspace.IsOk() && m_pPrefetch == nullptr)
  {
    // Renewing now lists every loaded folder again: read them all at once
    // first, and let each node take its own listing.
    CFolderListingPrefetch prefetch(*m_tWorkspace.GetObject(), GetLoadedFolders());
    const CLentPrefetch lent(m_pPrefetch, prefetch);
    root->Refresh(-1, true, bIdle);
  }
  else
    root->Refresh(-1, true, bIdle);
  root->SetDirty(false);
  if (m_pReposFactory == nullptr)
    return;
  CNodePtr repos(m_pReposFactory->GetReposNode());
  if (repos)
  {
    repos->Refresh(0, true, bIdle);
    repos->SetDirty(false);
  }
  CNodePtr merges(m_pReposFactory->GetMergesNode());
  if (merges && merges->IsInitialised())
    merges->Refresh(-1, true, bIdle);
  if (HasIssueTracking())
  {
    CNodePtr reviews(m_pReposFactory->GetMyReviewsNode());
    if (reviews && reviews->IsInitialised())
      reviews->Refresh(0, true, bIdle);
  }
  m_pReposFactory->RefreshTasks();
}

VCM::CArray<CMappingFolderNode*> CMappingNodeFactory::GetLoadedFolders() const
{
  VCM::CArray<CMappingFolderNode*> aFolders;
  for (int i = 0; i < m_mapFolderNodes.GetCount(); ++i)
  {
    CMappingFolderNode* pFolder = m_mapFolderNodes.GetValueAt(i);
    if (pFolder != nullptr && pFolder->IsInitialised() && !pFolder->IsRemoved())
      aFolders.Add(pFolder);
  }
  return aFolders;
}

bool CMappingNodeFactory::TakeLocalDirListing(const VCM::CString& strDirectory, CLocalDirListing& listing)
{
  return m_pPrefetch != nullptr && m_pPrefetch->TakeLocalDirListing(strDirectory, listing);
}

void CMappingNodeFactory::RefreshParentNodes(CNodePtr node)
{
  VCM::CArray<CNodePtr> aNodes;
  aNodes.Add(node);
  RefreshParentNodes(aNodes);
}

void CMappingNodeFactory::RefreshParentNodes(const VCM::CArray<CNodePtr>& aNodes)
{
  RefreshParentNodes(aNodes, VCM::CArray<CNodePtr>());
}

void CMappingNodeFactory::RefreshParentNodes(const VCM::CArray<CNodePtr>& aNodes,
                                             const VCM::CArray<CNodePtr>& aCurrent)
{
  if (aNodes.GetCount() > MAX_SINGLE_REFRESHES)
  {
    Refresh(true);
    return;
  }
  CFrozenDisplay frozen;
  VCM::CArray<CNodePtr> aParents;
  bool bFullRefresh = false;
  CNodePtr current;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    current = aNodes[i];
    if (current.GetType() == NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM)
      current = static_cast<CCurrentChangesetFileItemNode*>(static_cast<CNode*>(current))->GetLinkNode();
    else if (IsOtherLocalChangeItem(current.GetType()))
      bFullRefresh = true;
    if (!current)
      continue;
    if (!Holds(aCurrent, current))
      current->Refresh(-1, true, true);
    // The parents as they stand after the node's own renewal.
    const VCM::CArray<CNodePtr> aNodeParents = current->GetParents();
    for (int j = 0; j < aNodeParents.GetCount(); ++j)
    {
      if (!Holds(aParents, aNodeParents[j]))
        aParents.Add(aNodeParents[j]);
    }
  }
  if (bFullRefresh)
  {
    Refresh(true);
    return;
  }
  CNodePtr root(GetMappingNode());
  CNodePtr repos(m_pReposFactory != nullptr ? CNodePtr(m_pReposFactory->GetReposNode()) : CNodePtr());
  if (!IsCovered(aParents, root, current))
    aParents.Add(root);
  if (repos && !IsCovered(aParents, repos, current))
    aParents.Add(repos);
  for (int i = 0; i < aParents.GetCount(); ++i)
  {
    if (aParents[i])
      aParents[i]->Refresh(0, true, true);
  }
  CNodePtr changesets(m_pMyChangesetsNode);
  if (changesets && !IsCovered(aParents, changesets, current))
    changesets->Refresh(-1, true, true);
  root->SetDirty(false);
  if (repos)
    repos->SetDirty(false);
}

bool CMappingNodeFactory::HasFolderContentChanged(const VCM::CFilePath& folderPath,
                                                  VRW::TObjectInvokeRef<VRW::CChangeProxy> changeProxy,
                                                  bool& bHasAddedFiles)
{
  bHasAddedFiles = false;
  VRW::TObjectInvokeRef<VRW::CChangeItemProxy> items =
    changeProxy.IsOk() ? changeProxy->GetItemProxy() : VRW::TObjectInvokeRef<VRW::CChangeItemProxy>();
  if (!items.IsOk())
    return false;
  VDB::TChangeItemRecord item;
  for (bool bMore = items->GetFirstItem(0, item, false, false); bMore; bMore = items->GetNextItem(item, false))
  {
    if (!IsFileItem(item.nType))
      continue;
    VCM::CFilePath path = CurrentPathOf(item);
    if (!IsAtOrBelow(path, folderPath))
      continue;
    if ((item.nType & 0xFFFF) == VDB::TChangeItemRecord::TYPE_ADD)
      bHasAddedFiles = true;
    const VRW::TFileResult nServer = changeProxy->IsFileChangedFromServer(path);
    if (nServer == VRW::frContentsChanged)
      return true;
    if (nServer == VRW::frAddedFile)
      continue;
    if (changeProxy->IsFileChanged(path, 1, nullptr) == VRW::frUnchanged)
      continue;
    if (changeProxy->IsFileChanged(path, 2, nullptr) != VRW::frUnchanged)
      return true;
  }
  return false;
}

} // namespace VWX
} // namespace KOLVEX
