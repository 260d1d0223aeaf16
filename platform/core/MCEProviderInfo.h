#pragma once
// One repository-import provider as the provider list hands it out. The
// members are destroyed in reverse order: the name text, then the first text.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace MCE {

class CProvider;

struct TProviderInfo
{
  TProviderInfo() : nValue(0), pfnCreate(nullptr), nFlags(0) {}

  uint32_t nValue;
  VCM::CString strText;
  VCM::CString strName;
  CProvider* (*pfnCreate)();
  uint32_t nFlags;

  // The core defines these records as never equal and always different, so
  // arrays of them compare equal only when both are empty.
  bool operator==(const TProviderInfo&) const { return false; }
  bool operator!=(const TProviderInfo&) const { return true; }
};

} // namespace MCE
} // namespace KOLVEX
