#pragma once
// One action performed on an issue: by whom (the operator), with which
// description and hours (as they were sent), when, and the changeset it
// belongs to (0 none). Only listed, so it has no comparison.

#include "VCMString.h"
#include "VCMTimestamp.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueHistory
{
  TIssueHistory() : nId(0), nIssueId(0), nChangeId(0), nActionId(0), nUserId(0) {}

  uint32_t nId;
  uint32_t nIssueId;
  uint32_t nChangeId;
  uint32_t nActionId;
  uint32_t nUserId;
  VCM::CString strDescription;
  VCM::CString strHours;
  VCM::CTimestamp oTimestamp;
};

} // namespace VRO
} // namespace KOLVEX
