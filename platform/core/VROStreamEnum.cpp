/*
 * Looks up and walks the stream records fetched from the server, and sends the requests that
 * change streams. Lookups fetch the records if need be and then use indexes that BuildIndex renews
 * after a change of the records; these hold positions in m_atData, not copies, so they are good
 * only until the next change. WriteRec and ReadRec share one field list, EachField, for both
 * directions. The change requests need m_pView, answer STATUS_NO_REPLY without it, and leave the
 * local records as they are.
 */
#include "VROStreamEnum.h"

#include <algorithm>
#include <utility>
#include <vector>
#include "VRORecordCodec.h"
#include "VRORemoteCall.h"
#include "VROReposView.h"
#include "VROStreamCalls.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CStreamEnum, VRM::CMsgTarget);

CStreamEnum::CStreamEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TStream>(pProxy, nHandle) {}

// Gives an empty text when the ID is unknown or the records cannot be had. The relative form is
// the stored path untouched; otherwise a slash is put in front if there is none, so "main/dev"
// becomes "/main/dev".
VCM::CString CStreamEnum::GetPathFromID(unsigned int nStreamID, bool bRelative)
{
  TStream stream;
  if (!GetByID(nStreamID, stream))
    return VCM::CString();
  if (bRelative || stream.strPath.StartsWith(L"/"))
    return stream.strPath;
  return VCM::CString(L"/") + stream.strPath;
}

// Climbs from a stream to the one it was made from, and from a folder to the folder holding it.
// The result runs from the farthest ancestor down to the record asked for. An ancestor that is not
// among the records ends the climb, and the part found so far still counts as success.
bool CStreamEnum::GetStreamPathRecords(unsigned int nStreamID, VCM::CArray<TStream>& aPath)
{
  aPath.RemoveAll(false);
  std::vector<TStream> aUp;
  TStream stream;
  for (unsigned int nAt = nStreamID; nAt != 0 && GetByID(nAt, stream);
       nAt = stream.bFolder ? stream.nParentID : stream.GetMadeFromID())
  {
    // A chain that comes back to a record already passed would never end; the climb stops there
    // and keeps what it has.
    const bool bSeen =
      std::any_of(aUp.begin(), aUp.end(), [&](const TStream& one) { return one.nID == stream.nID; });
    if (bSeen)
      break;
    aUp.push_back(stream);
  }
  for (auto it = aUp.rbegin(); it != aUp.rend(); ++it)
    aPath.Add(*it);
  return !aUp.empty();
}

// Unlike the overload by ID, this one follows holding folders only and leaves the stream itself
// out. A stream at the top level gives an empty list and true. A missing folder or a circular
// chain gives false and an empty list, never a partial path.
bool CStreamEnum::GetStreamPathRecords(const TStream& stream, VCM::CArray<TStream>& aPath)
{
  aPath.RemoveAll(false);
  TStream known;
  // The lookup also brings the indexes up to date, so m_aAll counts the current records when the
  // limit below is taken from it.
  if (!GetByID(stream.nID, known))
    return false;
  std::vector<TStream> aUp;
  // Each step climbs one folder; more steps than records means the chain
  // came round, whichever record it passes first.
  const size_t nMost = m_aAll.size();
  // The step may use aUp.back() because each pass that does not return has added a folder. For a
  // stream in folder 5, itself in folder 2, aUp becomes 5, 2 and aPath 2, 5.
  for (unsigned int nAt = known.nParentID; nAt != 0; nAt = aUp.back().nParentID)
  {
    TStream folder;
    if (nAt == known.nID || aUp.size() >= nMost || !GetByID(nAt, folder))
      return false;
    const bool bSeen = std::any_of(aUp.begin(), aUp.end(), [&](const TStream& one) { return one.nID == nAt; });
    if (bSeen)
      return false;
    aUp.push_back(folder);
  }
  for (auto it = aUp.rbegin(); it != aUp.rend(); ++it)
    aPath.Add(*it);
  return true;
}

bool CStreamEnum::GetStreamFromPath(const VCM::CString& strPath, TStream& record)
{
  // Leading slashes are dropped on both sides and case is ignored, so "//Main/Dev" finds
  // "/main/dev". A path of nothing but slashes ends up empty and is turned down before anything is
  // fetched.
  VCM::CString strWanted = strPath;
  while (strWanted.StartsWith(L"/"))
    strWanted.erase(0, 1);
  if (strWanted.empty() || !GetDataFromServer())
    return false;
  BuildIndex();
  // The walk goes in ID order, so of two paths that differ only in case the record with the lower
  // ID is found.
  for (int n : m_aAll)
  {
    VCM::CString strOwn = m_atData[n].strPath;
    while (strOwn.StartsWith(L"/"))
      strOwn.erase(0, 1);
    if (strOwn.CmpNoCase(strWanted) == 0)
    {
      record = m_atData[n];
      return true;
    }
  }
  return false;
}

