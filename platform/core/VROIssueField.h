#pragma once
// A field of an issue type: its ID, the type it belongs to, its name and
// label, what it holds and how much. A field of custom values keeps them as
// one text joined by ";", walked in order with GetFirstEnumValue and
// GetNextEnumValue.

#include "VCMString.h"
#include "VDBIssueValueType.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueField
{
  TIssueField()
    : nID(0), nTypeID(0), eValueType(VDB::issueValueString), bMultiLine(false), nMaxChars(0), nMinValue(0),
      nMaxValue(0)
  {
  }

  uint32_t nID;
  uint32_t nTypeID;
  VCM::CString strName;
  VCM::CString strLabel;
  VCM::CString strDefault;
  VDB::TIssueValueType eValueType;
  bool bMultiLine;
  // 0: no limit.
  uint32_t nMaxChars;
  int32_t nMinValue;
  int32_t nMaxValue;
  // The custom values, ";" between them.
  VCM::CString strValues;
  // When the field is shown and when it may be changed, as expression
  // texts (docs/expression-text.md); empty: always.
  VCM::CString strVisibleCondition;
  VCM::CString strModifyCondition;

  // The first custom value; false when there is none. nPosition is where
  // the next one starts.
  bool GetFirstEnumValue(VCM::CString& strValue, int& nPosition) const
  {
    nPosition = 0;
    return GetNextEnumValue(strValue, nPosition);
  }
  // The value from nPosition to the next ";" (or the end); false after the
  // last, and for an empty text.
  bool GetNextEnumValue(VCM::CString& strValue, int& nPosition) const
  {
    const size_t nLength = strValues.length();
    if (nLength == 0 || nPosition < 0 || static_cast<size_t>(nPosition) > nLength)
      return false;
    const size_t nStart = static_cast<size_t>(nPosition);
    size_t nEnd = strValues.find(L';', nStart);
    if (nEnd == VCM::CString::npos)
      nEnd = nLength;
    strValue = strValues.Mid(nStart, nEnd - nStart);
    nPosition = static_cast<int>(nEnd + 1);
    return true;
  }
};

} // namespace VRO
} // namespace KOLVEX
