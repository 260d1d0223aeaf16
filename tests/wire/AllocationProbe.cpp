#include "AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace {

bool g_active = false;
std::size_t g_largest = 0;
std::size_t g_total = 0;
std::size_t g_requests = 0;

void* Allocate(std::size_t size) {
  if (g_active) {
    g_largest = size > g_largest ? size : g_largest;
    g_total += size;
    ++g_requests;
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}

}  // namespace

// Replacing the global forms is what lets the probe see every allocation,
// std::vector's and std::string's included.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The standard library's temporary buffers ask for the nothrow form: it must
// come from the same allocator as the delete above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace KOLVEX::WIRE::TEST {

CAllocationProbe::CAllocationProbe() {
  g_largest = 0;
  g_total = 0;
  g_requests = 0;
  g_active = true;
}

CAllocationProbe::~CAllocationProbe() { g_active = false; }

std::size_t CAllocationProbe::LargestRequest() const { return g_largest; }

std::size_t CAllocationProbe::TotalRequested() const { return g_total; }

std::size_t CAllocationProbe::Requests() const { return g_requests; }

}  // namespace KOLVEX::WIRE::TEST