namespace {

// Pointers to members let one table pair the lists, and the loop in EachField apply them to a
// record in either direction.
typedef VCM::CArray<unsigned int> TStream::*TCoreList;
typedef std::vector<uint32_t> WIRE::TStreamRecord::*TWireList;

// The record's id lists, each with its place on the wire.
const std::pair<TCoreList, TWireList> LISTS[] = {
  {&TStream::aAncestorIDs, &WIRE::TStreamRecord::ancestorIds},
  {&TStream::aDescendantIDs, &WIRE::TStreamRecord::descendantIds},
  {&TStream::aFileIDs, &WIRE::TStreamRecord::fileIds},
  {&TStream::aFileMasks, &WIRE::TStreamRecord::fileMasks},
  {&TStream::aParentFileIDs, &WIRE::TStreamRecord::parentFileIds},
  {&TStream::aParentFileMasks, &WIRE::TStreamRecord::parentFileMasks},
  {&TStream::aStreamIDs, &WIRE::TStreamRecord::streamIds},
  {&TStream::aStreamMasks, &WIRE::TStreamRecord::streamMasks},
  {&TStream::aParentStreamIDs, &WIRE::TStreamRecord::parentStreamIds},
  {&TStream::aParentStreamMasks, &WIRE::TStreamRecord::parentStreamMasks}};

// Each field of the record with its place on the wire, one list for both
// directions, so that a field added to one direction cannot be missed in
// the other; fnCopy copies one field to the wire or from it.
template <class TRecord, class TWireRecord, class FnCopy>
void EachField(TRecord& record, TWireRecord& wire, const FnCopy& fnCopy)
{
  fnCopy(record.nID, wire.id);
  fnCopy(record.nParentID, wire.parentId);
  fnCopy(record.strName, wire.name);
  fnCopy(record.strDescription, wire.description);
  fnCopy(record.strPath, wire.path);
  fnCopy(record.bFolder, wire.folder);
  fnCopy(record.nRootFolderID, wire.rootFolderId);
  fnCopy(record.nLockUserID, wire.lockUserId);
  fnCopy(record.bPendingMerges, wire.pendingMerges);
  fnCopy(record.nMergeWord, wire.mergeWord);
  fnCopy(record.nLastParentRefNo, wire.lastParentRefNo);
  for (const auto& list : LISTS)
    fnCopy(record.*list.first, wire.*list.second);
}

// The overloads for texts and ID lists win over the template, which takes the numbers and flags
// with a plain cast. A field of a new type that needs real conversion wants its own overload here
// and in TFromWire.
struct TToWire
{
  void operator()(const VCM::CString& strText, std::string& strWire) const { strWire = CRecordCodec::ToWire(strText); }
  void operator()(const VCM::CArray<unsigned int>& aIDs, std::vector<uint32_t>& aWire) const
  {
    aWire = CRecordCodec::ToWire(aIDs);
  }
  template <class TValue, class TWire>
  void operator()(const TValue& value, TWire& wire) const
  {
    wire = static_cast<TWire>(value);
  }
};

struct TFromWire
{
  void operator()(VCM::CString& strText, const std::string& strWire) const { strText = CRecordCodec::Text(strWire); }
  void operator()(VCM::CArray<unsigned int>& aIDs, const std::vector<uint32_t>& aWire) const
  {
    CRecordCodec::FromWire(aWire, aIDs);
  }
  template <class TValue, class TWire>
  void operator()(TValue& value, const TWire& wire) const
  {
    value = static_cast<TValue>(wire);
  }
};

} // namespace

bool CStreamEnum::WriteRec(VCM::CBuffer& buffer, const TStream& record)
{
  WIRE::TStreamRecord wire;
  EachField(record, wire, TToWire());
  return CRecordCodec::Add(buffer, wire);
}

bool CStreamEnum::ReadRec(TStream& record, VCM::CBuffer& buffer)
{
  WIRE::TStreamRecord wire;
  CRecordCodec::Get(buffer, wire);
  EachField(record, wire, TFromWire());
  return true;
}

// Starts a walk over the entries of one folder, or over all records with ALL_ENTRIES. Only this
// call fetches; GetNext goes on with the records already there.
bool CStreamEnum::GetFirst(unsigned int& nPosition, uint32_t nParentID, TStream& record)
{
  if (!GetDataFromServer())
    return false;
  nPosition = 0;
  return GetNext(nPosition, nParentID, record);
}

