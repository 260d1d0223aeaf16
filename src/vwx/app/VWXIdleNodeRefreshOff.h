#pragma once
// Keeps the main frame's idle-refresh switch off for a scope: the node
// refreshes asked for meanwhile run at once. The switch is as it was again
// however the scope ends, exceptions included. GUI thread.

#include "VWXFrame.h"

namespace KOLVEX {
namespace VWX {

class CIdleNodeRefreshOff
{
public:
  CIdleNodeRefreshOff() : m_bWasOn(true)
  {
    if (CFrame* pFrame = CFrame::GetMainFrame())
    {
      m_bWasOn = pFrame->GetIdleNodeRefresh();
      pFrame->SetIdleNodeRefresh(false);
    }
  }
  ~CIdleNodeRefreshOff()
  {
    if (CFrame* pFrame = CFrame::GetMainFrame())
      pFrame->SetIdleNodeRefresh(m_bWasOn);
  }
  CIdleNodeRefreshOff(const CIdleNodeRefreshOff&) = delete;
  CIdleNodeRefreshOff& operator=(const CIdleNodeRefreshOff&) = delete;

private:
  bool m_bWasOn;
};

} // namespace VWX
} // namespace KOLVEX
