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
  // Counts one more holder unless none is left: an object whose count is
  // nought is being made or destroyed, and a list that names it beside its
  // holders (a list another thread reads) must not bring it back.
  bool TryAddRef()
  {
    int32_t nRefs = m_nRefs.load(std::memory_order_relaxed);
    while (nRefs > 0)
    {
      if (m_nRefs.compare_exchange_weak(nRefs, nRefs + 1, std::memory_order_acquire, std::memory_order_relaxed))
        return true;
    }
    return false;
  }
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
