/*
 * Uses two database stamps and the factory's listing count to decide whether nodes listed during a
 * check-out can be updated without another listing. The order of calls matters: construct before
 * the listing, BeforeCommit right before the commit, Renew after it. Renew checks each selected
 * folder, collects new states for its loaded subtree without changing a node, and then applies
 * them together.
 */
#include "VWXCheckedOutRenewal.h"

#include "VDBChangeItemRecord.h"
#include "VROFile.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceLister.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

namespace {

VRW::CDatabaseStamp StampOf(CMappingNodeFactory& factory)
{
  VRW::CWorkspacePtr workspace(factory.GetWorkspace());
  return workspace.IsOk() ? VRW::CDatabaseStamp::Read(*workspace.GetObject()) : VRW::CDatabaseStamp();
}

CMappingFolderNode* FolderOf(const CNodePtr& node)
{
  return node.GetType() == NODE_TYPE_MAPPING_FOLDER ? dynamic_cast<CMappingFolderNode*>(static_cast<CNode*>(node))
                                                    : nullptr;
}

} // namespace

CCheckedOutRenewal::CCheckedOutRenewal(CMappingNodeFactory& factory)
  : m_factory(factory), m_nListingsBefore(factory.GetListingCount()), m_stampBefore(StampOf(factory))
{
}

void CCheckedOutRenewal::BeforeCommit()
{
  // Without this call the flag keeps its initial false and Renew returns an empty array.
  m_bUnwritten = m_stampBefore == StampOf(m_factory);
}

VCM::CArray<CNodePtr> CCheckedOutRenewal::Renew(const VCM::CArray<CNodePtr>& aNodes, const VRW::CChangeProxy& proxy)
{
  VCM::CArray<CNodePtr> aCurrent;
  VRW::CWorkspacePtr workspace(m_factory.GetWorkspace());
  if (!m_bUnwritten || proxy.HasCommittedRecords() || !workspace.IsOk())
    return aCurrent;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    CMappingFolderNode* pFolder = FolderOf(aNodes[i]);
    // Fresh for each selected folder, so what a failed Collect had gathered is dropped and no node
    // of that folder changes.
    TRenewal renewal;
    if (pFolder == nullptr || !IsListedSince(*pFolder) || !Collect(*pFolder, proxy, *workspace.GetObject(), renewal))
      continue;
    Apply(renewal);
    aCurrent.Add(aNodes[i]);
  }
  return aCurrent;
}

// The root lists the workspace's own nodes too, which the first check-out
// changes: it is always listed again.
bool CCheckedOutRenewal::IsListedSince(CMappingFolderNode& folder) const
{
  // With a count of 7 at the start, a folder whose listing number is 7 is too old, and one with 8
  // passes.
  if (folder.IsTopLevelFolder() || folder.IsRemoved() || !folder.IsInitialised() ||
      folder.GetListingNumber() <= m_nListingsBefore)
    return false;
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = folder.GetFirstChildItem(child, nCursor); bMore; bMore = folder.GetNextChildItem(child, nCursor))
  {
    CMappingFolderNode* pSub = FolderOf(child);
    // A sub-folder that was never loaded has no file states to go stale and is passed over; one
    // loaded before the start disqualifies the whole selected folder.
    if (pSub != nullptr && pSub->IsInitialised() && !IsListedSince(*pSub))
      return false;
  }
  return true;
}

bool CCheckedOutRenewal::Collect(CMappingFolderNode& folder, const VRW::CChangeProxy& proxy,
                                 VRW::CWorkspace& workspace, TRenewal& renewal) const
{
  renewal.aFiles.reserve(renewal.aFiles.size() + static_cast<size_t>(folder.GetChildren().GetCount()));
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = folder.GetFirstChildItem(child, nCursor); bMore; bMore = folder.GetNextChildItem(child, nCursor))
  {
    if (CMappingFolderNode* pSub = FolderOf(child))
    {
      // Sub-folders add to the same renewal, so a failure at any depth ends the whole collection.
      if (pSub->IsInitialised() && !Collect(*pSub, proxy, workspace, renewal))
        return false;
      continue;
    }
    if (child.GetType() != NODE_TYPE_MAPPING_FILE)
      continue;
    auto* pFile = dynamic_cast<CMappingFileNode*>(static_cast<CNode*>(child));
    // Files are matched to the commit by ID; one the commit has no item for keeps its present
    // state.
    const VDB::TChangeItemRecord* pItem = pFile != nullptr ? proxy.FindCommittedItem(pFile->GetFile().nID) : nullptr;
    if (pItem == nullptr)
      continue;
    const VRO::TFile& file = pFile->GetFile();
    uint32_t nState = 0;
    VCM::CString strUsedBy;
    if (!VRW::CWorkspaceLister::CheckedOutState(workspace, file.nID, file.nRevision, file.nHeadRevision, *pItem,
                                                nState, strUsedBy))
      return false;
    renewal.aFiles.push_back(TFileState{pFile, static_cast<uint16_t>(nState), strUsedBy});
  }
  // Added even when none of its files changed, since the folder's change count is reset either
  // way.
  renewal.aFolders.push_back(&folder);
  return true;
}

// The renewal holds plain node pointers, so Renew applies it straight after collecting, before
// moving on to the next folder.
void CCheckedOutRenewal::Apply(const TRenewal& renewal)
{
  for (const TFileState& renewed : renewal.aFiles)
    renewed.pFile->UpdateFileState(renewed.nState, renewed.strUsedBy);
  // A listing forgets the count of changes shown beside the folder.
  for (CMappingFolderNode* pFolder : renewal.aFolders)
    pFolder->SetChangesCount(-1);
}

} // namespace VWX
} // namespace KOLVEX
