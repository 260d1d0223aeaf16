/*
 * Lists the forms of issue types and turns each form into buffer fields and back. The walks pick
 * out the forms whose type ID matches the one asked for. WriteRec and ReadRec share the
 * named-record codec for the start of the record and handle the rest field by field, so a change
 * to one needs the same change in the other.
 */
#include "VROIssueFormEnum.h"

#include "VROIssueTypeWalk.h"
#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueFormEnum, VRM::CMsgTarget);

CIssueFormEnum::CIssueFormEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueForm>(pProxy, nHandle) {}

bool CIssueFormEnum::GetFirst(uint32_t nTypeID, TIssueForm& record, unsigned int& nPosition)
{
  return FirstOfType(*this, nTypeID, record, nPosition, [](const TIssueForm& r) { return r.nTypeID; });
}

bool CIssueFormEnum::GetNext(uint32_t nTypeID, TIssueForm& record, unsigned int& nPosition)
{
  return NextOfType(*this, nTypeID, record, nPosition, [](const TIssueForm& r) { return r.nTypeID; });
}

bool CIssueFormEnum::WriteRec(VCM::CBuffer& buffer, const TIssueForm& record)
{
  // Neither nID nor strName is written below, so both are left to this call. When it fails, no
  // further field is added.
  if (!CRecordCodec::AddNamed(buffer, record))
    return false;
  buffer.Add(static_cast<uint32_t>(record.nTypeID));
  buffer.Add(static_cast<uint16_t>(record.nOrder));
  buffer.Add(record.bNewIssueOnly);
  buffer.Add(static_cast<uint16_t>(record.nWidth));
  buffer.Add(static_cast<uint16_t>(record.nHeight));
  for (uint8_t nByte : {record.nBackgroundSet, record.nRed, record.nGreen, record.nBlue})
    buffer.Add(nByte);
  return true;
}

bool CIssueFormEnum::ReadRec(TIssueForm& record, VCM::CBuffer& buffer)
{
  CRecordCodec::GetNamed(buffer, record);
  buffer.Get(record.nTypeID);
  buffer.Get(record.nOrder);
  buffer.Get(record.bNewIssueOnly);
  buffer.Get(record.nWidth);
  buffer.Get(record.nHeight);
  buffer.Get(record.nBackgroundSet);
  buffer.Get(record.nRed);
  buffer.Get(record.nGreen);
  buffer.Get(record.nBlue);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
