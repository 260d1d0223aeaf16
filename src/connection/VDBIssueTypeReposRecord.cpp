/*
 * Keeps the counters behind new issue references and hands them to a CIssueRefBuilder, which makes
 * the reference text. The copy constructor, assignment and CopyFrom share AssignFields.
 * GetNewIssueRef works on the live record, so calling it on a temporary copy leaves the original
 * counters where they were.
 */
#include "VDBIssueTypeReposRecord.h"

#include "VDBIssueFieldRecord.h"
#include "VDBIssueRefBuilder.h"
#include "VDBIssueTypeRecord.h"

namespace KOLVEX {
namespace VDB {

TIssueTypeReposRecord::TIssueTypeReposRecord()
  : ID(0), NextIssueNo(0), LastChangeNo(0), LastChangeYear(0), LastChangeMonth(0), LastChangeDay(0)
{
}

TIssueTypeReposRecord::TIssueTypeReposRecord(const TIssueTypeReposRecord& other) : TRecordBase(other)
{
  AssignFields(other);
}

TIssueTypeReposRecord& TIssueTypeReposRecord::operator=(const TIssueTypeReposRecord& other)
{
  if (this != &other)
    AssignFields(other);
  return *this;
}

TIssueTypeReposRecord::~TIssueTypeReposRecord() {}

// Properties is not copied: the target of an assignment keeps its own set, and a copy-constructed
// record starts with a fresh one.
void TIssueTypeReposRecord::AssignFields(const TIssueTypeReposRecord& other)
{
  ID = other.ID;
  NextIssueNo = other.NextIssueNo;
  LastChangeNo = other.LastChangeNo;
  LastChangeYear = other.LastChangeYear;
  LastChangeMonth = other.LastChangeMonth;
  LastChangeDay = other.LastChangeDay;
  anNextIssueUser = other.anNextIssueUser;
  anNextIssueNo = other.anNextIssueNo;
}

TIssueTypeReposRecord* TIssueTypeReposRecord::Clone() const
{
  return new TIssueTypeReposRecord(*this);
}

void TIssueTypeReposRecord::Delete()
{
  delete this;
}

void TIssueTypeReposRecord::CopyFrom(const TRecordBase* pOther)
{
  *this = *static_cast<const TIssueTypeReposRecord*>(pOther);
}

// Equal here does not mean identical: a record with counts for two users equals one with empty
// user lists if the six numbers agree.
bool TIssueTypeReposRecord::operator==(const TIssueTypeReposRecord& other) const
{
  return ID == other.ID && NextIssueNo == other.NextIssueNo && LastChangeNo == other.LastChangeNo &&
         LastChangeYear == other.LastChangeYear && LastChangeMonth == other.LastChangeMonth &&
         LastChangeDay == other.LastChangeDay;
}

VCM::CString TIssueTypeReposRecord::GetNewIssueRef(const TIssueTypeRecord& type, const VCM::CString& strUser,
                                                   const VCM::CString& strClient, unsigned int nUserID,
                                                   unsigned int nAllTypesIssueNo, VCM::CProperties fieldValues,
                                                   CIterator<TIssueFieldRecord>& fields)
{
  // The builder gets this record itself rather than a copy, which is how the counters advance.
  // User, client and all-types number are handed over before Build, the step that makes the text.
  CIssueRefBuilder builder(*this, type, fieldValues, fields);
  builder.SetUser(strUser, nUserID);
  builder.SetClient(strClient);
  builder.SetAllTypesIssueNo(nAllTypesIssueNo);
  return builder.Build();
}

} // namespace VDB
} // namespace KOLVEX
