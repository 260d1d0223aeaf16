/*
 * Turns change items of a workspace into wire records, sends them, and then brings the local
 * database in line with the changeset the server made. Submit drives it: Collect builds one list
 * of entries, and that list passes through the name check, the uploads, the items calls and
 * Settle. The order matters: a token goes before the bytes, Upload fills in the digest and size
 * that SendItems writes out, and file records change only after the items calls succeeded. Entries
 * marked 0xFF stay in the list without being sent, so that Settle can still let go of their change
 * items.
 */
#include "VRWWorkspaceSubmitter.h"

#include "KVXBaseException.h"
#include "VCMSHA1Digest.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VROChangeCalls.h"
#include "VRORemoteCall.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceCalls.h"
#include "VRWFileModes.h"
#include "VRWLocalChanges.h"
#include "VRWSubmitAttempts.h"
#include "VRWTakenInChanges.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "kolvex/wire/WIREPlainPath.h"
#include "kolvex/wire/WIRERecordCodec.h"
#include <wx/log.h>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

// The most items one call carries: each is well under 300 bytes, and the
// moves' tail at most 8 bytes for each, so a call stays within one frame.
constexpr size_t ITEMS_PER_CALL = 150;

// Hands the file to fnPiece in buffers of at most PIECE_SIZE bytes, in file order. True only when
// the end of the file was reached; a failed open, a failed read or an fnPiece that returns false
// all give false. An empty file is true without one call of fnPiece.
bool ReadPieces(const std::string& strLocal, const std::function<bool(const uint8_t*, size_t)>& fnPiece)
{
  // With O_NOFOLLOW the open fails when the path itself is a symbolic link, so a link's target is
  // not read in its place.
  const int nFd = open(strLocal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (nFd < 0)
    return false;
  std::vector<uint8_t> aBuffer(CWorkspaceSubmitter::PIECE_SIZE);
  ssize_t nRead = 0;
  bool bOk = true;
  while (bOk && (nRead = read(nFd, aBuffer.data(), aBuffer.size())) > 0)
    bOk = fnPiece(aBuffer.data(), static_cast<size_t>(nRead));
  close(nFd);
  // read gives 0 at the end of the file and -1 on an error, and both end the loop; only the 0
  // counts as a whole read.
  return bOk && nRead == 0;
}

// The records of the table whose folder (the first field of its key 1) is
// nFrom are put in nTo.
template <class TTable, class TRecord>
void MoveInto(CWSDatabase& db, TTable* pTable, uint32_t TRecord::*pFolder, uint32_t nFrom, uint32_t nTo)
{
  // The records are gathered before one is written, because the folder ID that changes is part of
  // the key the iterator walks.
  std::vector<TRecord> aRecords;
  VDB::CIterator<TRecord> it(pTable, 1, nullptr);
  TRecord record;
  record.*pFolder = nFrom;
  // Only the first field of the key is compared, so the other fields of the record need no value
  // here.
  it.SetKeyFilter(&record, 1, VDB::kftEqual);
  for (bool b = it.GetFirst(&record, false); b; b = it.GetNext(&record, false))
    aRecords.push_back(record);
  for (TRecord& one : aRecords)
  {
    one.*pFolder = nTo;
    db.Update(pTable, one);
  }
}

VCM::CString Hex(const WIRE::TRaw20& digest)
{
  VCM::CSHA1Digest::TDigest copy;
  std::copy(digest.begin(), digest.end(), copy.begin());
  return VCM::CSHA1Digest::ToHex(copy);
}

} // namespace

// Puts the source folder of the workspace's first mapping before the path: source "src" and
// "a/b.txt" give "src/a/b.txt". Without a source the path stays as it is, with no leading slash.
// Settle looks files up by this same form, so both sides must build it here.
std::string CWorkspaceSubmitter::StreamPath(const VCM::CString& strPath) const
{
  const VCM::CString strSource = m_workspace.GetPathMapSource(0).GeneratePath(L'/', false);
  return (strSource.empty() ? strPath : VCM::CString(strSource + L"/" + strPath)).ToUTF8String();
}

