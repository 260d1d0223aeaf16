#pragma once
// Blocks of one fixed size for containers that keep their elements in
// chunks which never move (the records of a fetched list). A freed list's
// blocks are kept here for the next list, up to a bound: a list fetched
// again and again (a refresh, a walk of the same search) then fills memory
// it has used before instead of pages the kernel hands out zeroed, which
// cost as much as decoding the records. Shared by every thread.

#include <cstddef>
#include <mutex>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CBlockPool
{
public:
  static constexpr size_t BLOCK_BYTES = 64 * 1024;
  // Blocks kept spare at most (64 MiB): what a list of 100,000 large
  // records needs, not every list a long session fetched. A bound below a
  // list's need costs more than the blocks it leaves out: each block of
  // this size given back to or taken from the allocator makes it merge
  // every small block freed since.
  static constexpr size_t MAX_SPARE_BLOCKS = 1024;

  CBlockPool();
  // Frees the spare blocks; blocks still taken are their holders' to give.
  ~CBlockPool();
  CBlockPool(const CBlockPool&) = delete;
  CBlockPool& operator=(const CBlockPool&) = delete;

  // The process's one pool; never destroyed, so that a container released
  // while the program ends still finds it.
  static CBlockPool& Shared();

  // A block of BLOCK_BYTES, aligned for any fundamental type; its bytes
  // are whatever an earlier user left. Throws std::bad_alloc.
  void* Take();
  // Back to the pool, or to the allocator once the pool holds its bound.
  void Give(void* pBlock) noexcept;

  size_t GetSpareCount() const;

private:
  mutable std::mutex m_tLock;
  std::vector<void*> m_aSpare;
};

} // namespace VCM
} // namespace KOLVEX