// nPosition counts within the folder's entries, not within m_atData: with entries at 4 and 1,
// position 0 gives record 4 and moves on to 1. A change of the records during a walk can therefore
// make it skip or repeat entries.
bool CStreamEnum::GetNext(unsigned int& nPosition, uint32_t nParentID, TStream& record)
{
  const std::vector<int>& aEntries = EntriesOf(nParentID);
  if (nPosition >= aEntries.size())
    return false;
  record = m_atData[aEntries[nPosition++]];
  return true;
}

size_t CStreamEnum::GetFetchedEntryCount(uint32_t nParentID)
{
  // Never causes a fetch, so 0 can mean an empty folder as well as records that have not arrived
  // or a fetch that failed.
  if (!IsRequested() || !IsComplete() || HasFailed())
    return 0;
  return EntriesOf(nParentID).size();
}

bool CStreamEnum::GetByID(unsigned int nID, TStream& record)
{
  if (!GetDataFromServer())
    return false;
  BuildIndex();
  const auto it = m_mapByID.find(nID);
  if (it == m_mapByID.end())
    return false;
  record = m_atData[it->second];
  return true;
}

// The walk of GetFirst and GetNext over folders alone; a position from one kind of walk means
// nothing in the other.
bool CStreamEnum::GetFirstFolder(unsigned int& nPosition, uint32_t nParentID, TStream& record)
{
  if (!GetDataFromServer())
    return false;
  nPosition = 0;
  return GetNextFolder(nPosition, nParentID, record);
}

bool CStreamEnum::GetNextFolder(unsigned int& nPosition, uint32_t nParentID, TStream& record)
{
  const std::vector<int>& aEntries = EntriesOf(nParentID, true);
  if (nPosition >= aEntries.size())
    return false;
  record = m_atData[aEntries[nPosition++]];
  return true;
}

// The reference points into the indexes and holds only until they are built again, so callers use
// it at once and keep a position instead.
const std::vector<int>& CStreamEnum::EntriesOf(uint32_t nParentID, bool bFoldersOnly)
{
  BuildIndex();
  // Only the walk over everything has its own list; for folders, ALL_ENTRIES is an ordinary key
  // that BuildIndex fills.
  if (nParentID == ALL_ENTRIES && !bFoldersOnly)
    return m_aAll;
  // Static, because the function returns a reference that must outlive the call. Looking up with
  // find also avoids adding an empty entry for each unknown parent.
  static const std::vector<int> aNone;
  const std::map<uint32_t, std::vector<int>>& mapIndex = bFoldersOnly ? m_mapFoldersByParent : m_mapByParent;
  const auto it = mapIndex.find(nParentID);
  return it == mapIndex.end() ? aNone : it->second;
}

// Once per change of the records (a fetch, a record added, changed in
// place or removed): the records in ID order, by ID and by holding folder.
// Checking costs one comparison, so that walks and lookups stay linear.
void CStreamEnum::BuildIndex()
{
  // The flag covers the first call, when the two counters could agree without an index having been
  // built.
  if (m_bIndexed && m_nIndexedChanges == m_nDataChanges)
    return;
  const int nCount = m_atData.GetCount();
  m_aAll.assign(static_cast<size_t>(nCount), 0);
  for (int n = 0; n < nCount; ++n)
    m_aAll[n] = n;
  // Sorts positions, not records: IDs 7, 3, 5 at positions 0, 1, 2 give 1, 2, 0. Being stable, it
  // keeps records with equal IDs in array order.
  std::stable_sort(m_aAll.begin(), m_aAll.end(), [&](int a, int b) { return m_atData[a].nID < m_atData[b].nID; });
  m_mapByID.clear();
  m_mapByParent.clear();
  m_mapFoldersByParent.clear();
  for (int n : m_aAll)
  {
    // emplace does not replace an entry, so for a repeated ID the first record in array order is
    // the one GetByID finds.
    m_mapByID.emplace(m_atData[n].nID, n);
    m_mapByParent[m_atData[n].nParentID].push_back(n);
    if (m_atData[n].bFolder)
    {
      m_mapFoldersByParent[m_atData[n].nParentID].push_back(n);
      // Each folder is filed a second time under ALL_ENTRIES, which lets the folder walk cover the
      // whole tree with the same lookup.
      m_mapFoldersByParent[ALL_ENTRIES].push_back(n);
    }
  }
  m_nIndexedChanges = m_nDataChanges;
  m_bIndexed = true;
}

