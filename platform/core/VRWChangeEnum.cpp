/*
 * Holds a list of changesets filled through Add and walks it with an index that counts as current
 * only while it lies inside the list. A new list has no current record, so GetFirst, GetLast or
 * Find has to succeed before the getters give anything but the empty record. Items are not kept
 * here: GetItems reads them from the workspace when it is called.
 */
#include "VRWChangeEnum.h"

#include "VRWChangeItemEnum.h"
#include "VRWLocalChangeItems.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VRW {

CChangeEnum::CChangeEnum(CWorkspace* pWorkspace, EItems eItems) : m_tWorkspace(pWorkspace), m_eItems(eItems) {}

CChangeEnum::~CChangeEnum() {}

void CChangeEnum::Add(const VRO::TChange& change, const VCM::CProperties& properties)
{
  m_aEntries.push_back(TEntry{change, properties});
}

bool CChangeEnum::GetFirst()
{
  m_nAt = 0;
  return IsCurrent();
}

bool CChangeEnum::GetNext()
{
  if (!IsCurrent())
    return false;
  ++m_nAt;
  return IsCurrent();
}

bool CChangeEnum::GetLast()
{
  // An empty list gives -1, which is out of range, so the answer is false without a separate
  // check.
  m_nAt = GetCount() - 1;
  return IsCurrent();
}

bool CChangeEnum::GetPrevious()
{
  if (!IsCurrent())
    return false;
  --m_nAt;
  return IsCurrent();
}

bool CChangeEnum::Find(uint32_t nID)
{
  // The kept position is the loop counter itself: a hit leaves it on the record, a miss leaves it
  // at GetCount(), from where neither GetNext nor GetPrevious moves.
  for (m_nAt = 0; IsCurrent(); ++m_nAt)
    if (m_aEntries[m_nAt].change.nID == nID)
      return true;
  return false;
}

const VRO::TChange& CChangeEnum::GetChange() const
{
  return IsCurrent() ? m_aEntries[m_nAt].change : m_none.change;
}

const VCM::CProperties& CChangeEnum::GetProperties() const
{
  return IsCurrent() ? m_aEntries[m_nAt].properties : m_none.properties;
}

TObjectInvokeRef<CChangeItemEnum> CChangeEnum::GetItems(VDB::CTransaction* /*pTransaction*/)
{
  if (!IsCurrent() || !m_tWorkspace.IsOk())
    return TObjectInvokeRef<CChangeItemEnum>();
  CLocalChangeItems items(*m_tWorkspace.GetObject());
  const VRO::TChange& change = m_aEntries[m_nAt].change;
  return TObjectInvokeRef<CChangeItemEnum>(
    new CChangeItemEnum(m_eItems == ITEMS_PENDING ? items.OfPending(change) : items.OfLocal(change)));
}

} // namespace VRW
} // namespace KOLVEX
