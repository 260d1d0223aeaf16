#include "VWXSliceSize.h"

#include <algorithm>
#include <limits>

namespace KOLVEX {
namespace VWX {

CSliceSize::CSliceSize(size_t nFirst, std::chrono::steady_clock::duration tBudget)
  : m_nFirst(std::max<size_t>(nFirst, 1)), m_tBudget(tBudget), m_nCurrent(m_nFirst)
{
}

// Doubled only below half the budget, so the doubled slice still fits it
// as long as a turn's cost grows no faster than its slice.
size_t CSliceSize::AfterTurn(std::chrono::steady_clock::duration tTurn)
{
  if (tTurn > m_tBudget)
    m_nCurrent = std::max(m_nFirst, m_nCurrent / 2);
  else if (tTurn * 2 < m_tBudget && m_nCurrent <= std::numeric_limits<size_t>::max() / 2)
    m_nCurrent *= 2;
  return m_nCurrent;
}

} // namespace VWX
} // namespace KOLVEX
