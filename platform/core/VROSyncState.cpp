/*
 * Brings chosen files and folders of a workspace to one state of its stream. The Add calls gather
 * IDs; each SyncTo... call then settles on a changeset and hands it to SyncTo. That fetches the
 * stream's items at the changeset, lets a CWorkspaceUpdater apply them and records what was done
 * and what was held back. Finalise only reports whether the last run succeeded.
 */
#include "VROSyncState.h"

#include "KVXBaseException.h"
#include "VROChangeCalls.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamCalls.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspaceUpdater.h"

#include <cwchar>

namespace KOLVEX {
namespace VRO {

namespace {

const uint32_t LATEST = 0xFFFFFFFFu;
// Serves twice: as the root folder's ID among the chosen folders, and as "no changeset found" in
// the searches.
const uint32_t NONE = 0;

// Every changeset of the stream, oldest first, page by page.
bool AllChangesets(CReposView& view, uint32_t nStreamID, std::vector<WIRE::TChangesetSummaryRecord>& aAll)
{
  aAll.clear();
  for (;;)
  {
    std::vector<WIRE::TChangesetSummaryRecord> aSome;
    // Each page starts after the last ID held: once changeset 40 is in, the next call passes 40.
    // An empty page ends the loop, so a stream without changesets succeeds with an empty list.
    const uint32_t nAfter = aAll.empty() ? 0 : aAll.back().id;
    if (CChangeCalls(view).Changesets(nStreamID, nAfter, aSome) != CChangeCalls::STATUS_OK)
      return false;
    if (aSome.empty())
      return true;
    aAll.insert(aAll.end(), aSome.begin(), aSome.end());
  }
}

VCM::CString Text(const std::string& strUTF8)
{
  return VCM::CString(wxString::FromUTF8(strUTF8.data(), strUTF8.size()));
}

} // namespace

// The state only plans what to fetch; the workspace's updater writes the
// plan in a transaction of its own, so the caller's is not held here.
CSyncState::CSyncState(VRW::CWorkspacePtr workspace, VDB::CTransaction*)
  : m_workspace(workspace)
{
}

CSyncState::~CSyncState() {}

void CSyncState::AddRootFolders()
{
  m_aFolderIDs.push_back(NONE);
}

void CSyncState::AddFile(uint32_t nFileID, uint32_t /*nParentID*/, const VCM::CFilePath& /*path*/)
{
  m_aFileIDs.push_back(nFileID);
}

void CSyncState::AddFolder(uint32_t nFolderID, uint32_t /*nParentID*/, const VCM::CFilePath& /*path*/)
{
  m_aFolderIDs.push_back(nFolderID);
}

bool CSyncState::SyncToLatest(bool /*bFlag*/)
{
  return SyncTo(LATEST);
}

bool CSyncState::SyncToDateTime(const VCM::CTimestamp& time)
{
  std::vector<WIRE::TChangesetSummaryRecord> aAll;
  if (!time.IsSet() || !Changesets(aAll))
    return false;
  uint32_t nChangeset = NONE;
  // The list runs oldest first and the last hit wins: with times 100, 200 and 300 and a target of
  // 250, the changeset of 200 is taken.
  for (const WIRE::TChangesetSummaryRecord& change : aAll)
    if (static_cast<int64_t>(change.time) <= time.GetUTC())
      nChangeset = change.id;
  // Before the stream's first changeset there is nothing to go back to.
  return nChangeset != NONE && SyncTo(nChangeset);
}

bool CSyncState::SyncToChangeset(const VCM::CString& strChangeset)
{
  std::vector<WIRE::TChangesetSummaryRecord> aAll;
  if (strChangeset.empty() || !Changesets(aAll))
    return false;
  uint32_t nChangeset = NONE;
  // Either form matches, so "12" finds changeset 12 whatever its ID text. Should several match,
  // the newest wins, as the loop runs to the end.
  for (const WIRE::TChangesetSummaryRecord& change : aAll)
    if (Text(change.idText) == strChangeset || VCM::CString(std::to_wstring(change.id)) == strChangeset)
      nChangeset = change.id;
  return nChangeset != NONE && SyncTo(nChangeset);
}

bool CSyncState::Changesets(std::vector<WIRE::TChangesetSummaryRecord>& aAll)
{
  if (!m_workspace.IsOk())
    return false;
  VRW::TObjectInvokeRef<CReposView> view = m_workspace->OnlineView();
  try
  {
    return view.IsOk() && AllChangesets(*view.GetObject(), m_workspace->GetStreamID(), aAll);
  }
  catch (const EBaseException&)
  {
    // A failure thrown by the remote calls becomes the same false as a workspace without an online
    // view.
    return false;
  }
}

bool CSyncState::Finalise()
{
  return m_bDone;
}

// The gathered IDs stay, so another SyncTo... call works on the same choice.
void CSyncState::Cleanup()
{
  m_bDone = false;
  m_aActions.RemoveAll(false);
  m_aSkipped.RemoveAll(false);
}

bool CSyncState::SyncTo(uint32_t nChangeset)
{
  // The last outcome goes before any check, so a run that fails early leaves Finalise false and
  // both lists empty.
  m_bDone = false;
  m_aActions.RemoveAll(false);
  m_aSkipped.RemoveAll(false);
  if (!m_workspace.IsOk() || (m_aFileIDs.empty() && m_aFolderIDs.empty()))
    return false;
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  VRW::TObjectInvokeRef<CReposView> view = workspace.OnlineView();
  if (!view.IsOk())
    return false;
  uint32_t nTaken = 0;
  std::vector<WIRE::TFileItemRecord> aItems;
  try
  {
    if (CStreamCalls(*view.GetObject()).ItemsAt(workspace.GetStreamID(), nChangeset, nTaken, aItems) !=
        CStreamCalls::STATUS_OK)
      return false;
  }
  catch (const EBaseException&)
  {
    return false;
  }
  // Folders are chosen by their paths in the answer; 0 is the root.
  const uint32_t nRootID = workspace.GetRootFolderID();
  VRW::CWorkspaceUpdater::TSyncChoice choice;
  choice.setFileIDs.insert(m_aFileIDs.begin(), m_aFileIDs.end());
  for (uint32_t nFolderID : m_aFolderIDs)
  {
    if (nFolderID == NONE || nFolderID == nRootID)
    {
      // The empty path stands for the root.
      choice.setFolders.insert(std::string());
      continue;
    }
    // The ID becomes a path through the fetched items: folder 7 listed as "src" adds "src". An ID
    // not among them adds nothing.
    for (const WIRE::TFileItemRecord& item : aItems)
      if (item.id == nFolderID && item.kind == WIRE::TFileItemRecord::kFolder)
        choice.setFolders.insert(item.name);
  }
  std::vector<WIRE::TFileItemRecord> aDone;
  std::vector<WIRE::TFileItemRecord> aHeld;
  VRW::CWorkspaceUpdater updater(workspace, *view.GetObject());
  const bool bOk = updater.SyncItems(aItems, nTaken, choice, aDone, aHeld);
  // Both lists are copied whatever bOk says, so a failed run can still show the items the updater
  // reported.
  for (const WIRE::TFileItemRecord& item : aDone)
  {
    TAction action;
    action.nID = item.id;
    action.strName = Text(item.name);
    m_aActions.Add(action);
  }
  for (const WIRE::TFileItemRecord& item : aHeld)
  {
    TAction action;
    action.nID = item.id;
    action.strName = Text(item.name);
    m_aSkipped.Add(action);
  }
  m_bDone = bOk;
  return bOk;
}

} // namespace VRO
} // namespace KOLVEX
