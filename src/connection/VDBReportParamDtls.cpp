/*
 * Holds the table of report parameters and answers which of them need the issue-view page. The
 * rows do not follow the order of the enum values, so a row has to be looked up by its eType and
 * not by position. One XML name is absent from the initializer and is written in by a static
 * object at load time, so the table cannot be const.
 */
#include "VDBReportParamDtls.h"

namespace KOLVEX {
namespace VDB {

const wchar_t* PSZ_XML_ISSUEFIELD_REFID = L"issuefield";

// In each row the second mask stays within the first: rptUser is offered in 0x3F00 and added by
// default in 0x500, which is 0x400 and 0x100 of it. The issue field numbers -1 to -9 are used once
// each; 0 marks a row without a built-in field. rptIssueField also has 0, but is told apart by the
// 1 in its last column.
TReportParamDtls s_atReportParamDtls[] = {
  {rptIssueRef, 0x401E, 0x4016, L"ref", L"Issue Reference", L"The reference from which the issue is identified", -1, 0},
  {rptChangeID, 0x3F00, 0x3F00, L"changeid", L"ChangeID", L"The unique ID associated with the changeset", 0, 0},
  {rptUser, 0x3F00, 0x500, L"user", L"User", L"The user who submitted the changeset", 0, 0},
  {rptIssueField, 0x401E, 0x401E, nullptr, L"Issue Field Value", L"The current value of a specified issue field", 0, 1},
  {rptIssueState, 0x401A, 0x1A, L"state", L"Issue State", L"The reference from which  the issue is identified", -2, 0},
  {rptIssueOwner, 0x401A, 0x1A, L"owner", L"Issue Owner", L"The user/group owning the issue", -3, 0},
  {rptOperator, 0x4, 0x4, L"operator", L"Operator", L"The user who performed the action", -4, 0},
  {rptPrevOperator, 0x4, 0, L"prev-operator", L"Previous Operator",
   L"The user who performed the action prior to this action", -5, 0},
  {rptDate, 0x3F04, 0x504, L"date", L"Date", L"The date when the action was performed", -6, 0},
  {rptTime, 0x3F04, 0, L"time", L"Time", L"The time when the action was performed", -7, 0},
  {rptChangeset, 0x4, 0x4, L"changeset", L"Changeset", L"The changeset associated with the action", -8, 0},
  {rptTotalTime, 0x2, 0x2, L"total-time", L"Total Time", L"Total time taken for all actions performed on the issue",
   -9, 0},
  {rptStream, 0xF00, 0, L"stream", L"Stream", L"The name of the stream in which the changeset was submitted", 0, 0},
  {rptClient, 0xF00, 0, L"client", L"Client", L"The name of the machine from which the changeset was submitted", 0, 0},
  {rptDescription, 0x3F00, 0x3F00, L"description", L"Description",
   L"The description provided when submitting the changeset", 0, 0},
  {rptIsMerge, 0x3F00, 0, L"ismerge", L"Is Merge", L"Is the changeset a merge of one or more changesets?", 0, 0},
  {rptFiles, 0x2A00, 0x2A00, L"files", L"Files", L"A list of all changed files", 0, 0},
  {rptFileCount, 0x2A00, 0, L"filecount", L"File Count", L"The number of file changes within the changeset", 0, 0},
  {rptFileAddCount, 0x2A00, 0, L"fileaddcount", L"File Add Count",
   L"The number of files added as part of the changeset", 0, 0},
  {rptFileEditCount, 0x2A00, 0, L"fileeditcount", L"File Edit Count",
   L"The number of files edited as part of the changeset", 0, 0},
  {rptFileDeleteCount, 0x2A00, 0, L"filedeletecount", L"File Delete Count",
   L"The number of files deleted as part of the changeset", 0, 0},
  {rptEnd, 0, 0, L"", L"", L"", 0, 0},
};

namespace {

// The name is a variable of its own, so it is filled in at load time, in
// this file's order: after the name, before any reader.
struct TIssueFieldNameFiller
{
  TIssueFieldNameFiller()
  {
    // rptEnd must stay the last row, or this walk runs past the array. The pointer is copied once,
    // so pointing PSZ_XML_ISSUEFIELD_REFID elsewhere later does not change the row.
    for (TReportParamDtls* pRow = s_atReportParamDtls; pRow->eType != rptEnd; ++pRow)
      if (pRow->eType == rptIssueField)
        pRow->pszXMLName = PSZ_XML_ISSUEFIELD_REFID;
  }
} s_issueFieldNameFiller;

} // namespace

bool ReportParamTypeNeedsIssueView(TReportParamType eType)
{
  // Takes a single type, not a mix of bits: rptIssueState and rptIssueOwner together make 0xC,
  // which matches no case and gives false.
  switch (eType)
  {
  case rptIssueField:
  case rptIssueState:
  case rptIssueOwner:
  case rptOperator:
  case rptPrevOperator:
  case rptDate:
  case rptTime:
    return true;
  // rptIssueRef, rptChangeset and rptTotalTime end here although they too stand for built-in issue
  // fields. A new parameter counts as false until it gets a case above.
  default:
    return false;
  }
}

} // namespace VDB
} // namespace KOLVEX
