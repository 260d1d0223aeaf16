#pragma once
// The pieces that several enumeration records share on the wire.

#include "VCMArray.h"
#include "VCMBuffer.h"

namespace KOLVEX {
namespace VRO {

class CRecordCodec
{
public:
  // A u16 count, then one u32 per id; more than 65,535 ids cannot be sent.
  static bool AddIDs(VCM::CBuffer& buffer, const VCM::CArray<unsigned int>& aIDs);
  // Reads id by id, so a count the peer made up never sizes anything.
  static void GetIDs(VCM::CBuffer& buffer, VCM::CArray<unsigned int>& aIDs);
};

} // namespace VRO
} // namespace KOLVEX
