/*
 * Queues blocks under one mutex and lets a single thread digest and write them in order, outside
 * the lock so that callers can queue more meanwhile. One condition variable wakes callers held
 * back by a full queue, waiters and the thread itself. Failed descriptors gather in a set until
 * Wait asks for them.
 */
#include "VRWWriteBehind.h"

#include "VCMSHA1Digest.h"

#include <cerrno>
#include <utility>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

bool CWriteBehind::WriteAll(int nFd, const uint8_t* pData, size_t nSize)
{
  while (nSize > 0)
  {
    const ssize_t nWritten = write(nFd, pData, nSize);
    if (nWritten < 0 && errno == EINTR)
      continue;
    if (nWritten <= 0)
      return false;
    pData += nWritten;
    nSize -= static_cast<size_t>(nWritten);
  }
  return true;
}

// The thread member is declared last, so Work finds the others initialised.
CWriteBehind::CWriteBehind(size_t nMaxQueued) : m_nMaxQueued(nMaxQueued), m_thread([this]() { Work(); }) {}

CWriteBehind::~CWriteBehind()
{
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bStop = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

void CWriteBehind::Write(int nFd, const uint8_t* pData, size_t nSize)
{
  auto pCopy = std::make_shared<std::vector<uint8_t>>(pData, pData + nSize);
  Write(nFd, pCopy->data(), nSize, pCopy);
}

void CWriteBehind::Write(int nFd, const uint8_t* pData, size_t nSize, TKeep pKeep, VCM::CSHA1Digest* pDigest)
{
  Queue(TBlock{nFd, pData, nSize, std::move(pKeep), pDigest});
}

void CWriteBehind::Queue(TBlock block)
{
  std::unique_lock<std::mutex> lock(m_lock);
  // The total is tested before the block is added, so a block may pass the limit: at a limit of 8,
  // 7 waiting and a block of 5 give 12.
  m_changed.wait(lock, [&]() { return m_nQueued < m_nMaxQueued; });
  m_nQueued += block.nSize;
  m_aQueue.push_back(std::move(block));
  lock.unlock();
  m_changed.notify_all();
}

bool CWriteBehind::Wait(int nFd)
{
  std::unique_lock<std::mutex> lock(m_lock);
  // Waits for the blocks of every descriptor; m_bBusy covers the one off the queue but still being
  // written.
  m_changed.wait(lock, [&]() { return m_aQueue.empty() && !m_bBusy; });
  // Erasing reports a failure once, so a later file under the same number starts without it.
  return m_setFailed.erase(nFd) == 0;
}

void CWriteBehind::Work()
{
  std::unique_lock<std::mutex> lock(m_lock);
  for (;;)
  {
    m_changed.wait(lock, [&]() { return m_bStop || !m_aQueue.empty(); });
    // What is queued is written before the thread stops.
    if (m_aQueue.empty())
      return;
    TBlock block = std::move(m_aQueue.front());
    m_aQueue.pop_front();
    m_bBusy = true;
    lock.unlock();
    if (block.pDigest != nullptr)
      block.pDigest->Update(block.pData, block.nSize);
    const bool bWritten = block.nFd < 0 || WriteAll(block.nFd, block.pData, block.nSize);
    // The bytes go before the wait ends: the last owner may be waiting.
    block.pKeep.reset();
    lock.lock();
    m_bBusy = false;
    if (!bWritten)
      m_setFailed.insert(block.nFd);
    m_nQueued -= block.nSize;
    m_changed.notify_all();
  }
}

} // namespace VRW
} // namespace KOLVEX