// Makes one entry for each wanted item, but two for a move, and returns false when nothing was
// wanted. A list of folder items alone still counts as something to submit.
bool CWorkspaceSubmitter::Collect(uint32_t nChangeID, const VCM::CArray<unsigned int>* pItems,
                                  std::vector<TSent>& aSent)
{
  for (const VDB::TChangeItemRecord& item : CLocalChanges(m_workspace).Items(nChangeID))
  {
    // A null pItems wants every item, so the search below does not run; an empty list wants none.
    bool bWanted = pItems == nullptr;
    for (int i = 0; pItems != nullptr && i < pItems->GetCount() && !bWanted; ++i)
      bWanted = (*pItems)[i] == item.nID;
    if (!bWanted)
      continue;
    TSent sent{item, {}, {}};
    sent.record.fileId = item.nItemID;
    sent.record.baseRevision = item.nBaseRevision;
    switch (item.nType)
    {
    case VDB::TChangeItemRecord::TYPE_ADD:
      sent.record.action = WIRE::TSubmitItemRecord::kAdd;
      // An add has no earlier revision to be based on, whatever the change item holds.
      sent.record.baseRevision = 0;
      sent.record.path = StreamPath(item.strName);
      sent.strLocal = m_workspace.MakeLocalPath(item.strName);
      break;
    case VDB::TChangeItemRecord::TYPE_DELETE:
      sent.record.action = WIRE::TSubmitItemRecord::kDelete;
      sent.record.path = StreamPath(item.strName);
      break;
    case VDB::TChangeItemRecord::TYPE_EDIT:
      if (!item.strMovePath.empty())
      {
        // The old path goes, the new one comes, as every reader of the
        // stream's files follows them; the server lists the two as one
        // move, which the call's tail marks.
        TSent gone = sent;
        // The copy was taken before the base revision is zeroed below, so the delete keeps the
        // item's own. Its strLocal is still empty, so nothing is uploaded for it.
        gone.record.action = WIRE::TSubmitItemRecord::kDelete;
        gone.record.path = StreamPath(item.strName);
        aSent.push_back(gone);
        sent.record.action = WIRE::TSubmitItemRecord::kAdd;
        sent.record.baseRevision = 0;
        sent.record.path = StreamPath(item.strMovePath);
        sent.strLocal = m_workspace.MakeLocalPath(item.strMovePath);
        // SendItems pairs this entry with the record just before it, so nothing may be put between
        // the two.
        sent.bMoveTarget = true;
        break;
      }
      sent.record.action = WIRE::TSubmitItemRecord::kEdit;
      sent.record.path = StreamPath(item.strName);
      sent.strLocal = m_workspace.MakeLocalPath(item.strName);
      break;
    // The 0xFF set here is a mark inside this class and never goes over the wire: NamesArePlain
    // and SendItems pass over it, and Settle removes the change item and does no more with the
    // entry. SettleFolders goes by the item's type instead.
    default:
      // Folders follow the files below them.
      sent.record.action = 0xFF;
      break;
    }
    aSent.push_back(sent);
  }
  return !aSent.empty();
}

bool CWorkspaceSubmitter::NamesArePlain(const std::vector<TSent>& aSent)
{
  for (const TSent& sent : aSent)
  {
    // Entries marked 0xFF have no path in their record, so there is no name to check.
    if (sent.record.action > WIRE::TSubmitItemRecord::kDelete)
      continue;
    const std::string strFault = WIRE::CPlainPath::Fault(sent.record.path);
    if (!strFault.empty())
    {
      wxLogWarning(L"'%s' cannot be submitted: %s", wxString::FromUTF8(sent.record.path.c_str()),
                   wxString::FromUTF8(strFault.c_str()));
      return false;
    }
  }
  return true;
}

