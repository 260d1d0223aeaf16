/*
 * Holds a list of issues and sends changes to them to the server as wire records. ToSend first
 * encodes an issue on trial, and one that does not fit ends the method with STATUS_NOT_SENT before
 * any call. After STATUS_OK, DoAction and ModifyIssueFieldValues bring the held list into line,
 * provided it is complete; adding or deleting children leaves the held records alone.
 */
#include "VROIssueEnum.h"

#include "VROIssueRecordCodec.h"
#include "VRORemoteCall.h"
#include "kolvex/wire/WIREEncodeError.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueEnum, VRM::CMsgTarget);

namespace {

// The record as the wire carries it; false for a value it cannot carry
// (over 65,535 bytes), which is then not sent at all.
bool ToSend(const TIssue& issue, WIRE::TIssueRecord& sent)
{
  try
  {
    sent = CIssueRecordCodec::ToWire(issue);
    // The bytes go to a scratch buffer dropped on return: a value that does not fit shows up here,
    // before a request is begun, and not halfway through writing one.
    std::vector<uint8_t> aBytes;
    WIRE::CWriter out(aBytes);
    return WIRE::CRecordCodec::Put(out, sent);
  }
  catch (const WIRE::EEncodeError&)
  {
    return false;
  }
}

} // namespace

CIssueEnum::CIssueEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssue>(pProxy, nHandle) {}

bool CIssueEnum::WriteRec(VCM::CBuffer& buffer, const TIssue& record)
{
  return CIssueRecordCodec::Add(buffer, record);
}

bool CIssueEnum::ReadRec(TIssue& record, VCM::CBuffer& buffer)
{
  CIssueRecordCodec::Get(buffer, record);
  return true;
}

bool CIssueEnum::GetByRef(const VCM::CString& strRef, TIssue& issue)
{
  // The issue passed in doubles as the walk's buffer, so after false it may hold an unrelated
  // record.
  unsigned int nPosition = 0;
  for (bool bFound = GetFirst(issue, nPosition); bFound; bFound = GetNext(issue, nPosition))
  {
    if (issue.strRef == strRef)
      return true;
  }
  return false;
}

void CIssueEnum::Take(const TIssue& issue)
{
  TIssue held;
  if (IsComplete() && GetByID(issue.nId, held))
    UpdateRec(issue);
  else if (IsComplete())
    AddRec(issue);
}

uint8_t CIssueEnum::DoAction(TIssue& issue, uint32_t nActionID, uint32_t nEndUserID,
                             const VCM::CString& strDescription, const VCM::CString& strHours)
{
  WIRE::TIssueRecord sent;
  if (!ToSend(issue, sent))
    return STATUS_NOT_SENT;
  WIRE::TIssueRecord stored;
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *this, METHOD_DO_ACTION,
    [&](WIRE::CWriter& out) {
      WIRE::CRecordCodec::Put(out, sent);
      out.PutU32(nActionID);
      out.PutU32(nEndUserID);
      out.PutString(CRecordCodec::ToWire(strDescription));
      out.PutString(CRecordCodec::ToWire(strHours));
    },
    [&](WIRE::CReader& in) { WIRE::CRecordCodec::Get(in, stored); });
  if (nStatus == STATUS_OK)
  {
    // This has to come before Take: a new issue went out with ID 0 and gets its stored ID here, so
    // Take looks for that ID and adds the record.
    CIssueRecordCodec::FromWire(stored, issue);
    Take(issue);
  }
  return nStatus;
}

uint8_t CIssueEnum::ModifyIssueFieldValues(const TIssue& issue)
{
  WIRE::TIssueRecord sent;
  if (!ToSend(issue, sent))
    return STATUS_NOT_SENT;
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *this, METHOD_MODIFY_FIELD_VALUES, [&](WIRE::CWriter& out) { WIRE::CRecordCodec::Put(out, sent); }, nullptr);
  TIssue held;
  if (nStatus == STATUS_OK && IsComplete() && GetByID(issue.nId, held))
  {
    // Merged into the held copy, not replaced: held values {5: a, 6: b} and sent values {6: c}
    // give {5: a, 6: c}. Other members of the held record stay as they were, even if the caller's
    // differ.
    for (const auto& entry : issue.propFields.GetValues())
      held.propFields.SetRaw(entry.first, entry.second);
    UpdateRec(held);
  }
  return nStatus;
}

uint8_t CIssueEnum::Links(uint16_t nMethod, uint32_t nParentID, const VCM::CArray<unsigned int>& aChildIDs)
{
  const std::vector<uint32_t> aIDs = CRecordCodec::ToWire(aChildIDs);
  // Checked for the whole list, at 4 bytes an ID: too many IDs send nothing, not a shortened list.
  if (aIDs.size() > WIRE::CRecordCodec::IdsFitting(sizeof(uint32_t)))
    return STATUS_NOT_SENT;
  return CRemoteCall::WireStatus(
    *this, nMethod,
    [&](WIRE::CWriter& out) {
      out.PutU32(nParentID);
      WIRE::CRecordCodec::PutIds(out, aIDs);
    },
    nullptr);
}

uint8_t CIssueEnum::AddIssueChildren(uint32_t nParentID, const VCM::CArray<unsigned int>& aChildIDs)
{
  return Links(METHOD_ADD_CHILDREN, nParentID, aChildIDs);
}

uint8_t CIssueEnum::DeleteIssueChildren(uint32_t nParentID, const VCM::CArray<unsigned int>& aChildIDs)
{
  return Links(METHOD_DELETE_CHILDREN, nParentID, aChildIDs);
}

} // namespace VRO
} // namespace KOLVEX
