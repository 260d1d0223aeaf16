#include "VDBIssueFieldRecord.h"

namespace KOLVEX {
namespace VDB {

TIssueFieldRecord::TIssueFieldRecord()
  : ID(0), Type(0), ValueType(0), MultiLine(false), MaxChars(0), MinValue(0), MaxValue(0)
{
}

TIssueFieldRecord::TIssueFieldRecord(const TIssueFieldRecord& other) : TRecordBase(other)
{
  AssignFields(other);
}

TIssueFieldRecord& TIssueFieldRecord::operator=(const TIssueFieldRecord& other)
{
  if (this != &other)
    AssignFields(other);
  return *this;
}

TIssueFieldRecord::~TIssueFieldRecord() {}

void TIssueFieldRecord::AssignFields(const TIssueFieldRecord& other)
{
  ID = other.ID;
  Type = other.Type;
  Name = other.Name;
  Label = other.Label;
  Default = other.Default;
  ValueType = other.ValueType;
  MultiLine = other.MultiLine;
  MaxChars = other.MaxChars;
  MinValue = other.MinValue;
  MaxValue = other.MaxValue;
  Values = other.Values;
}

TIssueFieldRecord* TIssueFieldRecord::Clone() const
{
  return new TIssueFieldRecord(*this);
}

void TIssueFieldRecord::Delete()
{
  delete this;
}

void TIssueFieldRecord::CopyFrom(const TRecordBase* pOther)
{
  *this = *static_cast<const TIssueFieldRecord*>(pOther);
}

bool TIssueFieldRecord::operator==(const TIssueFieldRecord& other) const
{
  return ID == other.ID && Type == other.Type && Name == other.Name && Label == other.Label &&
         Default == other.Default && ValueType == other.ValueType && MultiLine == other.MultiLine &&
         MaxChars == other.MaxChars && MinValue == other.MinValue && MaxValue == other.MaxValue &&
         Values == other.Values;
}

VCM::CString TIssueFieldRecord::GetVisibilityFieldCondition() const
{
  VCM::CString strCondition;
  Properties.GetString(propVisibilityCondition, strCondition);
  return strCondition;
}

VCM::CString TIssueFieldRecord::GetModifyFieldCondition() const
{
  VCM::CString strCondition;
  Properties.GetString(propModifyCondition, strCondition);
  return strCondition;
}

void TIssueFieldRecord::SetVisibilityFieldCondition(const VCM::CString& strCondition)
{
  Properties.SetString(propVisibilityCondition, strCondition);
}

void TIssueFieldRecord::SetModifyFieldCondition(const VCM::CString& strCondition)
{
  Properties.SetString(propModifyCondition, strCondition);
}

} // namespace VDB
} // namespace KOLVEX