// Reads the file twice: every piece is sent under the digest of the whole file, so the digest must
// be known before the first piece goes. The record gets its digest and size even when the bytes
// need not be sent again.
uint8_t CWorkspaceSubmitter::Upload(const std::string& strLocal, WIRE::TSubmitItemRecord& record)
{
  VCM::CSHA1Digest digest;
  // Counted in 64 bits so that a file larger than the record's 32-bit size can hold is refused
  // before anything is sent, not cut short.
  uint64_t nSize = 0;
  if (!ReadPieces(strLocal, [&](const uint8_t* pData, size_t nLength) {
        digest.Update(pData, nLength);
        nSize += nLength;
        return true;
      }) ||
      nSize > UINT32_MAX)
    return VRO::CRemoteCall::STATUS_NO_REPLY;
  const VCM::CSHA1Digest::TDigest sha1 = digest.Final();
  std::copy(sha1.begin(), sha1.end(), record.sha1.begin());
  record.size = static_cast<uint32_t>(nSize);
  // Files of the same bytes share the pieces sent for the first of them.
  if (m_setUploaded.count(record.sha1) != 0)
    return VRO::CRemoteCall::STATUS_OK;
  // Stays OK for an empty file, which sends no piece. A file of 130000 bytes goes as 60000, 60000
  // and 10000 when each read fills the buffer.
  uint8_t nStatus = VRO::CRemoteCall::STATUS_OK;
  if (!ReadPieces(strLocal, [&](const uint8_t* pData, size_t nLength) {
        nStatus = VRO::CRemoteCall::WireStatus(
          m_submit, METHOD_PUT_PIECE,
          [&](WIRE::CWriter& out) {
            out.PutSHA1(record.sha1);
            out.PutBinary(pData, nLength);
          },
          nullptr);
        // A refused piece stops the reading, and its status is what Upload returns. When the
        // reading itself fails though the pieces sent were accepted, the result is
        // STATUS_NO_REPLY.
        return nStatus == VRO::CRemoteCall::STATUS_OK;
      }))
    return nStatus == VRO::CRemoteCall::STATUS_OK ? static_cast<uint8_t>(VRO::CRemoteCall::STATUS_NO_REPLY) : nStatus;
  m_setUploaded.insert(record.sha1);
  return nStatus;
}

uint8_t CWorkspaceSubmitter::SendToken(const std::string& strToken)
{
  return VRO::CRemoteCall::WireStatus(
    m_submit, METHOD_SUBMIT_TOKEN, [&](WIRE::CWriter& out) { out.PutString(strToken); }, nullptr);
}

