#pragma once
// A field of an issue type: its ID, the type it belongs to, its name and
// what it holds.

#include "VCMString.h"
#include "VDBIssueValueType.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueField
{
  TIssueField() : nID(0), nTypeID(0), eValueType(VDB::issueValueString) {}

  uint32_t nID;
  uint32_t nTypeID;
  VCM::CString strName;
  VDB::TIssueValueType eValueType;
};

} // namespace VRO
} // namespace KOLVEX
