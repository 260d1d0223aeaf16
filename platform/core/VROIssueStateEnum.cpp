/*
 * Carries issue state records over the wire through the issue codec and narrows the walk over all
 * states to those of one issue type.
 */
#include "VROIssueStateEnum.h"

#include "VROIssueRecordCodec.h"
#include "VROIssueTypeWalk.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueStateEnum, VRM::CMsgTarget);

CIssueStateEnum::CIssueStateEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueState>(pProxy, nHandle) {}

bool CIssueStateEnum::WriteRec(VCM::CBuffer& buffer, const TIssueState& record)
{
  return CIssueRecordCodec::Add(buffer, record);
}

bool CIssueStateEnum::ReadRec(TIssueState& record, VCM::CBuffer& buffer)
{
  CIssueRecordCodec::Get(buffer, record);
  return true;
}

bool CIssueStateEnum::GetFirst(uint32_t nTypeID, TIssueState& record, unsigned int& nPosition)
{
  return FirstOfType(*this, nTypeID, record, nPosition, [](const TIssueState& r) { return r.nType; });
}

// Skipped states are read into record too, so after a false answer it may hold one of another
// type. With states of types 1, 2, 1, asking for 1 gives the first and the third.
bool CIssueStateEnum::GetNext(uint32_t nTypeID, TIssueState& record, unsigned int& nPosition)
{
  return NextOfType(*this, nTypeID, record, nPosition, [](const TIssueState& r) { return r.nType; });
}

} // namespace VRO
} // namespace KOLVEX