// Splits the records into calls of at most ITEMS_PER_CALL and marks the last one: 320 records go
// as 150, 150 and 20. Only the last call carries the merge number and the issue actions, and only
// its answer is read for the changeset. The first call that fails ends the sending.
uint8_t CWorkspaceSubmitter::SendItems(const VCM::CString& strDescription, const std::vector<TSent>& aSent,
                                       uint32_t& nChangesetID, bool& bRepeated, const TIssueActions* pIssues)
{
  bRepeated = false;
  // Cleared at the start, so that GetRefusedAction does not report the refusal of an earlier
  // submit.
  m_bRefusedAction = false;
  std::vector<const WIRE::TSubmitItemRecord*> aRecords;
  std::vector<TMove> aMoves;
  for (const TSent& sent : aSent)
  {
    if (sent.record.action == 0xFF)
      continue;
    // Taken before the push, so size() is the place the add is about to get and size() - 1 is its
    // delete. After one plain record at 0, a move's delete is 1 and its add 2, which gives the
    // pair (1, 2).
    if (sent.bMoveTarget && !aRecords.empty())
      aMoves.emplace_back(static_cast<uint32_t>(aRecords.size() - 1), static_cast<uint32_t>(aRecords.size()));
    aRecords.push_back(&sent.record);
  }
  CMergeItems::TMerge merge;
  const uint32_t nMergeID = MergeOf(aSent, merge) ? merge.nMergeID : 0;
  size_t nFirst = 0;
  // The moves lie in rising order of their add, so each call takes the next run of them. A move
  // (149, 150) is left out of the first call, whose nEnd is 150, and goes with the second.
  auto itMoves = aMoves.cbegin();
  // The body runs at least once: with folder entries alone there are no records, and a single call
  // with a count of 0 goes out as the last one.
  do
  {
    const size_t nEnd = std::min(aRecords.size(), nFirst + ITEMS_PER_CALL);
    const bool bLast = nEnd == aRecords.size();
    // A move whose delete ended the call before goes with its add.
    const auto itMovesEnd =
      std::find_if(itMoves, aMoves.cend(), [nEnd](const TMove& move) { return move.second >= nEnd; });
    const uint8_t nStatus = VRO::CRemoteCall::WireStatus(
      m_submit, METHOD_SUBMIT_ITEMS,
      [&](WIRE::CWriter& out) {
        out.PutU32(m_workspace.GetStreamID());
        out.PutU32(m_workspace.GetWorkspaceID());
        out.PutString(strDescription.ToUTF8String());
        out.PutBool(bLast);
        out.PutU16(static_cast<uint16_t>(nEnd - nFirst));
        for (size_t n = nFirst; n < nEnd; ++n)
          WIRE::CRecordCodec::Put(out, *aRecords[n]);
        PutMoves(out, itMoves, itMovesEnd);
        // The merge's number follows the moves' tail, empty or not, and the
        // issue actions follow the merge's number, 0 or not; a submit
        // without either ends as before they were carried.
        const bool bIssues = bLast && pIssues != nullptr && !pIssues->aIssues.empty();
        if (bLast && (nMergeID != 0 || bIssues))
        {
          // PutMoves writes nothing when there are no moves, so their count of 0 is written here;
          // otherwise the merge's number would stand where the count is expected.
          if (itMoves == itMovesEnd)
            out.PutU16(0);
          out.PutU32(nMergeID);
        }
        if (bIssues)
          PutIssues(out, *pIssues);
      },
      [&](WIRE::CReader& in) {
        // The answers to earlier calls are not read, since the changeset's number is taken from
        // the last one.
        if (!bLast)
          return;
        nChangesetID = in.GetU32();
        // The flag is optional: an answer that ends after the number means not repeated.
        bRepeated = !in.AtEnd() && in.GetBool();
      },
      [&](WIRE::CReader& in) {
        // The issue action the server refused the whole submit for.
        if (!bLast)
          return;
        // Filled as a local first, so the member and its flag are set together, after all the
        // reads.
        TRefusedAction refused;
        refused.nIssueID = in.GetU32();
        refused.strRef = in.GetString();
        refused.nActionID = in.GetU32();
        refused.strAction = in.GetString();
        if (!in.AtEnd())
          refused.strRequiredType = in.GetString();
        m_refused = refused;
        m_bRefusedAction = true;
      });
    if (nStatus != VRO::CRemoteCall::STATUS_OK)
      return nStatus;
    nFirst = nEnd;
    itMoves = itMovesEnd;
  } while (nFirst < aRecords.size());
  return VRO::CRemoteCall::STATUS_OK;
}

// Leaves merge filled in with the first match. The entries may come from several local changesets,
// so each is looked up by its own nChangeID.
bool CWorkspaceSubmitter::MergeOf(const std::vector<TSent>& aSent, CMergeItems::TMerge& merge) const
{
  CMergeItems merges(*m_workspace.GetDB());
  for (const TSent& sent : aSent)
    if (merges.FindMerge(sent.item.nChangeID, merge))
      return true;
  return false;
}

// The three vectors run in parallel: aActions and aOwners must hold an entry for every issue in
// aIssues, as they are read by the same index. The count is written in 16 bits.
void CWorkspaceSubmitter::PutIssues(WIRE::CWriter& out, const TIssueActions& issues)
{
  out.PutU16(static_cast<uint16_t>(issues.aIssues.size()));
  for (size_t n = 0; n < issues.aIssues.size(); ++n)
  {
    WIRE::CRecordCodec::Put(out, issues.aIssues[n]);
    out.PutU32(issues.aActions[n]);
    out.PutU32(issues.aOwners[n]);
  }
  out.PutString(issues.strDescription);
  out.PutString(issues.strHours);
}

