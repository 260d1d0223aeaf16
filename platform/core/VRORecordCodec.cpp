#include "VRORecordCodec.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

bool CRecordCodec::AddIDs(VCM::CBuffer& buffer, const VCM::CArray<unsigned int>& aIDs)
{
  if (aIDs.GetCount() > 0xFFFF)
    return false;
  buffer.Add(static_cast<uint16_t>(aIDs.GetCount()));
  for (int i = 0; i < aIDs.GetCount(); ++i)
    buffer.Add(static_cast<uint32_t>(aIDs[i]));
  return true;
}

void CRecordCodec::GetIDs(VCM::CBuffer& buffer, VCM::CArray<unsigned int>& aIDs)
{
  uint16_t nCount = 0;
  buffer.Get(nCount);
  aIDs.RemoveAll(false);
  for (uint16_t i = 0; i < nCount; ++i)
  {
    uint32_t nID = 0;
    buffer.Get(nID);
    aIDs.Add(nID);
  }
}

} // namespace VRO
} // namespace KOLVEX
