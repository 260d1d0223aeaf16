/*
 * Turns calls on a repository view into requests to the server. A typical method appends its
 * arguments to a buffer in the order the server reads them, and CRemoteCall::Begin answers with a
 * counted reference that is empty on refusal, so callers test it before use. Some results are then
 * given the view, its proxy or the workspace they work with. Folder listings and merge path lists
 * can instead be decoded from the reply into enumerations without a server object. The view keeps
 * its stream enumeration and annotation object between calls, while two refusal counters are
 * shared by all views.
 */
#include "VROReposView.h"

#include "KVXBaseException.h"
#include "TDBThrowExcept.h"
#include "VRMServerDisconnected.h"
#include "VROAnnotateState.h"
#include "VROChangeEnum.h"
#include "VROChangeItemEnum.h"
#include "VROFileEnum.h"
#include "VROFileHistoryEnum.h"
#include "VROFileRevnEnum.h"
#include "VROMIMEEnum.h"
#include "VROMergePath.h"
#include "VROMergePathChangeEnum.h"
#include "VROMergePathEnum.h"
#include "VROMergeState.h"
#include "VROQuickMergeState.h"
#include "VRORemoteCall.h"
#include "VROSlowMergeState.h"
#include "VROStreamData.h"
#include "VROStreamDataEnum.h"
#include "VROStreamEnum.h"
#include "VROSubmitState.h"
#include "VROUpdateState.h"
#include "VROWorkspaceCalls.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceUpdater.h"

#include <atomic>

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CReposView, VRM::CMsgTarget);

