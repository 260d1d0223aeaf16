#pragma once
// The connection's byte queue of wire frames (see the wire library for its
// operations); compression plugs in through its input filter. The incoming
// side's operations that inflate raise the core's EDecodeError, which every
// dispatch already handles, instead of the wire library's.

#include "kolvex/wire/WIRERingBuffer.h"

#include <cstddef>

namespace KOLVEX {
namespace VCM {

class CRingBuffer : public WIRE::CRingBuffer
{
public:
  using WIRE::CRingBuffer::CRingBuffer;

  void FinaliseWrite(std::size_t nSize);
  // A message of any length: one longer than a frame goes in as the pieces
  // of a long message, back to back.
  void WriteAnyMsg(const void* pMessage, std::size_t nSize);
  void EnableDecompression();
};

} // namespace VCM
} // namespace KOLVEX
