#pragma once
// An issue. Refreshes decide whether an issue changed by its equality, which
// looks at the eight identifying members only: the field values are not
// compared.

#include "VCMProperties.h"
#include "VCMShortText.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssue
{
  TIssue() : nId(0), nTypeId(0), nStateId(0), nUserId(0), nReviewChangeId(0), bHasChildren(false), bHasParent(false) {}

  // 0 for an issue not yet created.
  uint32_t nId;
  // "BUG-12": short, so kept inside the record.
  VCM::CShortText strRef;
  uint32_t nTypeId;
  uint32_t nStateId;
  // Owner.
  uint32_t nUserId;
  uint32_t nReviewChangeId;
  bool bHasChildren;
  bool bHasParent;
  // Field values keyed by field ID, each a text.
  VCM::CProperties propFields;

  // The field's value; false when the issue holds none, strValue then
  // emptied when bClearWhenAbsent, kept otherwise.
  bool GetFieldValue(unsigned int nFieldID, VCM::CString& strValue, bool bClearWhenAbsent) const
  {
    if (nFieldID <= 0xFFFF && propFields.GetString(static_cast<uint16_t>(nFieldID), strValue))
      return true;
    if (bClearWhenAbsent)
      strValue.clear();
    return false;
  }
  // Field IDs are 16 bits on the wire: a larger one is not kept.
  void SetFieldValue(unsigned int nFieldID, const VCM::CString& strValue)
  {
    if (nFieldID <= 0xFFFF)
      propFields.SetString(static_cast<uint16_t>(nFieldID), strValue);
  }

  // Member by member in order, stopping at the first difference; arrays
  // compare through its negation.
  bool operator==(const TIssue& other) const
  {
    return nId == other.nId && strRef == other.strRef && nTypeId == other.nTypeId && nStateId == other.nStateId &&
           nUserId == other.nUserId && nReviewChangeId == other.nReviewChangeId && bHasChildren == other.bHasChildren &&
           bHasParent == other.bHasParent;
  }
};

} // namespace VRO
} // namespace KOLVEX
