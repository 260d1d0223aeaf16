// The issue enumerations a repository view hands out.
#include "VROReposView.h"

#include "VROIssueEnum.h"
#include "VROIssueHistoryEnum.h"
#include "VRORecordCodec.h"
#include "VRORemoteCall.h"

namespace KOLVEX {
namespace VRO {

namespace {

VRW::TObjectInvokeRef<CIssueEnum> BeginIssues(CReposView& view, uint16_t nMethod,
                                              const std::function<void(WIRE::CWriter&)>& fnWrite)
{
  VCM::CBuffer arguments;
  if (fnWrite)
    arguments.AddWire(fnWrite);
  return CRemoteCall::Begin<CIssueEnum>(view, nMethod, arguments);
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

VRW::TObjectInvokeRef<CIssueHistoryEnum> CReposView::GetIssueHistoryEnum()
{
  VCM::CBuffer arguments;
  return CRemoteCall::Begin<CIssueHistoryEnum>(*this, METHOD_GET_ISSUE_HISTORY_ENUM, arguments);
}

} // namespace VRO
} // namespace KOLVEX
