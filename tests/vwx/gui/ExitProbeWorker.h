#pragma once
// A worker that only looks: registered after the workers a test started,
// it is told at the client's end after them and before the servers'
// connections close, and runs the test's look at what they left then. The
// application deletes it with its other workers.

#include "VWXCommandWorker.h"

#include <functional>
#include <utility>

namespace KOLVEX {
namespace TEST {

class CExitProbeWorker : public VWX::ICommandWorker
{
public:
  explicit CExitProbeWorker(std::function<void()> fnLook) : m_fnLook(std::move(fnLook)) {}
  void FinishBeforeConnectionsClose() override
  {
    if (m_fnLook)
      m_fnLook();
    m_fnLook = nullptr;
  }

private:
  std::function<void()> m_fnLook;
};

} // namespace TEST
} // namespace KOLVEX
