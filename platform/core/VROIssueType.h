#pragma once
// An issue type of a server: its name, the prefix of its issues'
// references ("BUG-" gives "BUG-1"), the action that creates an issue, the
// field that describes one, the action a submit performs by default and
// the types an issue of it may hold as children.

#include "VCMArray.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueType
{
  TIssueType() : nId(0), nCreationAction(0), nDisplayField(0), nDefaultSubmissionAction(0) {}

  uint32_t nId;
  VCM::CString strName;
  VCM::CString strRefPrefix;
  uint32_t nCreationAction;
  uint32_t nDisplayField;
  uint32_t nDefaultSubmissionAction;
  VCM::CArray<unsigned int> anValidChildTypes;

  bool operator==(const TIssueType& other) const
  {
    return nId == other.nId && strName == other.strName && strRefPrefix == other.strRefPrefix &&
           nCreationAction == other.nCreationAction && nDisplayField == other.nDisplayField &&
           nDefaultSubmissionAction == other.nDefaultSubmissionAction &&
           anValidChildTypes == other.anValidChildTypes;
  }
  bool operator!=(const TIssueType& other) const { return !(*this == other); }
};

} // namespace VRO
} // namespace KOLVEX
