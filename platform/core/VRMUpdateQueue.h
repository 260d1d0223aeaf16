#pragma once
// The core's queue of workspace file updates, one per process. It is made
// on first use and released at shut-down. While a workspace's files change
// its updates are held: QueueUpdate type 5 holds the workspace named by the
// text, type 6 releases it; holds nest.

#include "VCMString.h"

#include <map>
#include <mutex>
#include <vector>

namespace KOLVEX {
namespace VRM {

class CUpdateQueue
{
public:
  enum : int
  {
    UPDATE_HOLD = 5,
    UPDATE_RELEASE = 6
  };
  struct TCall
  {
    int nType;
    VCM::CString strText;
    bool bFlag;
  };

  static CUpdateQueue* GetInstance();
  // Safe to call when there is no queue, and more than once.
  static void DeleteInstance();
  static bool HasInstance();

  CUpdateQueue(const CUpdateQueue&) = delete;
  CUpdateQueue& operator=(const CUpdateQueue&) = delete;

  // True when the queue took the request; a release without a hold, or a
  // type it does not know, is refused.
  bool QueueUpdate(int nType, const VCM::CString& strText, bool bFlag);
  bool IsHeld(const VCM::CString& strText) const;

  // Test seam: from StartRecording on, every QueueUpdate is kept in order
  // until TakeRecorded hands the calls out.
  void StartRecording();
  std::vector<TCall> TakeRecorded();

private:
  CUpdateQueue() {}
  ~CUpdateQueue() {}

  mutable std::mutex m_mutex;
  std::map<VCM::CString, int> m_mapHolds;
  bool m_bRecording = false;
  std::vector<TCall> m_aRecorded;
};

} // namespace VRM
} // namespace KOLVEX