CReposView::CReposView(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

// The enumeration is counted and may outlive the view, so its plain pointer back to the view is
// withdrawn here.
CReposView::~CReposView()
{
  SetStreamEnum(nullptr);
}

CStreamEnum* CReposView::GetCachedStreamEnum() const
{
  return m_tStreamEnum.GetObject();
}

VCM::CString CReposView::GetStreamDataStreamPath(const TStreamData& item)
{
  // An item without a stream must not trigger the fetch that GetStreamEnum makes on first use.
  CStreamEnum* pStreams = item.nStreamId != 0 ? GetStreamEnum() : nullptr;
  return pStreams != nullptr ? pStreams->GetPathFromID(item.nStreamId, false) : VCM::CString();
}

// A refusal is not remembered: the member stays empty and the next call asks again. The returned
// pointer is not counted, so it can go stale once SetStreamEnum replaces the enumeration.
CStreamEnum* CReposView::GetStreamEnum()
{
  if (!m_tStreamEnum.IsOk())
  {
    VCM::CBuffer arguments;
    // The temporary reference lives to the end of this statement, long enough for SetStreamEnum to
    // take a reference of its own.
    SetStreamEnum(CRemoteCall::Begin<CStreamEnum>(*this, METHOD_GET_STREAM_ENUM, arguments).GetObject());
  }
  return m_tStreamEnum.GetObject();
}

VRW::TObjectInvokeRef<CStreamDataEnum> CReposView::GetStreamDataEnumForID(uint32_t nItemID, bool bWithChildren)
{
  VCM::CBuffer arguments;
  arguments.Add(nItemID);
  arguments.Add(bWithChildren);
  return ProjectItems(METHOD_GET_STREAM_DATA_ENUM_FOR_ID, arguments);
}

VRW::TObjectInvokeRef<CStreamDataEnum> CReposView::GetStreamDataEnum()
{
  VCM::CBuffer arguments;
  return ProjectItems(METHOD_GET_STREAM_DATA_ENUM, arguments);
}

VRW::TObjectInvokeRef<CStreamDataEnum> CReposView::GetStreamDataEnumForStateByType(uint32_t nType, uint32_t nMask1,
                                                                                   uint32_t nMask2)
{
  VCM::CBuffer arguments;
  arguments.Add(nType);
  arguments.Add(nMask1);
  arguments.Add(nMask2);
  return ProjectItems(METHOD_GET_STREAM_DATA_ENUM_FOR_STATE_BY_TYPE, arguments);
}

VRW::TObjectInvokeRef<CStreamDataEnum> CReposView::GetStreamDataEnumForMyMerges(uint32_t nID)
{
  VCM::CBuffer arguments;
  arguments.Add(nID);
  return ProjectItems(METHOD_GET_STREAM_DATA_ENUM_FOR_MY_MERGES, arguments);
}

VRW::TObjectInvokeRef<CStreamDataEnum> CReposView::GetStreamDataEnumChildren(uint32_t nParentID, uint32_t nFilter,
                                                                             uint32_t nSecondFilter)
{
  VCM::CBuffer arguments;
  arguments.Add(nParentID);
  arguments.Add(nFilter);
  arguments.Add(nSecondFilter);
  return ProjectItems(METHOD_GET_STREAM_DATA_ENUM_CHILDREN, arguments);
}

VRW::TObjectInvokeRef<CStreamDataEnum> CReposView::GetStreamDataEnumParents(uint32_t nItemID)
{
  VCM::CBuffer arguments;
  arguments.Add(nItemID);
  return ProjectItems(METHOD_GET_STREAM_DATA_ENUM_PARENTS, arguments);
}

// Shared last step of the project item requests. The caller fills the arguments; the enumeration
// gets a counted reference to this view, unlike the plain pointer SetStreamEnum hands out.
VRW::TObjectInvokeRef<CStreamDataEnum> CReposView::ProjectItems(uint16_t nMethod, VCM::CBuffer& arguments)
{
  VRW::TObjectInvokeRef<CStreamDataEnum> items = CRemoteCall::Begin<CStreamDataEnum>(*this, nMethod, arguments);
  if (items.IsOk())
    items->SetReposView(VRW::TObjectInvokeRef<CReposView>(this));
  return items;
}

VRW::TObjectInvokeRef<CChangeEnum> CReposView::GetStreamChangeEnum(uint32_t nStreamID)
{
  VCM::CBuffer arguments;
  arguments.Add(nStreamID);
  return CRemoteCall::Begin<CChangeEnum>(*this, METHOD_GET_STREAM_CHANGE_ENUM, arguments);
}

VRW::TObjectInvokeRef<CChangeItemEnum> CReposView::GetChangeItemEnum(const VCM::CString& strID)
{
  VCM::CBuffer arguments;
  arguments.Add(strID);
  return CRemoteCall::Begin<CChangeItemEnum>(*this, METHOD_GET_CHANGE_ITEM_ENUM, arguments);
}

VRW::TObjectInvokeRef<CChangeEnum> CReposView::EnumSubmittedChanges(uint32_t nStreamID, uint32_t nKind,
                                                                     uint32_t nOther, bool bWithSource,
                                                                     const VCM::CString& strText)
{
  VCM::CBuffer arguments;
  arguments.Add(nStreamID);
  arguments.Add(nKind);
  arguments.Add(nOther);
  arguments.Add(bWithSource);
  arguments.Add(strText);
  return CRemoteCall::Begin<CChangeEnum>(*this, METHOD_ENUM_SUBMITTED_CHANGES, arguments);
}

// Detaches the old enumeration before the new one is attached. The order also matters when the
// same object is set again: it ends attached, whereas detaching last would leave it without its
// view.
void CReposView::SetStreamEnum(CStreamEnum* pStreams)
{
  if (m_tStreamEnum.IsOk())
    m_tStreamEnum->SetReposView(nullptr);
  m_tStreamEnum = VRW::TObjectInvokeRef<CStreamEnum>(pStreams);
  if (m_tStreamEnum.IsOk())
    m_tStreamEnum->SetReposView(this);
}

// Fetched on first use and kept; after a refusal the member is still empty, so a later call tries
// again.
CAnnotateState* CReposView::GetAnnotateState()
{
  if (!m_tAnnotateState.IsOk())
  {
    VCM::CBuffer arguments;
    m_tAnnotateState = CRemoteCall::Begin<CAnnotateState>(*this, METHOD_GET_ANNOTATE_STATE, arguments);
  }
  return m_tAnnotateState.GetObject();
}

VRW::TObjectInvokeRef<CQuickMergeState> CReposView::BeginQuickMerge()
{
  VCM::CBuffer arguments;
  return CRemoteCall::Begin<CQuickMergeState>(*this, METHOD_BEGIN_QUICK_MERGE, arguments);
}

VRW::TObjectInvokeRef<CSlowMergeState> CReposView::BeginSlowMerge()
{
  VCM::CBuffer arguments;
  VRW::TObjectInvokeRef<CSlowMergeState> merge =
    CRemoteCall::Begin<CSlowMergeState>(*this, METHOD_BEGIN_SLOW_MERGE, arguments);
  // The merge receives the proxy the view has at this moment, which can be null; SetViewProxy must
  // have run before if the merge needs one.
  if (merge.IsOk())
    merge->SetViewProxy(m_pViewProxy);
  return merge;
}

// Unlike a refusal, which gives an empty reference, the fault switch leaves by exception and
// before any request is sent.
VRW::TObjectInvokeRef<CMergeState> CReposView::BeginMerge(VRW::CWorkspacePtr workspace)
{
  // The fault switch stands for a server that went away as the merge began.
  if (TDB::ThrowExceptOnBeginMerge())
    throw VRM::EServerDisconnected();
  VCM::CBuffer arguments;
  // An empty workspace goes out as ID 0. The cast fixes the type, and with it the width, that is
  // written to the buffer.
  arguments.Add(static_cast<uint32_t>(workspace.GetObject() != nullptr ? workspace->GetWorkspaceID() : 0));
  VRW::TObjectInvokeRef<CMergeState> merge = CRemoteCall::Begin<CMergeState>(*this, METHOD_BEGIN_MERGE, arguments);
  if (merge.IsOk())
    merge->SetWorkspace(workspace);
  return merge;
}

namespace {

// Shared by all views and threads, hence atomic; TakeRefusal counts them down.
std::atomic<int> s_nRefusedBeginSubmits{0};
std::atomic<int> s_nRefusedUpdates{0};

// Takes one of the refusals a test asked for; false when none is left.
bool TakeRefusal(std::atomic<int>& nRefusals)
{
  // A failed exchange reloads nLeft, so the loop retries with the current count and never goes
  // below zero. With a count of 1, one caller swaps 1 for 0 and gets true, as nLeft still holds
  // the old 1; a thread racing it reloads 0 and gets false.
  int nLeft = nRefusals.load();
  while (nLeft > 0 && !nRefusals.compare_exchange_weak(nLeft, nLeft - 1))
  {
  }
  return nLeft > 0;
}

// The local changeset a workspace's submit names holds something to send.
bool HasItems(VRW::CWorkspace& workspace, const VCM::CString& strText)
{
  VRW::CLocalChanges changes(workspace);
  VDB::TChangeRecord change;
  // FindChange has to come first: it fills the record whose ChangeID the item lookup uses.
  return changes.FindChange(strText, change) && !changes.Items(change.ChangeID).empty();
}

} // namespace

void CReposView::RefuseNextBeginSubmits(int n)
{
  // Replaces what is left instead of adding to it, so 0 cancels refusals not yet taken.
  s_nRefusedBeginSubmits = n;
}

void CReposView::RefuseNextUpdates(int n)
{
  s_nRefusedUpdates = n;
}

VRW::TObjectInvokeRef<CSubmitState> CReposView::BeginSubmit(VRW::CWorkspacePtr workspace, const VCM::CString& strText)
{
  // Taken before the other checks, so a call that would begin nothing anyway still uses up one
  // refusal.
  if (TakeRefusal(s_nRefusedBeginSubmits))
    return VRW::TObjectInvokeRef<CSubmitState>();
  // The local check applies only to a named changeset of a given workspace; an empty text or an
  // empty workspace goes straight to the server.
  if (workspace.GetObject() != nullptr && !strText.empty() && !HasItems(*workspace.GetObject(), strText))
    return VRW::TObjectInvokeRef<CSubmitState>();
  VCM::CBuffer arguments;
  arguments.Add(static_cast<uint32_t>(workspace.GetObject() != nullptr ? workspace->GetWorkspaceID() : 0));
  arguments.Add(strText);
  VRW::TObjectInvokeRef<CSubmitState> submit = CRemoteCall::Begin<CSubmitState>(*this, METHOD_BEGIN_SUBMIT, arguments);
  if (submit.IsOk())
    submit->SetWorkspace(workspace, strText);
  return submit;
}

// The status alone is the result; the reply buffer is there because the call needs one.
unsigned char CReposView::RenameRepository(const VCM::CString& strName)
{
  VCM::CBuffer arguments;
  arguments.Add(strName);
  VCM::CBuffer reply;
  return CRemoteCall::Status(*this, METHOD_RENAME_REPOSITORY, arguments, reply);
}

VRW::TObjectInvokeRef<CFileEnum> CReposView::GetStreamFileEnum(uint32_t nStreamID, const VCM::CFilePath& folder,
                                                               bool bFlag, bool bWithDeleted)
{
  // Folder paths are sent with '/' whatever the platform's own separator is.
  return GetStreamFileEnum(nStreamID, folder.GeneratePath(L'/', false), bFlag, bWithDeleted);
}

// The whole folder arrives in one answer and is copied into an enumeration built here, with no
// proxy and handle 0 because no server object stands behind it.
VRW::TObjectInvokeRef<CFileEnum> CReposView::GetStreamFileEnum(uint32_t nStreamID, const VCM::CString& strFolder,
                                                               bool /*bFlag*/, bool bWithDeleted)
{
  uint32_t nFolderID = 0;
  std::vector<WIRE::TFileItemRecord> aItems;
  if (CWorkspaceCalls(*this).ListFolder(nStreamID, strFolder.ToUTF8String(), nFolderID, aItems) !=
      CWorkspaceCalls::STATUS_OK)
    return VRW::TObjectInvokeRef<CFileEnum>();
  VRW::TObjectInvokeRef<CFileEnum> files(new CFileEnum(nullptr, 0));
  files->SetReposView(this);
  for (const WIRE::TFileItemRecord& item : aItems)
  {
    CFileEnum::TEntry entry;
    entry.nID = item.id;
    // The texts arrive as UTF-8 and are passed with their length, so they need no terminator.
    entry.strName = wxString::FromUTF8(item.name.data(), item.name.size());
    entry.nRevision = item.revision;
    entry.nChangesetID = item.changesetId;
    entry.nSize = item.size;
    entry.strMIMEType = wxString::FromUTF8(item.mimeType.data(), item.mimeType.size());
    entry.nTime = item.time;
    entry.nState = item.state;
    entry.strUsedBy = wxString::FromUTF8(item.lockedBy.data(), item.lockedBy.size());
    // The request does not carry bWithDeleted, so deleted items are dropped here. A kind this
    // client does not know is skipped without failing the listing.
    switch (item.kind)
    {
    case WIRE::TFileItemRecord::kFolder: files->AddFolder(entry); break;
    case WIRE::TFileItemRecord::kFile: files->AddFile(entry); break;
    case WIRE::TFileItemRecord::kDeletedFolder:
      if (bWithDeleted)
        files->AddDeletedFolder(entry);
      break;
    case WIRE::TFileItemRecord::kDeletedFile:
      if (bWithDeleted)
        files->AddDeletedFile(entry);
      break;
    default: break;
    }
  }
  return files;
}

bool CReposView::UpdateToLatest(VRW::CWorkspacePtr workspace, int nMode, VCM::CArray<VCM::CString>& aConflicts,
                                bool /*bFlag*/)
{
  // Emptied before the checks, so that a refused call leaves no conflicts of an earlier one
  // behind.
  aConflicts.RemoveAll(false);
  // The empty workspace is tested first and therefore uses up no refusal, unlike in BeginSubmit.
  if (!workspace.IsOk() || TakeRefusal(s_nRefusedUpdates))
    return false;
  VRW::CWorkspaceUpdater updater(*workspace.GetObject(), *this);
  // The updater gets the array's address, so the mode and the array must be set before the update
  // starts.
  updater.SetMode(nMode, &aConflicts);
  return updater.UpdateToLatest();
}

VRW::TObjectInvokeRef<CFileRevnEnum> CReposView::GetFileRevnEnum(uint32_t nStreamID, uint32_t nFileID, bool bFlag)
{
  VCM::CBuffer arguments;
  arguments.Add(nStreamID);
  arguments.Add(nFileID);
  arguments.Add(bFlag);
  return CRemoteCall::Begin<CFileRevnEnum>(*this, METHOD_GET_FILE_REVN_ENUM, arguments);
}

VRW::TObjectInvokeRef<CFileHistoryEnum> CReposView::GetFileHistoryEnum(uint32_t nStreamID, uint32_t nFileID,
                                                                       uint32_t nOptions)
{
  VCM::CBuffer arguments;
  arguments.Add(nStreamID);
  arguments.Add(nFileID);
  arguments.Add(nOptions);
  return CRemoteCall::Begin<CFileHistoryEnum>(*this, METHOD_GET_FILE_HISTORY_ENUM, arguments);
}

VRW::TObjectInvokeRef<CUpdateState> CReposView::BeginUpdate(uint32_t nWorkspaceID, uint32_t nStreamID,
                                                            VRW::CWorkspacePtr workspace, uint32_t nFlags)
{
  // No request is made without a workspace, where BeginMerge would send ID 0. The ID and stream
  // sent are the caller's arguments, not read from the workspace, so they have to agree with it.
  if (!workspace.IsOk())
    return VRW::TObjectInvokeRef<CUpdateState>();
  VCM::CBuffer arguments;
  arguments.Add(nWorkspaceID);
  arguments.Add(nStreamID);
  arguments.Add(nFlags);
  VRW::TObjectInvokeRef<CUpdateState> state = CRemoteCall::Begin<CUpdateState>(*this, METHOD_BEGIN_UPDATE, arguments);
  if (state.IsOk())
    state->SetWorkspace(workspace);
  return state;
}

VRW::TObjectInvokeRef<CMergePathEnum> CReposView::GetMergePathEnum(uint32_t nDstStreamID, uint32_t nSrcStreamID,
                                                                   bool bAvailableOnly)
{
  // Destination first, while the path change requests below send the source first. Both are plain
  // numbers, so a swap would compile unnoticed.
  VCM::CBuffer arguments;
  arguments.Add(nDstStreamID);
  arguments.Add(nSrcStreamID);
  arguments.Add(bAvailableOnly);
  return CRemoteCall::Begin<CMergePathEnum>(*this, METHOD_GET_MERGE_PATH_ENUM, arguments);
}

VRW::TObjectInvokeRef<CMergePathChangeEnum> CReposView::EnumMergePathChanges(uint32_t nSrcStreamID,
                                                                             uint32_t nDstStreamID, uint32_t nState)
{
  VCM::CBuffer arguments;
  arguments.Add(nSrcStreamID);
  arguments.Add(nDstStreamID);
  arguments.Add(nState);
  return CRemoteCall::Begin<CMergePathChangeEnum>(*this, METHOD_ENUM_MERGE_PATH_CHANGES, arguments);
}

// Sends the request of EnumMergePathChanges with one more byte that asks for the rows themselves.
// The reply starts with a handle: non-zero names a server object to fetch from, zero means the
// rows follow.
VRW::TObjectInvokeRef<CMergePathChangeEnum> CReposView::ListMergePathChanges(uint32_t nSrcStreamID,
                                                                             uint32_t nDstStreamID, uint32_t nState)
{
  VCM::CBuffer arguments;
  arguments.Add(nSrcStreamID);
  arguments.Add(nDstStreamID);
  arguments.Add(nState);
  arguments.Add(static_cast<uint8_t>(CMergePathChangeEnum::ROWS_WITH_ANSWER));
  VCM::CBuffer reply;
  const uint8_t nStatus = CRemoteCall::Status(*this, METHOD_ENUM_MERGE_PATH_CHANGES, arguments, reply);
  // A denied source is a final answer; the fallback below would merely repeat the request.
  if (nStatus == CMergePathChangeEnum::STATUS_ACCESS_DENIED)
    return VRW::TObjectInvokeRef<CMergePathChangeEnum>();
  if (nStatus == CRemoteCall::STATUS_OK && reply.GetUnreadSize() >= 2)
  {
    uint16_t nHandle = 0;
    reply.Get(nHandle);
    if (nHandle != 0)
    {
      VRW::TObjectInvokeRef<CMergePathChangeEnum> changes =
        CRemoteCall::Announced<CMergePathChangeEnum>(*this, nHandle);
      // Stays 0 when the reply ends after the handle, and the object is then not marked as dropped
      // by the server.
      uint8_t nAfter = 0;
      if (reply.GetUnreadSize() >= 1)
        reply.Get(nAfter);
      if (changes.IsOk() && (nAfter & CMergePathChangeEnum::DROPPED_AFTER_FETCH) != 0)
        changes->SetDroppedAfterFetch();
      return changes;
    }
    VRW::TObjectInvokeRef<CMergePathChangeEnum> rows(new CMergePathChangeEnum(nullptr, 0));
    if (rows->TakeRows(reply))
      return rows;
  }
  // A server that refuses the flag, or rows that do not decode: the
  // enumeration every server knows.
  return EnumMergePathChanges(nSrcStreamID, nDstStreamID, nState);
}

// The size of aLists is the index of the next rule to ask, and each pass adds at least one list or
// returns. With five rules and a first answer of three lists, the second request covers rules 3
// and 4; if it brings none, rule 3 is asked alone, then rule 4 as the last one. No rules give true
// without a request.
bool CReposView::ListMergePathChangesOfRules(const std::vector<TMergePath>& aRules, uint32_t nState,
                                             std::vector<VRW::TObjectInvokeRef<CMergePathChangeEnum>>& aLists)
{
  aLists.clear();
  while (aLists.size() < aRules.size())
  {
    const size_t nBefore = aLists.size();
    if (nBefore + 1 == aRules.size())
    {
      // One rule is one request either way, and a long list needs no
      // second try.
      const TMergePath& rule = aRules[nBefore];
      aLists.push_back(ListMergePathChanges(rule.nSrcStreamID, rule.nDstStreamID, nState));
      break;
    }
    if (!AskMergePathChangesOfRules(aRules, nState, aLists))
    {
      if (nBefore == 0)
      {
        // The failed request may have appended lists before decoding stopped.
        aLists.clear();
        return false;
      }
      // The server answered the first part: the rest rule by rule.
      aLists.resize(nBefore);
      // With the failed answer's lists cut off, index i names the same rule in both vectors again.
      for (size_t i = nBefore; i < aRules.size(); ++i)
        aLists.push_back(ListMergePathChanges(aRules[i].nSrcStreamID, aRules[i].nDstStreamID, nState));
      return true;
    }
    if (aLists.size() == nBefore)
    {
      // A list that alone fills more than one answer.
      const TMergePath& rule = aRules[nBefore];
      aLists.push_back(ListMergePathChanges(rule.nSrcStreamID, rule.nDstStreamID, nState));
    }
  }
  return true;
}

// Starts at the rule after the lists already held and may answer fewer rules than asked. On false,
// aLists can hold lists of the broken answer, which the caller must cut off.
bool CReposView::AskMergePathChangesOfRules(const std::vector<TMergePath>& aRules, uint32_t nState,
                                            std::vector<VRW::TObjectInvokeRef<CMergePathChangeEnum>>& aLists)
{
  const size_t nFirst = aLists.size();
  VCM::CBuffer arguments;
  arguments.Add(nState);
  arguments.Add(static_cast<uint32_t>(aRules.size() - nFirst));
  for (size_t i = nFirst; i < aRules.size(); ++i)
  {
    arguments.Add(aRules[i].nSrcStreamID);
    arguments.Add(aRules[i].nDstStreamID);
  }
  VCM::CBuffer reply;
  if (CRemoteCall::Status(*this, METHOD_LIST_RULES_PATH_CHANGES, arguments, reply) != CRemoteCall::STATUS_OK)
    return false;
  try
  {
    uint32_t nCount = 0;
    if (reply.GetUnreadSize() < 4)
      return false;
    reply.Get(nCount);
    // More lists than rules asked cannot be matched to rules: with five rules and three lists
    // held, a count above 2 is rejected.
    if (nCount > aRules.size() - nFirst)
      return false;
    for (uint32_t i = 0; i < nCount; ++i)
    {
      uint8_t nStatus = CRemoteCall::STATUS_NO_REPLY;
      if (reply.GetUnreadSize() < 1)
        return false;
      reply.Get(nStatus);
      if (nStatus != CRemoteCall::STATUS_OK)
      {
        // A refused rule has a status byte and no rows; its empty entry keeps the later lists at
        // their rules' positions.
        aLists.emplace_back();
        continue;
      }
      VRW::TObjectInvokeRef<CMergePathChangeEnum> rows(new CMergePathChangeEnum(nullptr, 0));
      // Reads one list from the shared buffer and must stop at its end, where the next rule's
      // status begins.
      if (!rows->ReadRows(reply))
        return false;
      aLists.push_back(rows);
    }
  }
  catch (const EBaseException&)
  {
    // A decoding error becomes the same answer as a refusal, so the caller has one fallback for
    // both.
    return false;
  }
  // Bytes left over mean that the answer was not read as it was written, so its lists are not to
  // be used.
  return reply.GetUnreadSize() == 0;
}

} // namespace VRO
} // namespace KOLVEX
