#pragma once
// A local workspace. Held through TObjectRef, which counts in m_nRefCount and
// frees the object with plain delete when the last reference goes.

#include <atomic>
#include <cstdint>

namespace KOLVEX {
namespace VRW {

class CWorkspace
{
public:
  CWorkspace() : m_nRefCount(0) {}
  CWorkspace(const CWorkspace&) = delete;
  CWorkspace& operator=(const CWorkspace&) = delete;
  virtual ~CWorkspace();

  std::atomic<int32_t> m_nRefCount;
};

} // namespace VRW
} // namespace KOLVEX
