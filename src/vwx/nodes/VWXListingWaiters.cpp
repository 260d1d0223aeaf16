/*
 * Keeps the callbacks of those waiting for a listing and runs them once it is in, dropping waiters
 * that no longer qualify along the way.
 */
#include "VWXListingWaiters.h"

#include "VWXWindowTaskWorker.h"

#include <algorithm>
#include <utility>

namespace KOLVEX {
namespace VWX {

bool CListingWaiters::TWaiter::IsWaiting() const
{
  // The weak reference is null both for a destroyed window and for none given; bHadWindow tells
  // them apart.
  return !(bHadWindow && IsGoneOrGoing(pWindow.get())) && (!fnWanted || fnWanted());
}

void CListingWaiters::Add(wxWindow* pWindow, std::function<void()> fnListed, std::function<bool()> fnWanted)
{
  m_aWaiters.push_back({pWindow, pWindow != nullptr, std::move(fnListed), std::move(fnWanted)});
}

bool CListingWaiters::AnyWaiting()
{
  m_aWaiters.erase(std::remove_if(m_aWaiters.begin(), m_aWaiters.end(),
                                  [](const TWaiter& waiter) { return !waiter.IsWaiting(); }),
                   m_aWaiters.end());
  return !m_aWaiters.empty();
}

void CListingWaiters::Tell()
{
  const std::vector<TWaiter> aWaiters = std::move(m_aWaiters);
  m_aWaiters.clear();
  // Tested again right before each call, since an earlier callback may have closed this waiter's
  // window or ended its wish.
  for (const TWaiter& waiter : aWaiters)
    if (waiter.fnListed && waiter.IsWaiting())
      waiter.fnListed();
}

} // namespace VWX
} // namespace KOLVEX