// A call without moves has no tail, as before moves were marked.
void CWorkspaceSubmitter::PutMoves(WIRE::CWriter& out, std::vector<TMove>::const_iterator itFirst,
                                   std::vector<TMove>::const_iterator itEnd)
{
  if (itFirst == itEnd)
    return;
  // The block is a 16-bit count and then two 32-bit positions for each move, so three moves take
  // 26 bytes. Positions count over the whole submit, not from the start of the call.
  out.PutU16(static_cast<uint16_t>(itEnd - itFirst));
  for (auto it = itFirst; it != itEnd; ++it)
  {
    out.PutU32(it->first);
    out.PutU32(it->second);
  }
}

uint8_t CWorkspaceSubmitter::Submit(const VCM::CString& strDescription, uint32_t nChangeID,
                                    const VCM::CArray<unsigned int>* pItems, bool bKeepCheckedOut,
                                    uint32_t& nChangesetID, const TIssueActions* pIssues)
{
  nChangesetID = 0;
  std::vector<TSent> aSent;
  // With nothing to submit the result is STATUS_NO_REPLY, though the server was not asked.
  if (!Collect(nChangeID, pItems, aSent))
    return VRO::CRemoteCall::STATUS_NO_REPLY;
  if (!NamesArePlain(aSent))
    return STATUS_INVALID_NAME;
  CSubmitAttempts attempts(m_workspace);
  CSubmitAttempts::TAttempt attempt;
  if (nChangeID != 0)
  {
    // An attempt still pending for this local changeset is taken up again, so its token goes out
    // once more and the server can tell that it already made the changeset. Only without one does
    // a new attempt begin, with the IDs of the items now collected.
    if (!attempts.Pending(nChangeID, attempt))
      attempt = attempts.Begin(nChangeID, ItemIDs(aSent));
    const uint8_t nStatus = SendToken(attempts.Token(nChangeID, attempt));
    if (nStatus != VRO::CRemoteCall::STATUS_OK)
      return nStatus;
  }
  for (TSent& sent : aSent)
  {
    // Deletes and folder entries have no local path, so they have no bytes to send.
    if (sent.strLocal.empty())
      continue;
    const uint8_t nStatus = Upload(sent.strLocal, sent.record);
    if (nStatus != VRO::CRemoteCall::STATUS_OK)
      return nStatus;
  }
  bool bRepeated = false;
  const uint8_t nStatus = SendItems(strDescription, aSent, nChangesetID, bRepeated, pIssues);
  if (nStatus != VRO::CRemoteCall::STATUS_OK)
  {
    // A refusal made nothing: the next submit is an attempt of its own.
    if (nChangeID != 0)
      attempts.End(nChangeID);
    return nStatus;
  }
  if (bRepeated)
  {
    // The changeset holds what the first attempt sent.
    VCM::CArray<unsigned int> aFirst;
    // The settling goes by the items of the first attempt, not by those collected now. If that
    // attempt held items 4 and 5 and item 6 was added since, only 4 and 5 are settled and 6 stays
    // a local change. The new entries need no upload, as Settle takes digest and size from the
    // server's record.
    for (uint32_t nItem : attempt.aItems)
      aFirst.Add(nItem);
    aSent.clear();
    Collect(nChangeID, &aFirst, aSent);
  }
  // The server linked the merge and forgot it: so does the workspace.
  CMergeItems::TMerge merge;
  if (MergeOf(aSent, merge))
    CMergeItems(*m_workspace.GetDB()).Remove(merge.nChangeID);
  // The changeset is made; records that cannot follow now follow at the
  // next update.
  Settle(aSent, nChangesetID, bKeepCheckedOut, nChangeID);
  // The new changeset's record, which its own revisions name: one request.
  try
  {
    // An EBaseException here is swallowed: the changeset exists on the server, so the submit still
    // reports success.
    m_workspace.KeepSubmittedChangeset(nChangesetID);
  }
  catch (const EBaseException&)
  {
  }
  return VRO::CRemoteCall::STATUS_OK;
}

