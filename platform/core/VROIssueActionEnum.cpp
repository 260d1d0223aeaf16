/*
 * Lists the issue actions of a remote object, turning records to and from buffers with
 * CIssueRecordCodec. The walk by issue type hands a getter for nType to FirstOfType and
 * NextOfType, and the nPosition that GetFirst sets has to be passed on to GetNext. Lookups by ID
 * go to the base class and are counted across all instances.
 */
#include "VROIssueActionEnum.h"

#include "VROIssueRecordCodec.h"
#include "VROIssueTypeWalk.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueActionEnum, VRM::CMsgTarget);

namespace {

// Lookups run on the GUI thread only.
int g_nLookups = 0;

} // namespace

CIssueActionEnum::CIssueActionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueAction>(pProxy, nHandle) {}

bool CIssueActionEnum::WriteRec(VCM::CBuffer& buffer, const TIssueAction& record)
{
  return CIssueRecordCodec::Add(buffer, record);
}

bool CIssueActionEnum::ReadRec(TIssueAction& record, VCM::CBuffer& buffer)
{
  CIssueRecordCodec::Get(buffer, record);
  return true;
}

bool CIssueActionEnum::GetFirst(uint32_t nTypeID, TIssueAction& record, unsigned int& nPosition)
{
  return FirstOfType(*this, nTypeID, record, nPosition, [](const TIssueAction& r) { return r.nType; });
}

bool CIssueActionEnum::GetNext(uint32_t nTypeID, TIssueAction& record, unsigned int& nPosition)
{
  return NextOfType(*this, nTypeID, record, nPosition, [](const TIssueAction& r) { return r.nType; });
}

bool CIssueActionEnum::GetByID(unsigned int nID, TIssueAction& record)
{
  // Counted before the search, so an ID that is not found counts as well.
  ++g_nLookups;
  return CEnumBase<TIssueAction>::GetByID(nID, record);
}

int CIssueActionEnum::GetLookupCount()
{
  return g_nLookups;
}

} // namespace VRO
} // namespace KOLVEX
