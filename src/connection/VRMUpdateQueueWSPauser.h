#pragma once
// Holds the core's update queue for one workspace while an operation
// changes its items, and lets it go when the guard ends on any path out,
// an exception's included. Without a queue, or for an empty reference, the
// guard sends nothing.

#include "VRWObjectRef.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VRM {

class CUpdateQueueWSPauser
{
public:
  explicit CUpdateQueueWSPauser(VRW::TObjectRef<VRW::CWorkspace> workspace);
  CUpdateQueueWSPauser(const CUpdateQueueWSPauser&) = delete;
  CUpdateQueueWSPauser& operator=(const CUpdateQueueWSPauser&) = delete;
  ~CUpdateQueueWSPauser();

private:
  // The workspace as the queue names it: its ID in decimal.
  VCM::CString QueueName() const;
  void Send(int nType) const;

  VRW::TObjectRef<VRW::CWorkspace> m_workspace;
};

} // namespace VRM
} // namespace KOLVEX