// An added folder the new changeset made takes its server ID, and the
// files and folders in it follow, so that the files added in it take
// theirs too. Parents come before their children.
void CWorkspaceSubmitter::SettleFolders(const std::vector<TSent>& aSent,
                                        const std::map<std::string, WIRE::TFileItemRecord>& mapNew)
{
  std::vector<const VDB::TChangeItemRecord*> aFolders;
  for (const TSent& sent : aSent)
    if (sent.item.nType == VDB::TChangeItemRecord::TYPE_ADD_FOLDER)
      aFolders.push_back(&sent.item);
  // A parent's path is always shorter than its child's, as "a" is shorter than "a/b", so sorting
  // by length is enough to put parents first.
  std::sort(aFolders.begin(), aFolders.end(),
            [](const auto* a, const auto* b) { return a->strName.size() < b->strName.size(); });
  CWSDatabase& db = *m_workspace.GetDB();
  for (const VDB::TChangeItemRecord* pItem : aFolders)
  {
    const auto found = mapNew.find(StreamPath(pItem->strName));
    VDB::TFolderRecord folder;
    folder.nID = pItem->nItemID;
    VDB::CIterator<VDB::TFolderRecord> it(db.GetFolderTable(), 0, nullptr);
    // A folder is passed over unless the server lists a folder at its path with an ID below the
    // local range and the workspace still has its record. It then keeps its local ID, which Settle
    // checks for the files in it.
    if (found == mapNew.end() || found->second.kind != WIRE::TFileItemRecord::kFolder ||
        found->second.id >= CLocalChanges::FIRST_LOCAL_ID || !it.GetEqual(&folder, false))
      continue;
    const uint32_t nLocalID = folder.nID;
    // The ID is what the record is found by, so the record is removed under the old ID and written
    // again under the new one.
    db.Remove(db.GetFolderTable(), folder);
    folder.nID = found->second.id;
    folder.nChangesetID = found->second.changesetId;
    db.Update(db.GetFolderTable(), folder);
    // Children are changed in the database at once. A subfolder that has its turn later is read
    // afresh by GetEqual and so already carries the new parent ID.
    MoveInto(db, db.GetFileTable(), &VDB::TFileRecord::FolderID, nLocalID, folder.nID);
    MoveInto(db, db.GetFolderTable(), &VDB::TFolderRecord::nParentID, nLocalID, folder.nID);
  }
}

// A move has two entries with the same change item, so each ID is taken once; the order of first
// appearance is kept.
std::vector<uint32_t> CWorkspaceSubmitter::ItemIDs(const std::vector<TSent>& aSent)
{
  std::vector<uint32_t> aIDs;
  for (const TSent& sent : aSent)
    if (std::find(aIDs.begin(), aIDs.end(), sent.item.nID) == aIDs.end())
      aIDs.push_back(sent.item.nID);
  return aIDs;
}

