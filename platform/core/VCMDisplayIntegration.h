#pragma once
// One integration of a file revision in display form. Members are destroyed
// in reverse order: the text, then the path.

#include "VCMFilePath.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VCM {

struct TDisplayIntegration
{
  TDisplayIntegration() : nStreamID(0) {}

  uint32_t nStreamID;
  CFilePath tPath;
  CString strText;

  // Never equal and never different, as the core defines them: arrays of
  // equal count compare equal whatever they hold.
  bool operator==(const TDisplayIntegration&) const { return false; }
  bool operator!=(const TDisplayIntegration&) const { return false; }
};

} // namespace VCM
} // namespace KOLVEX
