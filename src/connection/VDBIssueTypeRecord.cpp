/*
 * Copies, compares and destroys the record of an issue type, and gives typed access to three
 * values kept in its property set. The copy constructor, assignment and CopyFrom all end in
 * AssignFields, which therefore decides what a copy carries. The getters turn an absent property
 * into a default, so a record that never had one set still answers.
 */
#include "VDBIssueTypeRecord.h"

namespace KOLVEX {
namespace VDB {

TIssueTypeRecord::TIssueTypeRecord() : ID(0), CreationAction(0), DisplayField(0), xxxNextIssueNo(0) {}

TIssueTypeRecord::TIssueTypeRecord(const TIssueTypeRecord& other) : TRecordBase(other), xxxNextIssueNo(0)
{
  AssignFields(other);
}

TIssueTypeRecord& TIssueTypeRecord::operator=(const TIssueTypeRecord& other)
{
  if (this != &other)
    AssignFields(other);
  return *this;
}

TIssueTypeRecord::~TIssueTypeRecord() {}

// A member added to the record must be added here to be copied. xxxNextIssueNo is passed over: a
// target holding 5 still holds 5 after an assignment, while a copy-constructed record starts at 0.
void TIssueTypeRecord::AssignFields(const TIssueTypeRecord& other)
{
  ID = other.ID;
  Name = other.Name;
  CreationAction = other.CreationAction;
  DisplayField = other.DisplayField;
  IssueRefFormat = other.IssueRefFormat;
  ValidChildIssueUsers = other.ValidChildIssueUsers;
  ValidChildIssueTypes = other.ValidChildIssueTypes;
  Props = other.Props;
}

TIssueTypeRecord* TIssueTypeRecord::Clone() const
{
  return new TIssueTypeRecord(*this);
}

void TIssueTypeRecord::Delete()
{
  delete this;
}

// pOther must be a TIssueTypeRecord, since the cast checks nothing.
void TIssueTypeRecord::CopyFrom(const TRecordBase* pOther)
{
  *this = *static_cast<const TIssueTypeRecord*>(pOther);
}

bool TIssueTypeRecord::operator==(const TIssueTypeRecord& other) const
{
  return ID == other.ID && Name == other.Name && CreationAction == other.CreationAction &&
         DisplayField == other.DisplayField && IssueRefFormat == other.IssueRefFormat &&
         ValidChildIssueUsers == other.ValidChildIssueUsers && ValidChildIssueTypes == other.ValidChildIssueTypes;
}

unsigned int TIssueTypeRecord::GetNumber(uint16_t nKey, unsigned int nAbsent) const
{
  // Numbers are stored signed and turned back on reading, so 4294967295 is kept as -1 and returns
  // as 4294967295.
  int32_t nValue = 0;
  return Props.GetInt(nKey, nValue) ? static_cast<unsigned int>(nValue) : nAbsent;
}

unsigned int TIssueTypeRecord::GetDefaultSubmissionAction() const
{
  return GetNumber(propDefaultSubmissionAction, 0);
}

void TIssueTypeRecord::SetDefaultSubmissionAction(unsigned int nAction)
{
  Props.SetInt(propDefaultSubmissionAction, static_cast<int32_t>(nAction));
}

unsigned int TIssueTypeRecord::GetGlobalIssueNo() const
{
  return GetNumber(propGlobalIssueNo, 1);
}

void TIssueTypeRecord::SetGlobalIssueNo(unsigned int nNumber)
{
  Props.SetInt(propGlobalIssueNo, static_cast<int32_t>(nNumber));
}

bool TIssueTypeRecord::GetXRCNeedsUpdate() const
{
  // The result of GetBool is not looked at, so this preset is the answer for an absent property.
  bool bNeedsUpdate = true;
  Props.GetBool(propXRCNeedsUpdate, bNeedsUpdate);
  return bNeedsUpdate;
}

void TIssueTypeRecord::SetXRCNeedsUpdate(bool bNeedsUpdate)
{
  Props.SetBool(propXRCNeedsUpdate, bNeedsUpdate);
}

} // namespace VDB
} // namespace KOLVEX
