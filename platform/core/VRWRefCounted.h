#pragma once
// Base of the core objects shared through TObjectInvokeRef. The count is
// atomic because such objects travel to worker threads.

#include <wx/object.h>

#include <atomic>
#include <cstdint>

namespace KOLVEX {
namespace VRW {

class CRefCounted : public wxObject
{
public:
  CRefCounted() : m_nRefs(0) {}
  CRefCounted(const CRefCounted&) = delete;
  CRefCounted& operator=(const CRefCounted&) = delete;

  void AddRef() { m_nRefs.fetch_add(1, std::memory_order_relaxed); }
  // The last release deletes the object; the caller must not touch it again.
  void ReleaseRef()
  {
    if (m_nRefs.fetch_sub(1, std::memory_order_acq_rel) <= 1)
      delete this;
  }
  int32_t GetRefCount() const { return m_nRefs.load(std::memory_order_relaxed); }

private:
  std::atomic<int32_t> m_nRefs;
};

} // namespace VRW
} // namespace KOLVEX
