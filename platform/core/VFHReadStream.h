#pragma once
// Base of the core's input streams, owned through CPtr.

namespace KOLVEX {
namespace VFH {

class CReadStream
{
public:
  virtual ~CReadStream();
};

} // namespace VFH
} // namespace KOLVEX