// Asks the server for the new revisions first and only then opens the transaction. When the server
// cannot be asked, the change items are still removed and the file records stay as they were.
bool CWorkspaceSubmitter::Settle(const std::vector<TSent>& aSent, uint32_t nChangesetID, bool bKeepCheckedOut,
                                 uint32_t nChangeID)
{
  std::vector<WIRE::TFileItemRecord> aItems;
  uint32_t nHead = 0;
  bool bOnlyOurs = false;
  try
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view =
      m_workspace.GetReposViewProxy() != nullptr ? m_workspace.GetReposViewProxy()->GetReposViewOnline()
                                                 : VRW::TObjectInvokeRef<VRO::CReposView>();
    // Asking from one below the new number makes the new changeset part of the answer: for
    // changeset 41 the call asks for what came after 40.
    if (!view.IsOk() || VRO::CWorkspaceCalls(*view.GetObject())
                            .ChangesSince(m_workspace.GetStreamID(), nChangesetID - 1, nHead, aItems) !=
                          VRO::CWorkspaceCalls::STATUS_OK)
      aItems.clear();
    if (view.IsOk())
      bOnlyOurs = OnlyOursSinceSync(*view.GetObject(), nChangesetID);
  }
  catch (const EBaseException&)
  {
    aItems.clear();
  }
  std::map<std::string, WIRE::TFileItemRecord> mapNew;
  for (const WIRE::TFileItemRecord& item : aItems)
    if (item.changesetId == nChangesetID)
      mapNew[item.name] = item;
  CWSDatabase& db = *m_workspace.GetDB();
  CLocalChanges changes(m_workspace);
  VDB::CTransaction transaction(&db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  // Must run before the loop: a file added in a new folder can take its server ID only once its
  // record names the folder's server ID.
  SettleFolders(aSent, mapNew);
  for (const TSent& sent : aSent)
  {
    VDB::TChangeItemRecord item = sent.item;
    // Removed before the checks below, so the item goes even when its file's record cannot follow
    // yet.
    db.Remove(db.GetChangeItemTable(), item);
    if (sent.record.action == 0xFF)
      continue;
    VDB::TFileRecord file;
    const bool bKnown = changes.FindFileByID(sent.record.fileId, file);
    const auto found = mapNew.find(sent.record.path);
    const bool bGone = sent.record.action == WIRE::TSubmitItemRecord::kDelete;
    // The delete half of a move is passed over, since its item's type is an edit. Both halves name
    // the same file, and its record goes on with the add half.
    if (!bKnown || found == mapNew.end() || (bGone && sent.item.nType != VDB::TChangeItemRecord::TYPE_DELETE))
      continue;
    const WIRE::TFileItemRecord& now = found->second;
    if (file.FileID != now.id)
    {
      // An added file takes its server ID, in a folder the server knows.
      db.Remove(db.GetFileTable(), file);
      // An ID still in the local range means that SettleFolders could not give the folder its
      // server ID, so the file's record is not written back under it.
      if (file.FolderID >= CLocalChanges::FIRST_LOCAL_ID)
        continue;
      const uint32_t nLocalID = file.FileID;
      file.FileID = now.id;
      // The revisions kept under the local ID move along, so the file's own history is still found
      // under the new one.
      db.MoveOwnRevisions(nLocalID, file);
    }
    file.Revision = now.revision;
    file.HeadRevision = now.revision;
    file.ChangesetID = now.changesetId;
    file.Deleted = bGone;
    if (!bGone)
    {
      struct stat info;
      // Digest and size come from the server's record, not from the entry, which has neither after
      // a repeated submit.
      file.SHA1 = Hex(now.sha1);
      file.Size = now.size;
      if (!bKeepCheckedOut)
        chmod(sent.strLocal.c_str(), CFileModes::ReadOnlyFile());
      if (lstat(sent.strLocal.c_str(), &info) == 0)
        file.ModifiedTime = static_cast<uint32_t>(info.st_mtime);
      // The bytes were read before the submit: only a stamp taken then
      // could vouch for them, so the next look compares them again.
      file.Stamp = VCM::CString();
      VDB::TFileRevRecord revision;
      revision.FileID = file.FileID;
      revision.StreamKey = 1;
      revision.Revision = now.revision;
      revision.Type = VDB::TFileRevRecord::TYPE_SERVER;
      revision.Time = static_cast<uint32_t>(time(nullptr));
      revision.SHA1 = file.SHA1;
      revision.Size = file.Size;
      // Content is kept by digest, so bytes the store already holds are not read again. Otherwise
      // the pieces are numbered from 0 in file order and Finish closes the set.
      if (!db.GetContentStore().Has(file.SHA1))
      {
        uint32_t nPosition = 0;
        ReadPieces(sent.strLocal, [&](const uint8_t* pData, size_t nLength) {
          db.GetContentStore().AddPiece(file.SHA1, nPosition++, pData, nLength);
          return true;
        });
        db.GetContentStore().Finish(file.SHA1, file.Size);
      }
      db.Update(db.GetFileRevTable(), revision);
      db.AddOwnRevision(file, revision, now.revision, now.changesetId);
    }
    KeepItem(sent, file, now);
    db.Update(db.GetFileTable(), file);
  }
  VDB::TWSStreamRecord stream;
  // The sync number moves up only when no other changeset came between; otherwise the workspace
  // would count as holding changes it never took in. The head is a maximum, so it does not go
  // back.
  if (db.GetStreamRecord(1, stream) && bOnlyOurs)
  {
    stream.SyncChangesetID = nChangesetID;
    stream.HeadChangesetID = std::max(stream.HeadChangesetID, nChangesetID);
    db.PutStreamRecord(stream);
  }
  // Has to follow the loop, because it looks at which change items are left.
  DropEmptied(aSent);
  if (nChangeID != 0)
    CSubmitAttempts(m_workspace).End(nChangeID);
  transaction.Commit();
  return true;
}

