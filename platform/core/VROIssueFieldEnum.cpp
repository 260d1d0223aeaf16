/*
 * Lists issue fields of a remote object, by issue type through nTypeID or by field ID, and sends
 * changed fields to the server. The two condition getters look the field up by ID and copy one
 * text out of it; CIssueFieldConditionManager calls them for each field while it walks a type.
 */
#include "VROIssueFieldEnum.h"

#include "VROIssueRecordCodec.h"
#include "VROIssueTypeWalk.h"
#include "VRORemoteCall.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueFieldEnum, VRM::CMsgTarget);

CIssueFieldEnum::CIssueFieldEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueField>(pProxy, nHandle) {}

bool CIssueFieldEnum::WriteRec(VCM::CBuffer& buffer, const TIssueField& record)
{
  return CIssueRecordCodec::Add(buffer, record);
}

bool CIssueFieldEnum::ReadRec(TIssueField& record, VCM::CBuffer& buffer)
{
  CIssueRecordCodec::Get(buffer, record);
  return true;
}

bool CIssueFieldEnum::GetFirst(uint32_t nTypeID, TIssueField& record, unsigned int& nPosition)
{
  return FirstOfType(*this, nTypeID, record, nPosition, [](const TIssueField& r) { return r.nTypeID; });
}

bool CIssueFieldEnum::GetNext(uint32_t nTypeID, TIssueField& record, unsigned int& nPosition)
{
  return NextOfType(*this, nTypeID, record, nPosition, [](const TIssueField& r) { return r.nTypeID; });
}

uint8_t CIssueFieldEnum::UpdateIssueField(const TIssueField& field)
{
  VCM::CBuffer arguments;
  if (!CIssueRecordCodec::Add(arguments, field))
    return STATUS_NOT_SENT;
  VCM::CBuffer reply;
  const uint8_t nStatus = CRemoteCall::Status(*this, METHOD_UPDATE_FIELD, arguments, reply);
  // The held record follows the server: on any other status it keeps its former contents. The
  // caller's field is stored as sent, since nothing is read back from the reply.
  if (nStatus == STATUS_OK)
    UpdateRec(field);
  return nStatus;
}

uint8_t CIssueFieldEnum::GetVisibilityCondition(uint32_t nFieldID, VCM::CString& strCondition)
{
  TIssueField field;
  // An ID that is not found leaves strCondition as it was, so callers have to look at the status
  // before using the text. An empty text with STATUS_OK means the field has no condition.
  if (!GetByID(nFieldID, field))
    return STATUS_NOT_SENT;
  strCondition = field.strVisibleCondition;
  return STATUS_OK;
}

uint8_t CIssueFieldEnum::GetModifyCondition(uint32_t nFieldID, VCM::CString& strCondition)
{
  TIssueField field;
  if (!GetByID(nFieldID, field))
    return STATUS_NOT_SENT;
  strCondition = field.strModifyCondition;
  return STATUS_OK;
}

} // namespace VRO
} // namespace KOLVEX
