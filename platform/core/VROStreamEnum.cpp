#include "VROStreamEnum.h"

#include <algorithm>
#include <utility>
#include <vector>
#include "VRORecordCodec.h"
#include "VRORemoteCall.h"
#include "VROStreamCalls.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CStreamEnum, VRM::CMsgTarget);

CStreamEnum::CStreamEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TStream>(pProxy, nHandle) {}

VCM::CString CStreamEnum::GetPathFromID(unsigned int nStreamID, bool bRelative)
{
  TStream stream;
  if (!GetByID(nStreamID, stream))
    return VCM::CString();
  if (bRelative || stream.strPath.StartsWith(L"/"))
    return stream.strPath;
  return VCM::CString(L"/") + stream.strPath;
}

bool CStreamEnum::GetStreamPathRecords(unsigned int nStreamID, VCM::CArray<TStream>& aPath)
{
  aPath.RemoveAll(false);
  std::vector<TStream> aUp;
  TStream stream;
  for (unsigned int nAt = nStreamID; nAt != 0 && GetByID(nAt, stream);
       nAt = stream.bFolder ? stream.nParentID : stream.GetMadeFromID())
  {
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

namespace {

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

bool CStreamEnum::GetFirst(unsigned int& nPosition, uint32_t nParentID, TStream& record)
{
  if (!GetDataFromServer())
    return false;
  nPosition = 0;
  return GetNext(nPosition, nParentID, record);
}

bool CStreamEnum::GetNext(unsigned int& nPosition, uint32_t nParentID, TStream& record)
{
  const std::vector<int>& aEntries = EntriesOf(nParentID);
  if (nPosition >= aEntries.size())
    return false;
  record = m_atData[aEntries[nPosition++]];
  return true;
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

const std::vector<int>& CStreamEnum::EntriesOf(uint32_t nParentID)
{
  BuildIndex();
  if (nParentID == ALL_ENTRIES)
    return m_aAll;
  static const std::vector<int> aNone;
  const auto it = m_mapByParent.find(nParentID);
  return it == m_mapByParent.end() ? aNone : it->second;
}

// Once per fetch: the records in ID order, by ID and by holding folder. A
// record changed in place (UpdateRec) or a count that no longer matches
// makes it again.
void CStreamEnum::BuildIndex()
{
  const int nCount = m_atData.GetCount();
  bool bValid = m_bIndexed && static_cast<int>(m_aAll.size()) == nCount;
  for (int n = 0; bValid && n < nCount; ++n)
    bValid = m_aIndexedIDs[n] == m_atData[n].nID && m_aIndexedParents[n] == m_atData[n].nParentID;
  if (bValid)
    return;
  m_aAll.assign(static_cast<size_t>(nCount), 0);
  for (int n = 0; n < nCount; ++n)
    m_aAll[n] = n;
  std::stable_sort(m_aAll.begin(), m_aAll.end(), [&](int a, int b) { return m_atData[a].nID < m_atData[b].nID; });
  m_mapByID.clear();
  m_mapByParent.clear();
  m_aIndexedIDs.assign(static_cast<size_t>(nCount), 0);
  m_aIndexedParents.assign(static_cast<size_t>(nCount), 0);
  for (int n : m_aAll)
  {
    m_mapByID.emplace(m_atData[n].nID, n);
    m_mapByParent[m_atData[n].nParentID].push_back(n);
  }
  for (int n = 0; n < nCount; ++n)
  {
    m_aIndexedIDs[n] = m_atData[n].nID;
    m_aIndexedParents[n] = m_atData[n].nParentID;
  }
  m_bIndexed = true;
}

bool CStreamEnum::LockStream(unsigned int nStreamID, bool bLock)
{
  if (m_pView == nullptr)
    return true;
  return CStreamCalls(*m_pView).LockStream(nStreamID, bLock) != CRemoteCall::STATUS_OK;
}

} // namespace VRO
} // namespace KOLVEX
