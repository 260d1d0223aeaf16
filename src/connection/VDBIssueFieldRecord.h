#pragma once
// One field of an issue type. A copy leaves the visibility and modify
// conditions (the properties) behind, so Clone and CopyFrom never carry
// them; the table still stores and reads them, member by member.

#include "VCMProperties.h"
#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TIssueFieldRecord : public TRecordBase
{
public:
  enum TProperty : uint16_t
  {
    propVisibilityCondition = 0,
    propModifyCondition = 1
  };

  TIssueFieldRecord();
  TIssueFieldRecord(const TIssueFieldRecord& other);
  // Keeps this record's own properties.
  TIssueFieldRecord& operator=(const TIssueFieldRecord& other);
  ~TIssueFieldRecord() override;

  TIssueFieldRecord* Clone() const override;
  void Delete() override;
  void CopyFrom(const TRecordBase* pOther) override;

  // Fields 0 to 10; the properties take no part.
  bool operator==(const TIssueFieldRecord& other) const;

  VCM::CString GetVisibilityFieldCondition() const;
  VCM::CString GetModifyFieldCondition() const;
  void SetVisibilityFieldCondition(const VCM::CString& strCondition);
  void SetModifyFieldCondition(const VCM::CString& strCondition);

  uint32_t ID;
  uint32_t Type;
  VCM::CString Name;
  VCM::CString Label;
  VCM::CString Default;
  uint8_t ValueType;
  bool MultiLine;
  uint32_t MaxChars;
  uint32_t MinValue;
  uint32_t MaxValue;
  VCM::CString Values;
  VCM::CProperties Properties;

private:
  void AssignFields(const TIssueFieldRecord& other);
};

} // namespace VDB
} // namespace KOLVEX
