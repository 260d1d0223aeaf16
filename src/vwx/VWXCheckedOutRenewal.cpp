/*
 * Spares a listing after a check-out: folders listed since the object was made get their file
 * nodes updated in place from the committed change items. Construction notes the factory's listing
 * count and the database stamp, BeforeCommit checks that the stamp still holds, and Renew then
 * returns the nodes it brought up to date. The calls must come in that order, around the commit. A
 * node missing from the result was not renewed, and an empty result means none was.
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

// Without a workspace this is a default stamp, which says nothing about a database; Renew
// therefore tests the workspace for itself.
VRW::CDatabaseStamp StampOf(CMappingNodeFactory& factory)
{
  VRW::CWorkspacePtr workspace(factory.GetWorkspace());
  return workspace.IsOk() ? VRW::CDatabaseStamp::Read(*workspace.GetObject()) : VRW::CDatabaseStamp();
}

// Null for a node of another type, so callers can use the result as the test.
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
  // Equal stamps mean the folders listed since construction still match the database. This has to
  // run before the commit, whose own writes could change the stamp.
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
    // The first pass only checks that every state can be worked out; the second applies them. A
    // folder that fails part way is thus left untouched instead of half renewed.
    CMappingFolderNode* pFolder = FolderOf(aNodes[i]);
    if (pFolder == nullptr || !IsListedSince(*pFolder) ||
        !RenewFiles(*pFolder, proxy, *workspace.GetObject(), false))
      continue;
    RenewFiles(*pFolder, proxy, *workspace.GetObject(), true);
    aCurrent.Add(aNodes[i]);
  }
  return aCurrent;
}

// The root lists the workspace's own nodes too, which the first check-out
// changes: it is always listed again.
bool CCheckedOutRenewal::IsListedSince(CMappingFolderNode& folder) const
{
  // With a count of 12 at construction, a folder with listing number 12 is too old and one with 13
  // qualifies.
  if (folder.IsTopLevelFolder() || folder.IsRemoved() || !folder.IsInitialised() ||
      folder.GetListingNumber() <= m_nListingsBefore)
    return false;
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = folder.GetFirstChildItem(child, nCursor); bMore; bMore = folder.GetNextChildItem(child, nCursor))
  {
    // One stale subfolder rules out the whole folder. Subfolders not yet initialised hold no old
    // children and are passed over.
    CMappingFolderNode* pSub = FolderOf(child);
    if (pSub != nullptr && pSub->IsInitialised() && !IsListedSince(*pSub))
      return false;
  }
  return true;
}

bool CCheckedOutRenewal::RenewFiles(CMappingFolderNode& folder, const VRW::CChangeProxy& proxy,
                                    VRW::CWorkspace& workspace, bool bApply)
{
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = folder.GetFirstChildItem(child, nCursor); bMore; bMore = folder.GetNextChildItem(child, nCursor))
  {
    if (CMappingFolderNode* pSub = FolderOf(child))
    {
      if (pSub->IsInitialised() && !RenewFiles(*pSub, proxy, workspace, bApply))
        return false;
      continue;
    }
    if (child.GetType() != NODE_TYPE_MAPPING_FILE)
      continue;
    auto* pFile = dynamic_cast<CMappingFileNode*>(static_cast<CNode*>(child));
    VDB::TChangeItemRecord item;
    if (pFile == nullptr || !proxy.GetCommittedItem(pFile->GetFile().nID, item))
      continue;
    // The work is done on a copy, so a pass without bApply changes no node.
    VRO::TFile file = pFile->GetFile();
    uint32_t nState = 0;
    if (!VRW::CWorkspaceLister::CheckedOutState(workspace, file.nID, file.nRevision, file.nHeadRevision, item, nState,
                                                file.strLockedBy))
      return false;
    file.nState = static_cast<uint16_t>(nState);
    if (bApply)
      pFile->UpdateFile(file, pFile->GetPath());
  }
  // A listing forgets the count of changes shown beside the folder.
  if (bApply)
    folder.SetChangesCount(-1);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
