#pragma once
// The parameters report templates can use, one bit each.

namespace KOLVEX {
namespace VDB {

enum TReportParamType : unsigned int
{
  rptIssueRef = 0x1,
  rptIssueField = 0x2,
  rptIssueState = 0x4,
  rptIssueOwner = 0x8,
  rptOperator = 0x10,
  rptPrevOperator = 0x20,
  rptDate = 0x40,
  rptTime = 0x80,
  rptChangeset = 0x100,
  rptTotalTime = 0x200,
  rptChangeID = 0x400,
  rptStream = 0x800,
  rptClient = 0x1000,
  rptUser = 0x2000,
  rptDescription = 0x4000,
  rptIsMerge = 0x8000,
  rptFiles = 0x10000,
  rptFileCount = 0x20000,
  rptFileAddCount = 0x40000,
  rptFileEditCount = 0x80000,
  rptFileDeleteCount = 0x100000,
  // Ends the details table.
  rptEnd = 0x80000000
};

// Whether a template with this parameter needs the issue-view page: true
// for the issue field, state, owner, operators, date and time alone.
bool ReportParamTypeNeedsIssueView(TReportParamType eType);

} // namespace VDB
} // namespace KOLVEX
