#pragma once
// The connection's byte queue of wire frames (see the wire library for its
// operations); compression plugs in through its input filter.

#include "kolvex/wire/WIRERingBuffer.h"

namespace KOLVEX {
namespace VCM {

class CRingBuffer : public WIRE::CRingBuffer
{
public:
  using WIRE::CRingBuffer::CRingBuffer;
};

} // namespace VCM
} // namespace KOLVEX
