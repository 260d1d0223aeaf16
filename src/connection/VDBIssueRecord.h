#pragma once
// One issue: its identity, reference, type, state and user, and three sets
// of values (the field values keyed by field identifier, the values before
// the last change, and further properties).

#include "VCMProperties.h"
#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TIssueRecord : public TRecordBase
{
public:
  // A code of the reference format, as the issue-type wizard offers it.
  struct TPlaceholder
  {
    const wchar_t* pszCode;
    const wchar_t* pszLabel;
    const wchar_t* pszDescription;
  };
  // Ends with a row of three null pointers.
  static const TPlaceholder s_aPlaceholders[];

  TIssueRecord();
  TIssueRecord(const TIssueRecord&) = default;
  TIssueRecord& operator=(const TIssueRecord&) = default;
  ~TIssueRecord() override;

  TIssueRecord* Clone() const override;
  void Delete() override;
  void CopyFrom(const TRecordBase* pOther) override;

  uint32_t ID;
  VCM::CString Ref;
  uint32_t Type;
  uint32_t State;
  uint32_t User;
  VCM::CProperties FieldValues;
  VCM::CProperties PrevFieldValues;
  VCM::CProperties Properties;
};

} // namespace VDB
} // namespace KOLVEX
