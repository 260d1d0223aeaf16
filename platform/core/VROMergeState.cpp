/*
 * Asks the server which files a merge touches, then writes them into the workspace's database as
 * one pending changeset. The caller sets the workspace, source, mode and folder pair first; Start
 * sends them through Prepare and SendReferences, collects the items with Ask and passes them to
 * Write. The changeset's ID, kept in m_nChangeID, ties the later steps together: Finalise marks it
 * as kept, while Cleanup without Finalise removes it and tells the server.
 */
#include "VROMergeState.h"

#include "KVXBaseException.h"
#include "VDBChangeRecord.h"
#include "VDBTransaction.h"
#include "VRORemoteCall.h"
#include "VRWLocalChanges.h"
#include "VRWMergeItems.h"
#include "VRWRevisionFetch.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <ctime>

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CMergeState, VRM::CMsgTarget);

namespace {

// What one call of references may carry and stay within one frame.
constexpr size_t REFERENCE_BYTES_PER_CALL = 60000;

} // namespace

// One item as the server names it, its path that of the stream.
struct CMergeState::TServerItem
{
  // Kept apart from the item's own path, which stays unset until Write has translated this one for
  // the workspace.
  std::string strPath;
  VRW::CMergeItems::TItem item;
};

CMergeState::CMergeState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

void CMergeState::ProcessAllChanges()
{
  // References gathered earlier stay in the list, but SendReferences sends none in this mode.
  m_nMode = MODE_ALL;
}

// Choosing this mode empties the list, so it has to come before the calls of AddSelectedChange.
// The rollback mode works the same way.
void CMergeState::ProcessSelectedChanges()
{
  m_nMode = MODE_SELECTED;
  m_aReferences.clear();
}

void CMergeState::RollbackSelectedChanges()
{
  m_nMode = MODE_ROLLBACK;
  m_aReferences.clear();
}

void CMergeState::AddSelectedChange(const VCM::CString& strID)
{
  m_aReferences.push_back(strID);
}

// The issues travel as the references' texts: their IDs in decimal.
void CMergeState::ProcessIssues(const VCM::CArray<unsigned int>& aIssueIDs)
{
  m_nMode = MODE_ISSUES;
  m_aReferences.clear();
  for (int i = 0; i < aIssueIDs.GetCount(); ++i)
    m_aReferences.push_back(VCM::CString(std::to_wstring(aIssueIDs[i])));
}

void CMergeState::AddSrcDestPair(const VCM::CFilePath& source, const VCM::CFilePath& dest,
                                 const VCM::CString& strDescription)
{
  m_aPairs.push_back({source.GeneratePath(L'/', false), dest.GeneratePath(L'/', false), strDescription});
}

uint8_t CMergeState::Prepare()
{
  return CRemoteCall::WireStatus(
    *this, METHOD_PREPARE,
    [this](WIRE::CWriter& out) {
      out.PutU32(m_nSourceStreamID);
      out.PutU8(m_nMode);
      out.PutU32(m_nOptions);
      // The count travels in 16 bits. It and the loop below share the cap of 65,535, so the number
      // announced matches the pairs written.
      out.PutU16(static_cast<uint16_t>(std::min<size_t>(m_aPairs.size(), 0xFFFF)));
      for (size_t i = 0; i < m_aPairs.size() && i < 0xFFFF; ++i)
      {
        out.PutString(m_aPairs[i].strSource.ToUTF8String());
        out.PutString(m_aPairs[i].strDest.ToUTF8String());
        out.PutString(m_aPairs[i].strDescription.ToUTF8String());
      }
    },
    nullptr);
}

// Sends the references in batches. Each text counts as its bytes plus two, and the limit is tested
// before a text is added, so a batch holds at least one and the outer loop moves on. With texts of
// 10 bytes, 5000 fill a call (5000 x 12 = 60,000), and 12,000 references take three calls.
uint8_t CMergeState::SendReferences()
{
  size_t nFirst = 0;
  while (m_nMode != MODE_ALL && nFirst < m_aReferences.size())
  {
    std::vector<std::string> aBatch;
    size_t nBytes = 0;
    for (; nFirst < m_aReferences.size() && nBytes < REFERENCE_BYTES_PER_CALL; ++nFirst)
    {
      aBatch.push_back(m_aReferences[nFirst].ToUTF8String());
      nBytes += aBatch.back().size() + 2;
    }
    const uint8_t nStatus = CRemoteCall::WireStatus(
      *this, METHOD_ADD_REFERENCES,
      [&aBatch](WIRE::CWriter& out) {
        out.PutU32(static_cast<uint32_t>(aBatch.size()));
        for (const std::string& strReference : aBatch)
          out.PutString(strReference);
      },
      nullptr);
    if (nStatus != CRemoteCall::STATUS_OK)
      return nStatus;
  }
  return CRemoteCall::STATUS_OK;
}

