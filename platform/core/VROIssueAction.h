#pragma once
// An action of an issue type: the state it leads to, who may perform it
// (the operators), whom it may hand the issue to (the end users, of the
// kind tEndUserType names), the fields it needs filled, whom it tells and
// what it asks of the caller. The user lists may hold the pseudo IDs
// below. Only listed, so it has no comparison.

#include "VCMArray.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

const uint32_t N_EVERYONE_USER_ID = 0;
const uint32_t N_ISSUE_OPERATOR_USER_ID = 0xFFFFFFFF;
const uint32_t N_ISSUE_OWNER_USER_ID = 0xFFFFFFFE;
const uint32_t N_NONE_USER_ID = 0xFFFFFFFD;

// 0 users and groups, 1 groups, 2 users.
typedef uint32_t TIssueEndUserType;

struct TIssueAction
{
  TIssueAction()
    : nId(0), nType(0), nEndState(0), tEndUserType(0), bNeedsDescription(false), bRejectChanges(false),
      bRequiresChange(false), bRequiresTime(false)
  {
  }

  uint32_t nId;
  uint32_t nType;
  VCM::CString strName;
  VCM::CString strLabel;
  uint32_t nEndState;
  TIssueEndUserType tEndUserType;
  VCM::CArray<unsigned int> anValidEndUsers;
  VCM::CArray<unsigned int> anValidOperators;
  VCM::CArray<unsigned int> anMandatoryFields;
  VCM::CArray<unsigned int> anNotifiedUsers;
  bool bNeedsDescription;
  bool bRejectChanges;
  bool bRequiresChange;
  bool bRequiresTime;
};

} // namespace VRO
} // namespace KOLVEX
