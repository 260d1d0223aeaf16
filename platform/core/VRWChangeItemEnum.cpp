/*
 * Takes over a finished list of items and walks it forwards; the position starts at the end, so no
 * item is current until GetFirst.
 */
#include "VRWChangeItemEnum.h"

#include <utility>

namespace KOLVEX {
namespace VRW {

// The size must come from the member, since the parameter has been moved from; m_aItems is
// declared before m_nAt and so is filled first.
CChangeItemEnum::CChangeItemEnum(std::vector<VRO::TChangeItem> aItems)
  : m_aItems(std::move(aItems)), m_nAt(m_aItems.size())
{
}

CChangeItemEnum::~CChangeItemEnum() {}

bool CChangeItemEnum::GetFirst()
{
  m_nAt = 0;
  return m_nAt < m_aItems.size();
}

bool CChangeItemEnum::GetNext()
{
  if (m_nAt < m_aItems.size())
    ++m_nAt;
  return m_nAt < m_aItems.size();
}

const VRO::TChangeItem& CChangeItemEnum::GetItem() const
{
  return m_nAt < m_aItems.size() ? m_aItems[m_nAt] : m_none;
}

} // namespace VRW
} // namespace KOLVEX
