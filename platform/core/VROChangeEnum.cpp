#include "VROChangeEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CChangeEnum, VRM::CMsgTarget);

CChangeEnum::CChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

bool CChangeEnum::GetFirst(TChange& change)
{
  m_nNext = 0;
  return GetNext(change);
}

bool CChangeEnum::GetNext(TChange& change)
{
  if (m_nNext >= m_aChanges.GetCount())
    return false;
  change = m_aChanges[m_nNext++];
  return true;
}

bool CChangeEnum::GetChange(uint32_t nID, TChange& change) const
{
  for (int i = 0; i < m_aChanges.GetCount(); ++i)
  {
    if (m_aChanges[i].nID == nID)
    {
      change = m_aChanges[i];
      return true;
    }
  }
  return false;
}

uint32_t CChangeEnum::GetProperty(const TChange& change, int nProperty) const
{
  return nProperty == PROPERTY_ITEM_COUNT ? change.nItemCount : 0;
}

bool CChangeEnum::GetBoolProperty(const TChange& change, int nProperty) const
{
  return nProperty == PROPERTY_MERGE && (change.bIsMergeChange || change.bPendingMerge);
}

} // namespace VRO
} // namespace KOLVEX