uint8_t CStreamEnum::LockStream(unsigned int nStreamID, bool bLock)
{
  if (m_pView == nullptr)
    return CRemoteCall::STATUS_NO_REPLY;
  return CStreamCalls(*m_pView).LockStream(nStreamID, bLock);
}

// The description, the lock user and the merge word travel together, with no way to leave one out;
// a lock user of 0 stands for an unlocked stream.
uint32_t CStreamEnum::UpdateStream(unsigned int nStreamID, const VCM::CString& strDescription, unsigned int nLockUserID,
                                   unsigned int nMergeWord)
{
  if (m_pView == nullptr)
    return CRemoteCall::STATUS_NO_REPLY;
  const std::string strText = strDescription.ToUTF8String();
  return CRemoteCall::WireStatus(
    *m_pView, CReposView::METHOD_UPDATE_STREAM,
    [&](WIRE::CWriter& out) {
      out.PutU32(nStreamID);
      out.PutString(strText);
      out.PutU32(nLockUserID);
      out.PutU32(nMergeWord);
    },
    nullptr);
}

// Makes a stream under a folder from a parent stream and starting changeset. pNewID may be null;
// otherwise it holds the new ID on success and 0 in every other case.
uint8_t CStreamEnum::CreateStream(unsigned int nFolderID, unsigned int nParentID, unsigned int nStartRef,
                                  const VCM::CString& strName, const VCM::CString& strDescription,
                                  const VCM::CArray<unsigned int>& aList1, const VCM::CArray<unsigned int>& aList2,
                                  const VCM::CArray<unsigned int>& aList3, const VCM::CArray<unsigned int>& aList4,
                                  bool /*bFlag*/, unsigned int* pNewID)
{
  if (pNewID != nullptr)
    *pNewID = 0;
  if (m_pView == nullptr)
    return CRemoteCall::STATUS_NO_REPLY;
  // The request has no place for the lists, so a call that fills one is refused with 1 instead of
  // being sent without it.
  if (aList1.GetCount() != 0 || aList2.GetCount() != 0 || aList3.GetCount() != 0 || aList4.GetCount() != 0)
    return 1;
  const std::string strNameText = strName.ToUTF8String();
  const std::string strDescriptionText = strDescription.ToUTF8String();
  uint32_t nNew = 0;
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *m_pView, CStreamCalls::METHOD_CREATE_STREAM,
    [&](WIRE::CWriter& out) {
      out.PutU32(nFolderID);
      out.PutU32(nParentID);
      out.PutU32(nStartRef);
      out.PutString(strNameText);
      out.PutString(strDescriptionText);
    },
    [&nNew](WIRE::CReader& in) { nNew = in.GetU32(); });
  // The ID passes through a local, so the caller's value changes only when the status is also
  // good.
  if (nStatus == CRemoteCall::STATUS_OK && pNewID != nullptr)
    *pNewID = nNew;
  return nStatus;
}

uint8_t CStreamEnum::MoveStream(unsigned int nStreamID, unsigned int nFolderID, const VCM::CString& strName)
{
  if (m_pView == nullptr)
    return CRemoteCall::STATUS_NO_REPLY;
  return CStreamCalls(*m_pView).MoveStream(nStreamID, nFolderID, strName.ToUTF8String());
}

namespace {

// One function for the whole process, not one per enumeration: whichever object deletes a stream
// next runs it.
std::function<void()> g_fnInNextDelete;

} // namespace

// Keeps a function to run once, at the start of the next DeleteStream; DeleteStreamFolder does not
// run it. A second call before then replaces the first function, and an empty one cancels it.
void CStreamEnum::RunInNextDelete(std::function<void()> fnRun)
{
  g_fnInNextDelete = std::move(fnRun);
}

uint8_t CStreamEnum::DeleteStream(unsigned int nStreamID)
{
  if (g_fnInNextDelete)
  {
    // Taken out and cleared before it runs, so that a DeleteStream called from inside it does not
    // run it again, and a function it registers stays for the following delete.
    const std::function<void()> fnRun = std::move(g_fnInNextDelete);
    g_fnInNextDelete = nullptr;
    fnRun();
  }
  // Tested after the function has run, so that a view it sets or clears is taken into account.
  if (m_pView == nullptr)
    return CRemoteCall::STATUS_NO_REPLY;
  return CStreamCalls(*m_pView).DeleteStream(nStreamID);
}

uint8_t CStreamEnum::DeleteStreamFolder(unsigned int nFolderID)
{
  if (m_pView == nullptr)
    return CRemoteCall::STATUS_NO_REPLY;
  return CStreamCalls(*m_pView).DeleteStreamFolder(nFolderID);
}

} // namespace VRO
} // namespace KOLVEX
