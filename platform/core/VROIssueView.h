#pragma once
// An issue view or view folder of a repository: a folder holds views and
// folders (its parent 0 at the top); a view keeps the issues of the types
// and states it names, every type or state where it names none.

#include "VCMArray.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueView
{
  TIssueView() : nID(0), nParentID(0), bFolder(false) {}

  uint32_t nID;
  uint32_t nParentID;
  bool bFolder;
  VCM::CString strName;
  VCM::CArray<unsigned int> aTypeIDs;
  VCM::CArray<unsigned int> aStateIDs;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TIssueView&) const { return false; }
  bool operator!=(const TIssueView&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
