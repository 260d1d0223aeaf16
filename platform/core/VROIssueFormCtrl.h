#pragma once
// A control of an issue form: its ID, its form, the field it shows and its label.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueFormCtrl
{
  TIssueFormCtrl() : nID(0), nFormID(0), nFieldID(0) {}

  uint32_t nID;
  uint32_t nFormID;
  uint32_t nFieldID;
  VCM::CString strLabel;
};

} // namespace VRO
} // namespace KOLVEX
