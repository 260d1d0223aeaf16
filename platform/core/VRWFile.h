#pragma once
// One file of a workspace as its listing knows it, held through
// TObjectInvokeRef. The stand-in knows no state yet: every bit is clear.

#include "VCMString.h"
#include "VRWRefCounted.h"

namespace KOLVEX {
namespace VRW {

class CFile : public CRefCounted
{
public:
  // State bits of GetStatus.
  static const unsigned int STATE_BEING_CHANGED = 0x20; // checked out and being changed here

  CFile() {}
  ~CFile() override;

  // The state bits; pUsedBy, when not null, receives who else uses it.
  virtual unsigned int GetStatus(VCM::CString* pUsedBy) const;
};

} // namespace VRW
} // namespace KOLVEX
