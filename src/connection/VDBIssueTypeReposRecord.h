#pragma once
// The reference counters of one issue type: the next issue number, the
// daily count with its day, and the per-user counts. Copies and
// comparisons leave the properties out; comparisons also the user lists.

#include "VCMArray.h"
#include "VCMProperties.h"
#include "VCMString.h"
#include "VDBIterator.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TIssueFieldRecord;
class TIssueTypeRecord;

class TIssueTypeReposRecord : public TRecordBase
{
public:
  TIssueTypeReposRecord();
  TIssueTypeReposRecord(const TIssueTypeReposRecord& other);
  TIssueTypeReposRecord& operator=(const TIssueTypeReposRecord& other);
  ~TIssueTypeReposRecord() override;

  TIssueTypeReposRecord* Clone() const override;
  void Delete() override;
  void CopyFrom(const TRecordBase* pOther) override;

  bool operator==(const TIssueTypeReposRecord& other) const;

  // Builds a new reference from the type's "IssueRefFormat" and advances
  // this record's counters for the codes it uses; storing the record is
  // the caller's business. An open field iterator lets "$f|name|" print
  // the named field's value; a closed one makes it print name + "Value".
  VCM::CString GetNewIssueRef(const TIssueTypeRecord& type, const VCM::CString& strUser, const VCM::CString& strClient,
                              unsigned int nUserID, unsigned int nAllTypesIssueNo, VCM::CProperties fieldValues,
                              CIterator<TIssueFieldRecord>& fields);

  uint32_t ID;
  uint32_t NextIssueNo;
  uint32_t LastChangeNo;
  uint16_t LastChangeYear;
  uint16_t LastChangeMonth;
  uint16_t LastChangeDay;
  VCM::CArray<unsigned int> anNextIssueUser;
  VCM::CArray<unsigned int> anNextIssueNo;
  VCM::CProperties Properties;

private:
  void AssignFields(const TIssueTypeReposRecord& other);
};

} // namespace VDB
} // namespace KOLVEX
