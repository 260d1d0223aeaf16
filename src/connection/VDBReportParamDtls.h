#pragma once
// The details of each report parameter: which parameter kinds offer it and
// add it by default, its XML name, label and description, and the built-in
// issue field it stands for.

#include "VDBReportParamType.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TReportParamDtls
{
  TReportParamType eType;
  uint32_t nOfferedIn;
  uint32_t nDefaultIn;
  const wchar_t* pszXMLName;
  const wchar_t* pszLabel;
  const wchar_t* pszDescription;
  int32_t nIssueField;
  uint32_t nIsIssueFieldValue;
};

// The XML name of the issue-field-value parameter.
extern const wchar_t* PSZ_XML_ISSUEFIELD_REFID;

// Ends with the row whose type is rptEnd. The issue-field-value row takes
// its XML name from PSZ_XML_ISSUEFIELD_REFID when the library is loaded.
extern TReportParamDtls s_atReportParamDtls[];

} // namespace VDB
} // namespace KOLVEX
