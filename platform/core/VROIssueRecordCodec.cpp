#include "VROIssueRecordCodec.h"

namespace KOLVEX {
namespace VRO {

namespace {

std::string Out(const VCM::CString& strText) { return CRecordCodec::ToWire(strText); }
VCM::CString In(const std::string& strText) { return CRecordCodec::Text(strText); }
std::vector<uint32_t> Out(const VCM::CArray<unsigned int>& aIDs) { return CRecordCodec::ToWire(aIDs); }
void In(const std::vector<uint32_t>& aWire, VCM::CArray<unsigned int>& aIDs) { CRecordCodec::FromWire(aWire, aIDs); }

} // namespace

WIRE::TIssueTypeRecord CIssueRecordCodec::ToWire(const TIssueType& r)
{
  WIRE::TIssueTypeRecord w;
  w.id = r.nId;
  w.name = Out(r.strName);
  w.refPrefix = Out(r.strRefPrefix);
  w.creationAction = r.nCreationAction;
  w.displayField = r.nDisplayField;
  w.defaultSubmissionAction = r.nDefaultSubmissionAction;
  w.validChildTypes = Out(r.anValidChildTypes);
  return w;
}

void CIssueRecordCodec::FromWire(const WIRE::TIssueTypeRecord& w, TIssueType& r)
{
  r.nId = w.id;
  r.strName = In(w.name);
  r.strRefPrefix = In(w.refPrefix);
  r.nCreationAction = w.creationAction;
  r.nDisplayField = w.displayField;
  r.nDefaultSubmissionAction = w.defaultSubmissionAction;
  In(w.validChildTypes, r.anValidChildTypes);
}

WIRE::TIssueStateRecord CIssueRecordCodec::ToWire(const TIssueState& r)
{
  WIRE::TIssueStateRecord w;
  w.id = r.nId;
  w.type = r.nType;
  w.name = Out(r.strName);
  w.active = r.bActive;
  w.activationActionId = r.nActivationActionId;
  w.validActions = Out(r.anValidActions);
  w.label = Out(r.strLabel);
  w.image = static_cast<uint8_t>(r.tImage);
  w.changeAccept = r.bChangeAccept;
  w.modifiableFields = Out(r.anModifiableFields);
  return w;
}

void CIssueRecordCodec::FromWire(const WIRE::TIssueStateRecord& w, TIssueState& r)
{
  r.nId = w.id;
  r.nType = w.type;
  r.strName = In(w.name);
  r.bActive = w.active;
  r.nActivationActionId = w.activationActionId;
  In(w.validActions, r.anValidActions);
  r.strLabel = In(w.label);
  r.tImage = w.image;
  r.bChangeAccept = w.changeAccept;
  In(w.modifiableFields, r.anModifiableFields);
}

WIRE::TIssueActionRecord CIssueRecordCodec::ToWire(const TIssueAction& r)
{
  WIRE::TIssueActionRecord w;
  w.id = r.nId;
  w.type = r.nType;
  w.name = Out(r.strName);
  w.label = Out(r.strLabel);
  w.endState = r.nEndState;
  w.endUserType = static_cast<uint8_t>(r.tEndUserType);
  w.validEndUsers = Out(r.anValidEndUsers);
  w.validOperators = Out(r.anValidOperators);
  w.mandatoryFields = Out(r.anMandatoryFields);
  w.notifiedUsers = Out(r.anNotifiedUsers);
  w.needsDescription = r.bNeedsDescription;
  w.rejectChanges = r.bRejectChanges;
  w.requiresChange = r.bRequiresChange;
  w.requiresTime = r.bRequiresTime;
  return w;
}

void CIssueRecordCodec::FromWire(const WIRE::TIssueActionRecord& w, TIssueAction& r)
{
  r.nId = w.id;
  r.nType = w.type;
  r.strName = In(w.name);
  r.strLabel = In(w.label);
  r.nEndState = w.endState;
  r.tEndUserType = w.endUserType;
  In(w.validEndUsers, r.anValidEndUsers);
  In(w.validOperators, r.anValidOperators);
  In(w.mandatoryFields, r.anMandatoryFields);
  In(w.notifiedUsers, r.anNotifiedUsers);
  r.bNeedsDescription = w.needsDescription;
  r.bRejectChanges = w.rejectChanges;
  r.bRequiresChange = w.requiresChange;
  r.bRequiresTime = w.requiresTime;
}

WIRE::TIssueFieldRecord CIssueRecordCodec::ToWire(const TIssueField& r)
{
  WIRE::TIssueFieldRecord w;
  w.id = r.nID;
  w.typeId = r.nTypeID;
  w.name = Out(r.strName);
  w.label = Out(r.strLabel);
  w.defaultValue = Out(r.strDefault);
  w.valueType = static_cast<uint8_t>(r.eValueType);
  w.multiLine = r.bMultiLine;
  w.maxChars = r.nMaxChars;
  w.minValue = static_cast<uint32_t>(r.nMinValue);
  w.maxValue = static_cast<uint32_t>(r.nMaxValue);
  w.customValues = Out(r.strValues);
  return w;
}

// A value type this client does not know reads as none.
void CIssueRecordCodec::FromWire(const WIRE::TIssueFieldRecord& w, TIssueField& r)
{
  r.nID = w.id;
  r.nTypeID = w.typeId;
  r.strName = In(w.name);
  r.strLabel = In(w.label);
  r.strDefault = In(w.defaultValue);
  r.eValueType = w.valueType <= VDB::issueValueNone ? static_cast<VDB::TIssueValueType>(w.valueType)
                                                     : VDB::issueValueNone;
  r.bMultiLine = w.multiLine;
  r.nMaxChars = w.maxChars;
  r.nMinValue = static_cast<int32_t>(w.minValue);
  r.nMaxValue = static_cast<int32_t>(w.maxValue);
  r.strValues = In(w.customValues);
}

WIRE::TIssueRecord CIssueRecordCodec::ToWire(const TIssue& r)
{
  WIRE::TIssueRecord w;
  w.id = r.nId;
  w.ref = Out(r.strRef);
  w.typeId = r.nTypeId;
  w.stateId = r.nStateId;
  w.userId = r.nUserId;
  w.reviewChangeId = r.nReviewChangeId;
  w.hasChildren = r.bHasChildren;
  w.hasParent = r.bHasParent;
  w.fields = CRecordCodec::ToWire(r.propFields);
  return w;
}

void CIssueRecordCodec::FromWire(const WIRE::TIssueRecord& w, TIssue& r)
{
  r.nId = w.id;
  r.strRef = In(w.ref);
  r.nTypeId = w.typeId;
  r.nStateId = w.stateId;
  r.nUserId = w.userId;
  r.nReviewChangeId = w.reviewChangeId;
  r.bHasChildren = w.hasChildren;
  r.bHasParent = w.hasParent;
  CRecordCodec::FromWire(w.fields, r.propFields);
}

WIRE::TIssueHistoryRecord CIssueRecordCodec::ToWire(const TIssueHistory& r)
{
  WIRE::TIssueHistoryRecord w;
  w.id = r.nId;
  w.issueId = r.nIssueId;
  w.changeId = r.nChangeId;
  w.actionId = r.nActionId;
  w.userId = r.nUserId;
  w.description = Out(r.strDescription);
  w.hours = Out(r.strHours);
  w.time = r.oTimestamp.IsSet() ? static_cast<uint32_t>(r.oTimestamp.GetUTC()) : 0;
  return w;
}

// Time 0 is no time.
void CIssueRecordCodec::FromWire(const WIRE::TIssueHistoryRecord& w, TIssueHistory& r)
{
  r.nId = w.id;
  r.nIssueId = w.issueId;
  r.nChangeId = w.changeId;
  r.nActionId = w.actionId;
  r.nUserId = w.userId;
  r.strDescription = In(w.description);
  r.strHours = In(w.hours);
  r.oTimestamp = w.time != 0 ? VCM::CTimestamp(static_cast<int64_t>(w.time)) : VCM::CTimestamp();
}

} // namespace VRO
} // namespace KOLVEX
