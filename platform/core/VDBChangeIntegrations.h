#pragma once
// The integrations of one changeset. Callers only ask how many there are,
// reading the array's count directly, so the array keeps its shared form.

#include "VCMArray.h"
#include "VDBChangeInteg.h"

namespace KOLVEX {
namespace VDB {

class CChangeIntegrations
{
public:
  int GetCount() const { return m_aIntegs.GetCount(); }

  VCM::CArray<TChangeInteg> m_aIntegs;
};

} // namespace VDB
} // namespace KOLVEX
