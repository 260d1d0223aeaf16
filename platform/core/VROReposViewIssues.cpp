// The issue enumerations a repository view hands out.
#include "VROReposView.h"

#include "VROIssueEnum.h"
#include "VROIssueHistoryEnum.h"
#include "VROIssueViewEnum.h"
#include "VRORecordCodec.h"
#include "VRORemoteCall.h"
#include "VROUserIssueEnum.h"

namespace KOLVEX {
namespace VRO {

namespace {

// A null fnWrite means a call without arguments: the buffer stays empty but is still passed. The
// callers' lambdas hold their locals by reference, so the writer has to run before this returns,
// as it does not outlive the call.
VRW::TObjectInvokeRef<CIssueEnum> BeginIssues(CReposView& view, uint16_t nMethod,
                                              const std::function<void(WIRE::CWriter&)>& fnWrite)
{
  VCM::CBuffer arguments;
  if (fnWrite)
    arguments.AddWire(fnWrite);
  return CRemoteCall::Begin<CIssueEnum>(view, nMethod, arguments);
}

// Takes one record off the reader, so calling it once per row walks a page in the order it was
// sent.
TUserIssue UserIssueFromWire(WIRE::CReader& in)
{
  WIRE::TUserIssueRecord wire;
  WIRE::CRecordCodec::Get(in, wire);
  TUserIssue issue;
  issue.nTypeId = wire.typeId;
  issue.nId = wire.id;
  issue.strRef = CRecordCodec::Text(wire.ref);
  issue.strDescription = CRecordCodec::Text(wire.description);
  issue.nStateId = wire.stateId;
  issue.strState = CRecordCodec::Text(wire.state);
  issue.nUserId = wire.userId;
  issue.strUserName = CRecordCodec::Text(wire.userName);
  issue.tImage = wire.image;
  return issue;
}

} // namespace

VRW::TObjectInvokeRef<CIssueEnum> CReposView::GetIssueEnum()
{
  return BeginIssues(*this, METHOD_GET_ISSUE_ENUM, nullptr);
}

VRW::TObjectInvokeRef<CIssueEnum> CReposView::GetIssueEnum(uint32_t nIssueID)
{
  return BeginIssues(*this, METHOD_GET_ISSUE_ENUM_FOR_ID, [&](WIRE::CWriter& out) { out.PutU32(nIssueID); });
}

VRW::TObjectInvokeRef<CIssueEnum> CReposView::GetIssueChildEnum(uint32_t nIssueID, bool bAllLevels)
{
  // The order of the puts is the order on the wire, so it cannot be changed here alone.
  return BeginIssues(*this, METHOD_GET_ISSUE_CHILD_ENUM, [&](WIRE::CWriter& out) {
    out.PutU32(nIssueID);
    out.PutBool(bAllLevels);
  });
}

VRW::TObjectInvokeRef<CIssueEnum> CReposView::GetIssueParentEnum(uint32_t nIssueID)
{
  return BeginIssues(*this, METHOD_GET_ISSUE_PARENT_ENUM, [&](WIRE::CWriter& out) { out.PutU32(nIssueID); });
}

VRW::TObjectInvokeRef<CIssueEnum> CReposView::GetIssueEnumFromRef(const VCM::CString& strRef)
{
  const std::string strText = CRecordCodec::ToWire(strRef);
  return BeginIssues(*this, METHOD_GET_ISSUE_ENUM_FROM_REF, [&](WIRE::CWriter& out) { out.PutString(strText); });
}

VRW::TObjectInvokeRef<CIssueEnum> CReposView::GetIssueSearchEnum(const VCM::CString& strText, bool bMatchCase,
                                                                 const VCM::CArray<unsigned int>& aTypeIDs)
{
  const std::string strWire = CRecordCodec::ToWire(strText);
  // The text is measured after conversion, in bytes, which need not equal its length in
  // characters. At 65535 bytes it is still sent; at 65536, or with that many type ids, the caller
  // gets an empty reference and no call is made.
  if (strWire.size() > 0xFFFF || aTypeIDs.GetCount() > 0xFFFF)
    return VRW::TObjectInvokeRef<CIssueEnum>();
  const std::vector<uint32_t> aIDs = CRecordCodec::ToWire(aTypeIDs);
  return BeginIssues(*this, METHOD_GET_ISSUE_SEARCH_ENUM, [&](WIRE::CWriter& out) {
    out.PutString(strWire);
    out.PutBool(bMatchCase);
    WIRE::CRecordCodec::PutIds(out, aIDs);
  });
}

VRW::TObjectInvokeRef<CIssueEnum> CReposView::GetIssueEnum(const VCM::CString& strFilter, bool bFirst, bool bSecond)
{
  const std::string strText = CRecordCodec::ToWire(strFilter);
  if (strText.size() > 0xFFFF)
    return VRW::TObjectInvokeRef<CIssueEnum>();
  return BeginIssues(*this, METHOD_GET_FILTERED_ISSUE_ENUM, [&](WIRE::CWriter& out) {
    out.PutString(strText);
    out.PutBool(bFirst);
    out.PutBool(bSecond);
  });
}

VRW::TObjectInvokeRef<CIssueEnum> CReposView::GetMergedIssueEnum(uint32_t nStreamID, uint32_t nViewID, uint32_t nKind)
{
  return BeginIssues(*this, METHOD_GET_MERGED_ISSUE_ENUM, [&](WIRE::CWriter& out) {
    out.PutU32(nStreamID);
    out.PutU32(nViewID);
    out.PutU32(nKind);
  });
}

VRW::TObjectInvokeRef<CIssueViewEnum> CReposView::GetIssueViewEnum()
{
  VCM::CBuffer arguments;
  return CRemoteCall::Begin<CIssueViewEnum>(*this, METHOD_GET_ISSUE_VIEW_ENUM, arguments);
}

VRW::TObjectInvokeRef<CIssueHistoryEnum> CReposView::GetIssueHistoryEnum()
{
  VCM::CBuffer arguments;
  return CRemoteCall::Begin<CIssueHistoryEnum>(*this, METHOD_GET_ISSUE_HISTORY_ENUM, arguments);
}

// Asked page by page from the first record not yet received. The table
// is read again only when the store changed since the rows this view last
// took for the same filter: every page answers the store's stamp, and
// pages of differing stamps take the rows but keep no stamp.
bool CReposView::UpdateUserIssueTbl(const VCM::CString& strFilter)
{
  const std::string strText = CRecordCodec::ToWire(strFilter);
  if (strText.size() > 0xFFFF)
    return false;
  // The stamp kept from the last update counts only for the filter it was taken with. Under
  // another filter an empty one is sent, so rows of the old filter are not taken for current.
  const std::string strKnown = strText == m_strIssueStampFilter ? m_strIssueStamp : std::string();
  VCM::CArray<TUserIssue> aIssues(0);
  uint32_t nTotal = 0;
  std::string strStamp;
  bool bOneStamp = true;
  bool bSame = false;
  do
  {
    uint16_t nCount = 0;
    const uint8_t nStatus = CRemoteCall::WireStatus(
      *this, METHOD_GET_USER_ISSUES,
      [&](WIRE::CWriter& out) {
        out.PutString(strText);
        // The number of rows held is also the index of the next one wanted. With 250 rows in pages
        // of 100 the calls ask from 0, 100 and 200, and the loop ends once 250 are held.
        out.PutU32(static_cast<uint32_t>(aIssues.GetCount()));
        // Only the first page carries the known stamp. Once rows have arrived, an answer of "same"
        // would end the loop with part of the table.
        out.PutString(aIssues.GetCount() == 0 ? strKnown : std::string());
      },
      [&](WIRE::CReader& in) {
        const std::string strPage = in.GetString();
        // The first page has nothing to be compared with. Stamps A, A, B turn the flag false at
        // the third page, and it stays false whatever follows.
        bOneStamp = bOneStamp && (strStamp.empty() || strPage == strStamp);
        strStamp = strPage;
        bSame = in.GetBool();
        // An unchanged store sends no total and no rows, so reading must stop here. nCount then
        // stays 0, which is why the check below tests bSame first.
        if (bSame)
          return;
        nTotal = in.GetU32();
        nCount = in.GetU16();
        for (uint16_t n = 0; n < nCount; ++n)
          aIssues.Add(UserIssueFromWire(in));
      });
    // An empty page while rows are still due would make the loop ask from the same index forever,
    // so it counts as failure. A total of 0 passes and gives an empty table. Failing here leaves
    // both the stored table and the stamp as they were.
    if (nStatus != CRemoteCall::STATUS_OK ||
        (!bSame && nCount == 0 && static_cast<uint32_t>(aIssues.GetCount()) < nTotal))
      return false;
  } while (!bSame && static_cast<uint32_t>(aIssues.GetCount()) < nTotal);
  if (bSame)
    return true;
  // Cleared before the table is touched: if Replace fails, no stamp vouches for what the table
  // then holds, and the next update reads all rows again.
  m_strIssueStamp.clear();
  if (!CUserIssueEnum(m_nConnectionID, m_nReposID).Replace(aIssues))
    return false;
  m_strIssueStampFilter = strText;
  m_strIssueStamp = bOneStamp ? strStamp : std::string();
  return true;
}

} // namespace VRO
} // namespace KOLVEX
