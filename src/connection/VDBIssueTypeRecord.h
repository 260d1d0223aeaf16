#pragma once
// One issue type. "xxxNextIssueNo" only travels with the table: copies do
// not carry it, and no comparison looks at it.

#include "VCMArray.h"
#include "VCMProperties.h"
#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TIssueTypeRecord : public TRecordBase
{
public:
  enum TProperty : uint16_t
  {
    propDefaultSubmissionAction = 6,
    propGlobalIssueNo = 7,
    propXRCNeedsUpdate = 8
  };

  TIssueTypeRecord();
  TIssueTypeRecord(const TIssueTypeRecord& other);
  TIssueTypeRecord& operator=(const TIssueTypeRecord& other);
  ~TIssueTypeRecord() override;

  TIssueTypeRecord* Clone() const override;
  void Delete() override;
  void CopyFrom(const TRecordBase* pOther) override;

  bool operator==(const TIssueTypeRecord& other) const;

  unsigned int GetDefaultSubmissionAction() const;
  void SetDefaultSubmissionAction(unsigned int nAction);
  // 1 while the property is absent.
  unsigned int GetGlobalIssueNo() const;
  void SetGlobalIssueNo(unsigned int nNumber);
  // True while the property is absent.
  bool GetXRCNeedsUpdate() const;
  void SetXRCNeedsUpdate(bool bNeedsUpdate);

  uint32_t ID;
  VCM::CString Name;
  uint32_t CreationAction;
  uint32_t DisplayField;
  VCM::CString IssueRefFormat;
  uint32_t xxxNextIssueNo;
  VCM::CArray<unsigned int> ValidChildIssueUsers;
  VCM::CArray<unsigned int> ValidChildIssueTypes;
  VCM::CProperties Props;

private:
  void AssignFields(const TIssueTypeRecord& other);
  unsigned int GetNumber(uint16_t nKey, unsigned int nAbsent) const;
};

} // namespace VDB
} // namespace KOLVEX