// What the new changeset did to the file, as the workspace's item said.
void CWorkspaceSubmitter::KeepItem(const TSent& sent, const VDB::TFileRecord& file, const WIRE::TFileItemRecord& now)
{
  CTakenInChanges::TItem kept;
  kept.nChangeID = now.changesetId;
  kept.nItemID = now.id;
  // The type is the workspace's own, so a move is kept as one edit with a second path, not as the
  // delete and add that were sent.
  kept.nType = sent.item.nType;
  kept.strPath = sent.item.strName;
  kept.strSecondPath = sent.item.strMovePath;
  kept.strFileType = file.MIMEType;
  kept.nRevision = now.revision;
  CTakenInChanges(*m_workspace.GetDB()).KeepItem(kept);
}

// Changeset numbers count over every stream of the server, so the new
// one need not follow the workspace's own: what tells is whether the
// stream took any other changeset since the one the workspace is at.
bool CWorkspaceSubmitter::OnlyOursSinceSync(VRO::CReposView& view, uint32_t nChangesetID)
{
  const uint32_t nSync = m_workspace.GetRootSyncChangesetRef();
  // Neighbouring numbers leave no room for another changeset, so no request is needed: 40 and 41
  // answer it at once.
  if (nSync + 1 == nChangesetID)
    return true;
  std::vector<WIRE::TChangesetSummaryRecord> aSince;
  // When the server does not answer with OK the result is false, and the workspace's sync number
  // stays where it is.
  if (VRO::CChangeCalls(view).Changesets(m_workspace.GetStreamID(), nSync, aSince) != VRO::CChangeCalls::STATUS_OK)
    return false;
  // all_of is true for an empty list, so that case is ruled out first. From 40 to a new 45, a list
  // with only 45 is true, and one with 43 and 45 is false.
  return !aSince.empty() && std::all_of(aSince.begin(), aSince.end(),
                                        [nChangesetID](const auto& record) { return record.id == nChangesetID; });
}

void CWorkspaceSubmitter::DropEmptied(const std::vector<TSent>& aSent)
{
  CLocalChanges changes(m_workspace);
  CWSDatabase& db = *m_workspace.GetDB();
  std::vector<uint32_t> aDone;
  for (const TSent& sent : aSent)
  {
    const uint32_t nChangeID = sent.item.nChangeID;
    // Many entries can share a local changeset, so each one is looked at once.
    if (std::find(aDone.begin(), aDone.end(), nChangeID) != aDone.end())
      continue;
    aDone.push_back(nChangeID);
    VDB::TChangeRecord change;
    // A local changeset with items left, as after a submit of only some of them, stays with its
    // description.
    if (!changes.FindChangeByID(nChangeID, change) || !changes.Items(nChangeID).empty())
      continue;
    if (!change.IsDefault)
      db.Remove(db.GetChangeTable(), change);
    else if (!change.Description.empty())
    {
      // The description went with the submitted changeset; the next one
      // in the default changeset starts without it.
      change.Description = VCM::CString();
      db.Update(db.GetChangeTable(), change);
    }
  }
}

} // namespace VRW
} // namespace KOLVEX