// The start call returns the merge's ID and the number of items; the items then come in pages,
// each asked for by the number already held. For 250 items in pages of 100, the requests begin at
// 0, 100 and 200. A count of zero asks for no page and ends with the start call's status.
uint8_t CMergeState::Ask(uint32_t& nMergeID, std::vector<TServerItem>& aItems)
{
  uint32_t nCount = 0;
  uint8_t nStatus = CRemoteCall::WireStatus(*this, METHOD_START, nullptr, [&](WIRE::CReader& in) {
    nMergeID = in.GetU32();
    nCount = in.GetU32();
    // A merge by issue learns its source stream from the server.
    if (m_nMode == MODE_ISSUES)
      m_nSourceStreamID = in.GetU32();
  });
  while (nStatus == CRemoteCall::STATUS_OK && aItems.size() < nCount)
  {
    const size_t nBefore = aItems.size();
    nStatus = CRemoteCall::WireStatus(
      *this, METHOD_ITEMS, [&](WIRE::CWriter& out) { out.PutU32(static_cast<uint32_t>(nBefore)); },
      [&](WIRE::CReader& in) {
        for (uint16_t n = in.GetU16(); n > 0; --n)
        {
          TServerItem one;
          one.strPath = in.GetString();
          one.item.nAction = in.GetU8();
          one.item.nDestFileID = in.GetU32();
          one.item.nDestRevision = in.GetU32();
          one.item.nSourceFileID = in.GetU32();
          one.item.nSourceRevision = in.GetU32();
          one.item.strSHA1 = VRW::CRevisionFetch::HexOf(in.GetSHA1());
          one.item.nSize = in.GetU32();
          one.item.strMimeType = VCM::CString::FromUTF8Strict(in.GetString());
          const bool bHasBase = in.GetBool();
          // Read even when there is no base, because the digest's bytes are in the reply either
          // way and the next item begins after them.
          const VCM::CString strBase = VRW::CRevisionFetch::HexOf(in.GetSHA1());
          one.item.strBaseSHA1 = bHasBase ? strBase : VCM::CString();
          aItems.push_back(one);
        }
      });
    // A page that brings nothing would never end.
    if (nStatus == CRemoteCall::STATUS_OK && aItems.size() == nBefore)
      nStatus = CRemoteCall::STATUS_NO_REPLY;
  }
  return nStatus;
}

// Strips the mapped stream folder from the front of a path. With "main/src" mapped,
// "main/src/a/b.c" becomes "a/b.c". The slash is part of the comparison, so "main/srcx/b.c" does
// not match.
bool CMergeState::WorkspacePath(const std::string& strStreamPath, VCM::CString& strPath) const
{
  const std::string strSource = m_tWorkspace->GetPathMapSource(0).GeneratePath(L'/', false).ToUTF8String();
  std::string strRest = strStreamPath;
  if (!strSource.empty())
  {
    if (strStreamPath.compare(0, strSource.size() + 1, strSource + "/") != 0)
      return false;
    strRest = strStreamPath.substr(strSource.size() + 1);
  }
  strPath = VCM::CString::FromUTF8Strict(strRest);
  return !strPath.empty();
}

