/*
 * Fetches issue history entries from the server and hands them out one at a time. The three ways
 * to start a walk differ only in the remote method and the meaning of the number sent; all go
 * through LoadFirst and share one list and one position. Starting any of them therefore ends the
 * walk in progress, and GetNext continues whichever was started last.
 */
#include "VROIssueHistoryEnum.h"

#include "VROIssueRecordCodec.h"
#include "VRORemoteCall.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueHistoryEnum, VRM::CMsgTarget);

CIssueHistoryEnum::CIssueHistoryEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : VRM::CMsgTarget(pProxy, nHandle), m_aEntries(0)
{
}

bool CIssueHistoryEnum::GetFirst(uint32_t nIssueID, TIssueHistory& entry)
{
  return LoadFirst(METHOD_ENTRIES, nIssueID, entry);
}

bool CIssueHistoryEnum::GetFirstChangeIssue(uint32_t nChangeNumber, TIssueHistory& entry)
{
  return LoadFirst(METHOD_CHANGE_ENTRIES, nChangeNumber, entry);
}

bool CIssueHistoryEnum::GetFirstReviewIssue(uint32_t nChangeNumber, TIssueHistory& entry)
{
  return LoadFirst(METHOD_REVIEW_ENTRIES, nChangeNumber, entry);
}

bool CIssueHistoryEnum::LoadFirst(uint16_t nMethod, uint32_t nNumber, TIssueHistory& entry)
{
  m_aEntries.RemoveAll(false);
  m_nNext = 0;
  // Entries are gathered apart and stored only once the call has succeeded. The old list is
  // already gone by then, so after a failure GetNext finds nothing rather than half a reply.
  VCM::CArray<TIssueHistory> aEntries(0);
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *this, nMethod, [&](WIRE::CWriter& out) { out.PutU32(nNumber); },
    [&](WIRE::CReader& in) {
      for (uint16_t n = in.GetU16(); n > 0; --n)
      {
        WIRE::TIssueHistoryRecord wire;
        WIRE::CRecordCodec::Get(in, wire);
        TIssueHistory one;
        CIssueRecordCodec::FromWire(wire, one);
        aEntries.Add(one);
      }
    });
  if (nStatus != CRemoteCall::STATUS_OK)
    return false;
  m_aEntries = aEntries;
  return GetNext(entry);
}

bool CIssueHistoryEnum::GetNext(TIssueHistory& entry)
{
  if (m_nNext >= m_aEntries.GetCount())
    return false;
  // With two entries, GetFirst returns index 0 and leaves m_nNext at 1; the next call returns
  // index 1, and the one after stops at 2.
  entry = m_aEntries[m_nNext++];
  return true;
}

uint8_t CIssueHistoryEnum::AssociateChangeWithPerformedAction(uint32_t nHistoryID, const VCM::CString& strChangeID)
{
  const std::string strText = CRecordCodec::ToWire(strChangeID);
  // The limit counts bytes of the converted text, not characters: 65535 bytes are sent, while
  // 65536 end here without a call.
  if (strText.size() > 0xFFFF)
    return CRemoteCall::STATUS_NO_REPLY;
  return CRemoteCall::WireStatus(
    *this, METHOD_ASSOCIATE_CHANGE,
    [&](WIRE::CWriter& out) {
      out.PutU32(nHistoryID);
      out.PutString(strText);
    },
    nullptr);
}

void CIssueHistoryEnum::Release() { CRemoteCall::Release(*this); }

} // namespace VRO
} // namespace KOLVEX
