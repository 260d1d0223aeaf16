/*
 * Hands out blocks of one size, the spare block given back last going out first, with malloc and
 * free behind the list. A mutex guards the spare list.
 */
#include "VCMBlockPool.h"

#include <cstdlib>
#include <new>

namespace KOLVEX {
namespace VCM {

CBlockPool::CBlockPool()
{
  m_aSpare.reserve(MAX_SPARE_BLOCKS);
}

CBlockPool::~CBlockPool()
{
  for (void* pBlock : m_aSpare)
    std::free(pBlock);
}

CBlockPool& CBlockPool::Shared()
{
  // A local static is initialised once even when several threads make the first call together.
  static CBlockPool* s_pPool = new CBlockPool();
  return *s_pPool;
}

void* CBlockPool::Take()
{
  {
    // The lock ends with this inner scope, so malloc runs without holding up other threads.
    std::lock_guard<std::mutex> lock(m_tLock);
    if (!m_aSpare.empty())
    {
      void* pBlock = m_aSpare.back();
      m_aSpare.pop_back();
      return pBlock;
    }
  }
  void* pBlock = std::malloc(BLOCK_BYTES);
  if (pBlock == nullptr)
    throw std::bad_alloc();
  return pBlock;
}

void CBlockPool::Give(void* pBlock) noexcept
{
  if (pBlock == nullptr)
    return;
  {
    std::lock_guard<std::mutex> lock(m_tLock);
    // The list's room was reserved at construction: noting a block never
    // allocates.
    if (m_aSpare.size() < MAX_SPARE_BLOCKS)
    {
      m_aSpare.push_back(pBlock);
      return;
    }
  }
  std::free(pBlock);
}

size_t CBlockPool::GetSpareCount() const
{
  std::lock_guard<std::mutex> lock(m_tLock);
  return m_aSpare.size();
}

} // namespace VCM
} // namespace KOLVEX
