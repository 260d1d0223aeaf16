/*
 * Converts the issue records between the core's types and their wire twins by assigning member to
 * member. Each kind of record has one field list, a generic lambda that receives a mapper and the
 * two records. Out runs it with CToWire to build a wire record, and In runs it with CFromWire to
 * fill a core record. Overload resolution then chooses the conversion for each pair by its types,
 * so a new kind of member may need an overload in both mappers. The public ToWire and FromWire
 * pairs only join a record type to its list.
 */
#include "VROIssueRecordCodec.h"

namespace KOLVEX {
namespace VRO {

namespace {

// Each record's members are listed once, beside their wire twins, and the
// list is walked one way or the other: a member added to one direction
// only cannot happen.

// A core member into its wire twin.
struct CToWire
{
  void operator()(std::string& w, const VCM::CString& r) const { w = CRecordCodec::ToWire(r); }
  void operator()(std::string& w, const VCM::CShortText& r) const { w = r.ToUTF8String(); }
  void operator()(std::vector<uint32_t>& w, const VCM::CArray<unsigned int>& r) const { w = CRecordCodec::ToWire(r); }
  void operator()(WIRE::CPropertySet& w, const VCM::CProperties& r) const { w = CRecordCodec::ToWire(r); }
  // Unset goes out as 0, which CFromWire turns back into unset. A set time whose value is 0 would
  // therefore come back as unset.
  void operator()(uint32_t& w, const VCM::CTimestamp& r) const
  {
    w = r.IsSet() ? static_cast<uint32_t>(r.GetUTC()) : 0;
  }
  // Takes every pair without an overload of its own; on an equal match the non-template ones above
  // win. The cast is explicit, so a narrower wire type drops high bits without a warning: 300 into
  // a uint8_t becomes 44.
  template <class TWire, class TMember>
  void operator()(TWire& w, const TMember& r) const
  {
    w = static_cast<TWire>(r);
  }
};

// A wire member into its core twin.
struct CFromWire
{
  void operator()(const std::string& w, VCM::CString& r) const { r = CRecordCodec::Text(w); }
  void operator()(const std::string& w, VCM::CShortText& r) const { r.SetUTF8(w); }
  void operator()(const std::vector<uint32_t>& w, VCM::CArray<unsigned int>& r) const { CRecordCodec::FromWire(w, r); }
  void operator()(const WIRE::CPropertySet& w, VCM::CProperties& r) const { CRecordCodec::FromWire(w, r); }
  // Time 0 is no time.
  void operator()(const uint32_t& w, VCM::CTimestamp& r) const
  {
    r = w != 0 ? VCM::CTimestamp(static_cast<int64_t>(w)) : VCM::CTimestamp();
  }
  // A value type this client does not know reads as none.
  void operator()(const uint8_t& w, VDB::TIssueValueType& r) const
  {
    // This relies on issueValueNone being the highest value known here. A new value type placed
    // after it would be read as none.
    r = w <= VDB::issueValueNone ? static_cast<VDB::TIssueValueType>(w) : VDB::issueValueNone;
  }
  // The counterpart of the cast in CToWire, used for numbers, flags and enumerations that need no
  // special reading.
  template <class TWire, class TMember>
  void operator()(const TWire& w, TMember& r) const
  {
    r = static_cast<TMember>(w);
  }
};

// TWire appears only as the result, so it cannot be deduced and callers must name it.
template <class TWire, class TRecord, class TFields>
TWire Out(const TRecord& record, TFields fnFields)
{
  TWire wire;
  fnFields(CToWire(), wire, record);
  return wire;
}

// Only members named in the field list are assigned; anything else in the record keeps the value
// it had before.
template <class TWire, class TRecord, class TFields>
void In(const TWire& wire, TRecord& record, TFields fnFields)
{
  fnFields(CFromWire(), wire, record);
}

// The wire member always comes first and the core member second, in both directions. Because w and
// r are taken by auto&, the source side arrives as const and only the other can be written. The
// order of the lines does not set an order of bytes, since members are merely assigned here.
const auto TYPE_FIELDS = [](const auto& map, auto& w, auto& r) {
  map(w.id, r.nId);
  map(w.name, r.strName);
  map(w.refPrefix, r.strRefPrefix);
  map(w.creationAction, r.nCreationAction);
  map(w.displayField, r.nDisplayField);
  map(w.defaultSubmissionAction, r.nDefaultSubmissionAction);
  map(w.validChildTypes, r.anValidChildTypes);
};

const auto STATE_FIELDS = [](const auto& map, auto& w, auto& r) {
  map(w.id, r.nId);
  map(w.type, r.nType);
  map(w.name, r.strName);
  map(w.active, r.bActive);
  map(w.activationActionId, r.nActivationActionId);
  map(w.validActions, r.anValidActions);
  map(w.label, r.strLabel);
  map(w.image, r.tImage);
  map(w.changeAccept, r.bChangeAccept);
  map(w.modifiableFields, r.anModifiableFields);
};

const auto ACTION_FIELDS = [](const auto& map, auto& w, auto& r) {
  map(w.id, r.nId);
  map(w.type, r.nType);
  map(w.name, r.strName);
  map(w.label, r.strLabel);
  map(w.endState, r.nEndState);
  map(w.endUserType, r.tEndUserType);
  map(w.validEndUsers, r.anValidEndUsers);
  map(w.validOperators, r.anValidOperators);
  map(w.mandatoryFields, r.anMandatoryFields);
  map(w.notifiedUsers, r.anNotifiedUsers);
  map(w.needsDescription, r.bNeedsDescription);
  map(w.rejectChanges, r.bRejectChanges);
  map(w.requiresChange, r.bRequiresChange);
  map(w.requiresTime, r.bRequiresTime);
};

const auto FIELD_FIELDS = [](const auto& map, auto& w, auto& r) {
  map(w.id, r.nID);
  map(w.typeId, r.nTypeID);
  map(w.name, r.strName);
  map(w.label, r.strLabel);
  map(w.defaultValue, r.strDefault);
  // The two directions are not alike: outward the value is simply cast, inward the overload for
  // value types bounds it.
  map(w.valueType, r.eValueType);
  map(w.multiLine, r.bMultiLine);
  map(w.maxChars, r.nMaxChars);
  map(w.minValue, r.nMinValue);
  map(w.maxValue, r.nMaxValue);
  map(w.customValues, r.strValues);
  map(w.visibleCondition, r.strVisibleCondition);
  map(w.modifyCondition, r.strModifyCondition);
};

const auto ISSUE_FIELDS = [](const auto& map, auto& w, auto& r) {
  map(w.id, r.nId);
  map(w.ref, r.strRef);
  map(w.typeId, r.nTypeId);
  map(w.stateId, r.nStateId);
  map(w.userId, r.nUserId);
  map(w.reviewChangeId, r.nReviewChangeId);
  map(w.hasChildren, r.bHasChildren);
  map(w.hasParent, r.bHasParent);
  map(w.fields, r.propFields);
};

const auto HISTORY_FIELDS = [](const auto& map, auto& w, auto& r) {
  map(w.id, r.nId);
  map(w.issueId, r.nIssueId);
  map(w.changeId, r.nChangeId);
  map(w.actionId, r.nActionId);
  map(w.userId, r.nUserId);
  map(w.description, r.strDescription);
  // Hours are text on both sides, so they pass as they were entered, without being read as a
  // number.
  map(w.hours, r.strHours);
  map(w.time, r.oTimestamp);
};

} // namespace

WIRE::TIssueTypeRecord CIssueRecordCodec::ToWire(const TIssueType& r)
{
  return Out<WIRE::TIssueTypeRecord>(r, TYPE_FIELDS);
}
void CIssueRecordCodec::FromWire(const WIRE::TIssueTypeRecord& w, TIssueType& r)
{
  In(w, r, TYPE_FIELDS);
}

WIRE::TIssueStateRecord CIssueRecordCodec::ToWire(const TIssueState& r)
{
  return Out<WIRE::TIssueStateRecord>(r, STATE_FIELDS);
}
void CIssueRecordCodec::FromWire(const WIRE::TIssueStateRecord& w, TIssueState& r)
{
  In(w, r, STATE_FIELDS);
}

WIRE::TIssueActionRecord CIssueRecordCodec::ToWire(const TIssueAction& r)
{
  return Out<WIRE::TIssueActionRecord>(r, ACTION_FIELDS);
}
void CIssueRecordCodec::FromWire(const WIRE::TIssueActionRecord& w, TIssueAction& r)
{
  In(w, r, ACTION_FIELDS);
}

WIRE::TIssueFieldRecord CIssueRecordCodec::ToWire(const TIssueField& r)
{
  return Out<WIRE::TIssueFieldRecord>(r, FIELD_FIELDS);
}
void CIssueRecordCodec::FromWire(const WIRE::TIssueFieldRecord& w, TIssueField& r)
{
  In(w, r, FIELD_FIELDS);
}

WIRE::TIssueRecord CIssueRecordCodec::ToWire(const TIssue& r)
{
  return Out<WIRE::TIssueRecord>(r, ISSUE_FIELDS);
}
void CIssueRecordCodec::FromWire(const WIRE::TIssueRecord& w, TIssue& r)
{
  In(w, r, ISSUE_FIELDS);
}

WIRE::TIssueHistoryRecord CIssueRecordCodec::ToWire(const TIssueHistory& r)
{
  return Out<WIRE::TIssueHistoryRecord>(r, HISTORY_FIELDS);
}
// CIssueHistoryEnum::LoadFirst calls this for each entry it receives, with a freshly made record.
void CIssueRecordCodec::FromWire(const WIRE::TIssueHistoryRecord& w, TIssueHistory& r)
{
  In(w, r, HISTORY_FIELDS);
}

} // namespace VRO
} // namespace KOLVEX
