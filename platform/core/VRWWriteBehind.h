#pragma once
// Writes blocks to files on a thread of its own, in the order they came,
// so that copying a large download to the disk overlaps receiving its next
// pieces; a block may also feed a digest on that thread before it is
// written, so that checking a download overlaps receiving it too. The
// caller keeps its descriptors and digests and must Wait before it closes
// one or reads a digest; a failed write is reported by the next Wait.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace VCM {
class CSHA1Digest;
}

namespace VRW {

class CWriteBehind
{
public:
  // Whatever keeps the bytes of a block alive until it is written: the
  // received message they lie in, or a copy.
  typedef std::shared_ptr<const void> TKeep;

  // Write blocks while more than that many bytes wait.
  explicit CWriteBehind(size_t nMaxQueued = 8u << 20);
  ~CWriteBehind();
  CWriteBehind(const CWriteBehind&) = delete;
  CWriteBehind& operator=(const CWriteBehind&) = delete;

  // Copies the bytes and queues them for the descriptor.
  void Write(int nFd, const uint8_t* pData, size_t nSize);
  // Queues bytes that stay valid while pKeep lives, without copying them;
  // the digest, when given, takes them first. A negative descriptor only
  // feeds the digest.
  void Write(int nFd, const uint8_t* pData, size_t nSize, TKeep pKeep, VCM::CSHA1Digest* pDigest = nullptr);
  // Returns once every queued block is written; false when a write to
  // that descriptor failed since its last Wait.
  bool Wait(int nFd);

  // Writes all the bytes now, through short writes and interruptions.
  static bool WriteAll(int nFd, const uint8_t* pData, size_t nSize);

private:
  struct TBlock
  {
    int nFd;
    const uint8_t* pData;
    size_t nSize;
    TKeep pKeep;
    VCM::CSHA1Digest* pDigest;
  };

  void Queue(TBlock block);
  void Work();

  size_t m_nMaxQueued;
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::deque<TBlock> m_aQueue;
  size_t m_nQueued = 0;
  bool m_bBusy = false;
  std::set<int> m_setFailed;
  bool m_bStop = false;
  std::thread m_thread;
};

} // namespace VRW
} // namespace KOLVEX