bool CMergeState::Write(uint32_t nMergeID, const std::vector<TServerItem>& aItems)
{
  VRW::CWorkspace& workspace = *m_tWorkspace.GetObject();
  VRW::CWSDatabase& db = *workspace.GetDB();
  std::vector<VRW::CMergeItems::TItem> aLocal;
  for (const TServerItem& one : aItems)
  {
    VRW::CMergeItems::TItem item = one.item;
    // A file outside the workspace's map is not the workspace's to take.
    if (WorkspacePath(one.strPath, item.strPath))
      aLocal.push_back(item);
  }
  // Tested before the transaction opens, so a merge with nothing for this workspace leaves the
  // database untouched.
  if (aLocal.empty())
    return false;
  VDB::CTransaction transaction(&db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  VDB::TChangeRecord change;
  change.ChangeID = VRW::CLocalChanges(workspace).NextChangeID();
  change.IDText = VCM::CString(L"Merge ") + VCM::CString(std::to_wstring(nMergeID));
  change.Description = m_aPairs.empty() ? VCM::CString() : m_aPairs.front().strDescription;
  change.IsMerge = true;
  change.Time = static_cast<uint32_t>(time(nullptr));
  db.Add(db.GetChangeTable(), change);
  VRW::CMergeItems(db).Add({change.ChangeID, nMergeID, m_nSourceStreamID}, aLocal);
  transaction.Commit();
  // Set only after the commit, so that Finalise and Cleanup see an ID only for a changeset that
  // was stored.
  m_nChangeID = change.ChangeID;
  return true;
}

bool CMergeState::Start()
{
  // Stands until the server has answered, so a start without a usable workspace reports this
  // status too.
  m_nStartStatus = CRemoteCall::STATUS_NO_REPLY;
  m_nChangeID = 0;
  m_bFinalised = false;
  if (!m_tWorkspace.IsOk() || m_tWorkspace->GetDB() == nullptr)
    return false;
  uint32_t nMergeID = 0;
  std::vector<TServerItem> aItems;
  try
  {
    m_nStartStatus = Prepare();
    // Each step runs only if the one before succeeded, which leaves the first failing step's
    // status for GetStartStatus.
    if (m_nStartStatus == CRemoteCall::STATUS_OK)
      m_nStartStatus = SendReferences();
    if (m_nStartStatus == CRemoteCall::STATUS_OK)
      m_nStartStatus = Ask(nMergeID, aItems);
  }
  catch (const EBaseException&)
  {
    // A value the wire cannot carry (a description past 65,535 bytes)
    // never left; the server started nothing.
    m_nStartStatus = CRemoteCall::STATUS_NO_REPLY;
  }
  if (m_nStartStatus != CRemoteCall::STATUS_OK)
    return false;
  bool bWritten = false;
  try
  {
    bWritten = Write(nMergeID, aItems);
  }
  catch (const EBaseException&)
  {
    bWritten = false;
  }
  if (!bWritten)
  {
    // The server forgets the merge the workspace could not take.
    VCM::CBuffer arguments;
    VCM::CBuffer reply;
    CRemoteCall::Status(*this, METHOD_CLEANUP, arguments, reply);
    // The server had answered with success, but no changeset came of it, so the status must not
    // stay at done.
    m_nStartStatus = CRemoteCall::STATUS_NO_REPLY;
  }
  return bWritten;
}

bool CMergeState::Finalise()
{
  m_bFinalised = m_nChangeID != 0;
  return m_bFinalised;
}

void CMergeState::Cleanup()
{
  // After Finalise this block is skipped: the changeset and its ID remain, and only the selection
  // below is cleared.
  if (m_nChangeID != 0 && !m_bFinalised && m_tWorkspace.IsOk())
  {
    VRW::CWSDatabase& db = *m_tWorkspace->GetDB();
    VDB::CTransaction transaction(&db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
    // The items and the changeset's own record go in one transaction, so neither is left without
    // the other.
    VRW::CMergeItems(db).Remove(m_nChangeID);
    VDB::TChangeRecord change;
    if (VRW::CLocalChanges(*m_tWorkspace.GetObject()).FindChangeByID(m_nChangeID, change))
      db.Remove(db.GetChangeTable(), change);
    transaction.Commit();
    VCM::CBuffer arguments;
    VCM::CBuffer reply;
    CRemoteCall::Status(*this, METHOD_CLEANUP, arguments, reply);
    // Cleared last: if the database work above throws, the ID is still there for another Cleanup.
    m_nChangeID = 0;
  }
  m_aReferences.clear();
  m_aPairs.clear();
  m_nMode = MODE_SELECTED;
}

// Prepare goes first because it carries the mode, options and pairs to the server. The output is
// emptied at the start and filled only once the text has proved to be valid UTF-8, so a failed
// call leaves it empty.
bool CMergeState::GetMergeDescription(VCM::CString& strDescription, unsigned int nSourceStreamID)
{
  strDescription = VCM::CString();
  if (Prepare() != CRemoteCall::STATUS_OK)
    return false;
  std::string strText;
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *this, METHOD_DESCRIPTION, [nSourceStreamID](WIRE::CWriter& out) { out.PutU32(nSourceStreamID); },
    [&strText](WIRE::CReader& in) { strText = in.GetString(); });
  if (nStatus != CRemoteCall::STATUS_OK)
    return false;
  try
  {
    strDescription = VCM::CString::FromUTF8Strict(strText);
  }
  catch (const EBaseException&)
  {
    return false;
  }
  return true;
}

void CMergeState::Release()
{
  CRemoteCall::Release(*this);
}

} // namespace VRO
} // namespace KOLVEX
