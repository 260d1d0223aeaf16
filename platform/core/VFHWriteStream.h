#pragma once
// Base of the core's output streams, owned through CPtr.

namespace KOLVEX {
namespace VFH {

class CWriteStream
{
public:
  virtual ~CWriteStream();
};

} // namespace VFH
} // namespace KOLVEX
