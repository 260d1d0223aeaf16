/*
 * Settles the conflicts of a merge that is already recorded in a workspace database, then submits
 * the result. Settling one goes through FindConflict, which also sets m_tMerge, then a write of
 * the file's bytes, then Resolved, which clears the records; Save refuses while a change item is
 * still in conflict. For resolving by hand, Start lists the conflicts in m_aItems and m_aSources,
 * FetchVersion supplies the versions to compare, and IntegrateItems runs ResolveItem over the list
 * before Save. Those two arrays share their indexes, so they must be filled and cleared together.
 */
#include "VROIntegStateRemote.h"

#include "KVXBaseException.h"
#include "VDBTransaction.h"
#include "VROReposView.h"
#include "VROSubmitState.h"
#include "VRWFileModes.h"
#include "VRWLocalChanges.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceUpdater.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <strings.h>
#include <sys/stat.h>

namespace KOLVEX {
namespace VRO {

namespace {

VRW::CWorkspacePtr WorkspaceOf(CSlowMergeState* pState)
{
  return VRW::CWorkspacePtr(pState != nullptr ? pState->refWorkspace.GetObject() : nullptr);
}

} // namespace

// The base is built before m_tState, so both of its arguments come from the raw pState. With a
// null state the workspace stays empty, and Start, Save and the resolve methods then report
// failure.
CIntegStateRemote::CIntegStateRemote(VRM::CConnection* /*pConnection*/, CSlowMergeState* pState, bool bCreateNew,
                                     const VCM::CString& strText)
  : CIntegStateMerge(pState != nullptr ? pState->GetProxy() : nullptr, WorkspaceOf(pState), bCreateNew, strText),
    m_tState(pState)
{
}

CIntegStateRemote::~CIntegStateRemote()
{
  if (m_tState.IsOk())
    m_tState->LetGo();
}

// A conflict counts only when two records agree: the file's change item carries bConflict, and a
// merge holds an item for the path in STATE_CONFLICT. The match also sets m_tMerge, which Resolved
// and ResolveWithSource read afterwards, so neither may use it before this call succeeds. On
// false, change may already be filled while merge is untouched.
bool CIntegStateRemote::FindConflict(const VCM::CString& strPath, VRW::CMergeItems::TItem& merge,
                                     VDB::TChangeItemRecord& change)
{
  if (!m_workspace.IsOk() || !VRW::CPathRules::IsSafeRelative(strPath))
    return false;
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  VRW::CMergeItems merges(*workspace.GetDB());
  VRW::CLocalChanges local(workspace);
  VDB::TFileRecord file;
  if (!local.FindFile(strPath, file) || !local.FindItem(file.FileID, change) || !change.bConflict)
    return false;
  for (const VRW::CMergeItems::TMerge& one : merges.Merges())
    for (const VRW::CMergeItems::TItem& item : merges.Items(one.nChangeID))
      if (item.strPath == strPath && item.nState == VRW::CMergeItems::STATE_CONFLICT)
      {
        merge = item;
        m_tMerge = one;
        return true;
      }
  return false;
}

void CIntegStateRemote::Resolved(const VRW::CMergeItems::TItem& merge, VDB::TChangeItemRecord& change)
{
  VRW::CWSDatabase& db = *m_workspace->GetDB();
  // Both records change in one transaction because FindConflict needs both: with only one written,
  // the path could no longer be resolved, yet a trace of the conflict would remain.
  VDB::CTransaction transaction(&db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  change.bConflict = false;
  change.nPendingChangeID = 0;
  db.Update(db.GetChangeItemTable(), change);
  VRW::CMergeItems(db).RemoveItem(m_tMerge.nChangeID, merge.strPath);
  transaction.Commit();
}

bool CIntegStateRemote::ResolveItem(const VCM::CString& strPath, const std::string& strBytes)
{
  VRW::CMergeItems::TItem merge;
  VDB::TChangeItemRecord change;
  if (!FindConflict(strPath, merge, change))
    return false;
  // The file is checked out: the user's to write.
  std::ofstream out(m_workspace->MakeLocalPath(strPath), std::ios::binary | std::ios::trunc);
  out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
  // Closing flushes the last buffered bytes, so a failed flush shows in the test below. The
  // database is touched only after that, which leaves the conflict on record when the write fails.
  out.close();
  if (!out)
    return false;
  Resolved(merge, change);
  return true;
}

bool CIntegStateRemote::ResolveWithSource(const VCM::CString& strPath)
{
  VRW::CMergeItems::TItem merge;
  VDB::TChangeItemRecord change;
  VRW::TObjectInvokeRef<CReposView> view = m_workspace.IsOk() ? m_workspace->OnlineView()
                                                                : VRW::TObjectInvokeRef<CReposView>();
  if (!view.IsOk() || !FindConflict(strPath, merge, change))
    return false;
  const std::string strLocal = m_workspace->MakeLocalPath(strPath);
  std::string strSHA1;
  // A false return or an exception leaves here before Resolved runs, so the conflict stays
  // recorded.
  if (!VRW::CWorkspaceUpdater(*m_workspace.GetObject(), *view.GetObject())
         .FetchRevision(merge.nSourceFileID, merge.nSourceRevision, strLocal, strSHA1, m_tMerge.nSourceStreamID))
    return false;
  chmod(strLocal.c_str(), VRW::CFileModes::CheckedOut(VRW::CFileModes::ReadOnlyFile()));
  Resolved(merge, change);
  return true;
}

uint8_t CIntegStateRemote::Save(const VCM::CString& strDescription, uint32_t& nChangesetID)
{
  nChangesetID = 0;
  if (!m_workspace.IsOk())
    return 1;
  for (const VDB::TChangeItemRecord& item : VRW::CLocalChanges(*m_workspace.GetObject()).Items(0))
    if (item.bConflict)
      return 1;
  VRW::TObjectInvokeRef<CReposView> view = m_workspace->OnlineView();
  VRW::TObjectInvokeRef<CSubmitState> submit =
    view.IsOk() ? view->BeginSubmit(m_workspace, VCM::CString()) : VRW::TObjectInvokeRef<CSubmitState>();
  if (!submit.IsOk())
    return 1;
  // Starts as failure, so a submit that reports no status is not taken for success.
  uint8_t nStatus = 1;
  unsigned int nChangeset = 0;
  submit->SubmitToServer(strDescription, nullptr, false, &nChangeset, &nStatus);
  submit->Release();
  nChangesetID = nChangeset;
  return nStatus;
}

bool CIntegStateRemote::Start(int nIntegType, bool bFlag, uint32_t nChangeID)
{
  // The qualified call bypasses this class's own Cleanup, which would drop m_workspace and remove
  // the temporary workspace that is about to be read.
  CIntegState::Cleanup();
  m_aSources.clear();
  m_bConflicts = false;
  if (!m_workspace.IsOk())
    return false;
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  VRW::CMergeItems merges(*workspace.GetDB());
  const std::vector<VRW::CMergeItems::TMerge> aMerges = merges.Merges();
  // The start integrated what it could: only the conflicts are left.
  if (aMerges.empty())
    return CIntegStateMerge::Start(nIntegType, bFlag, nChangeID);
  m_tMerge = aMerges.front();
  VRW::CLocalChanges local(workspace);
  for (const VRW::CMergeItems::TItem& source : merges.Items(m_tMerge.nChangeID))
  {
    VDB::TFileRecord file;
    VDB::TChangeItemRecord change;
    if (source.nState != VRW::CMergeItems::STATE_CONFLICT || !VRW::CPathRules::IsSafeRelative(source.strPath) ||
        !local.FindFile(source.strPath, file) || !local.FindItem(file.FileID, change))
      continue;
    TItem item;
    item.nItemID = change.nID;
    // This ID names the item's kept files and is what PrepareResolve looks items up by. A file
    // without a destination ID (0) goes by its source ID; fetching uses the IDs in m_aSources
    // instead.
    item.nFileID = source.nDestFileID != 0 ? source.nDestFileID : source.nSourceFileID;
    item.nNewBase = source.nSourceRevision;
    item.bConflict = true;
    item.bCheckedOut = change.bCheckedOut;
    item.strLocal = workspace.MakeLocalPath(source.strPath);
    item.strPath = source.strPath;
    // Compares the first five characters: "text/plain" gives CONFLICT_TEXT, while "image/png" or
    // an empty type gives CONFLICT_BINARY.
    item.nConflictType = source.strMimeType.ToUTF8String().compare(0, 5, "text/") == 0 ? CONFLICT_TEXT : CONFLICT_BINARY;
    m_aItems.push_back(item);
    m_aSources.push_back(source);
  }
  m_bConflicts = !m_aItems.empty();
  m_nChangeID = m_tMerge.nChangeID | VRW::CMergeItems::PENDING_BIT;
  m_bStarted = true;
  return true;
}

// Failure is silent: strFile is simply not produced. PrepareResolve checks for the file afterwards
// and treats a text item without its server version as binary.
void CIntegStateRemote::FetchVersion(int nItem, EVersion eVersion, const std::string& strFile)
{
  if (nItem < 0 || nItem >= static_cast<int>(m_aSources.size()) || !m_workspace.IsOk())
    return;
  const VRW::CMergeItems::TItem& source = m_aSources[nItem];
  if (eVersion == VERSION_BASE)
  {
    FetchBase(source, strFile);
    return;
  }
  VRW::TObjectInvokeRef<CReposView> view = m_workspace->OnlineView();
  std::string strSHA1;
  if (!view.IsOk())
    return;
  try
  {
    VRW::CWorkspaceUpdater(*m_workspace.GetObject(), *view.GetObject())
      .FetchRevision(source.nSourceFileID, source.nSourceRevision, strFile, strSHA1, m_tMerge.nSourceStreamID);
  }
  catch (const EBaseException&)
  {
  }
}

void CIntegStateRemote::FetchBase(const VRW::CMergeItems::TItem& source, const std::string& strFile)
{
  // A file new to the source merges against nothing.
  if (source.strBaseSHA1.IsEmpty())
  {
    std::ofstream(strFile, std::ios::binary | std::ios::trunc);
    return;
  }
  VRW::TObjectInvokeRef<CReposView> view = m_workspace->OnlineView();
  if (!view.IsOk())
    return;
  // Candidates land in a side file, so strFile appears only once a digest matches. PrepareResolve
  // keeps whatever it finds under that name and would not fetch again over a wrong base.
  const std::string strTry = strFile + ".try";
  const std::string strBase = source.strBaseSHA1.ToUTF8String();
  // Walks down from the revision before the merged one: nSourceRevision 5 tries 4, 3, 2, 1, while
  // 1 or 0 tries nothing. A revision that cannot be fetched is skipped, but an exception ends the
  // search.
  for (uint32_t nRevision = source.nSourceRevision; nRevision-- > 1;)
  {
    std::string strSHA1;
    try
    {
      if (!VRW::CWorkspaceUpdater(*m_workspace.GetObject(), *view.GetObject())
             .FetchRevision(source.nSourceFileID, nRevision, strTry, strSHA1, m_tMerge.nSourceStreamID))
        continue;
    }
    catch (const EBaseException&)
    {
      break;
    }
    if (strcasecmp(strSHA1.c_str(), strBase.c_str()) == 0)
    {
      std::rename(strTry.c_str(), strFile.c_str());
      return;
    }
  }
  std::remove(strTry.c_str());
}

bool CIntegStateRemote::IntegrateItems(const std::vector<int>* pItems)
{
  if (!m_bStarted || IntegrationsFail() || !m_workspace.IsOk())
    return false;
  std::vector<int> aAll;
  for (int i = 0; i < GetItemCount(); ++i)
    aAll.push_back(i);
  // Save submits the whole changeset, so a list must name every item in ascending order: for three
  // items {0, 1, 2} passes, {0, 2} does not.
  if (pItems != nullptr && *pItems != aAll)
    return false;
  // Checked for all items before the first is written, so an unsettled one stops the call with
  // nothing changed.
  for (const int n : aAll)
    if (m_aItems[n].nConflictType != CONFLICT_NONE)
      return false;
  for (const int n : aAll)
  {
    std::ifstream in(GetMergeResultFile(n), std::ios::binary);
    const std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the buffer directly and leave the stream's flags alone, so this catches a
    // result file that did not open; an empty result passes and empties the file.
    if (!in.good() && !in.eof())
      return false;
    if (!ResolveItem(m_aItems[n].strPath, strBytes))
      return false;
  }
  VCM::CString strDescription = m_strText;
  if (strDescription.IsEmpty())
  {
    VDB::TChangeRecord change;
    if (VRW::CLocalChanges(*m_workspace.GetObject()).FindChangeByID(m_tMerge.nChangeID, change))
      strDescription = change.Description;
  }
  uint32_t nChangeset = 0;
  if (Save(strDescription, nChangeset) != 0)
    return false;
  // Must come before the clearing, since the names of the kept files are built from m_aItems.
  ForgetKept(aAll);
  m_aItems.clear();
  m_aSources.clear();
  m_bStarted = false;
  return true;
}

void CIntegStateRemote::Cleanup()
{
  CIntegStateMerge::Cleanup();
  // From here on the object holds no workspace, so a later Start, Save or resolve fails; the state
  // itself is held until destruction.
  m_workspace = VRW::CWorkspacePtr();
  if (m_tState.IsOk())
    m_tState->RemoveWorkspace();
}

} // namespace VRO
} // namespace KOLVEX
