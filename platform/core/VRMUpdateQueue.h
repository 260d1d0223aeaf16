#pragma once
// The core's queue of workspace file updates, one per process. It is made
// on first use and released at shut-down.

namespace KOLVEX {
namespace VRM {

class CUpdateQueue
{
public:
  static CUpdateQueue* GetInstance();
  // Safe to call when there is no queue, and more than once.
  static void DeleteInstance();
  static bool HasInstance();

  CUpdateQueue(const CUpdateQueue&) = delete;
  CUpdateQueue& operator=(const CUpdateQueue&) = delete;

private:
  CUpdateQueue() {}
  ~CUpdateQueue() {}
};

} // namespace VRM
} // namespace KOLVEX
