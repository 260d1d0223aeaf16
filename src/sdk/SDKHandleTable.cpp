#include "SDKHandleTable.h"

#include "VCMAutoMutex.h"

namespace KOLVEX {
namespace SDK {

CHandleTable::CHandleTable() : m_nNextHandleValue(1) {}

void* CHandleTable::ToValue(int32_t nValue)
{
  return reinterpret_cast<void*>(static_cast<intptr_t>(nValue));
}

intptr_t CHandleTable::KeyAt(int nIndex) const
{
  return reinterpret_cast<intptr_t>(m_oHandleMap.GetKeyAt(nIndex));
}

// The first value from the counter on that is not in use, 0 never. Once the
// counter has wrapped, the values in use from 1 on form a long run; the run
// is measured by a binary search (in a run of consecutive values the value
// less its index is constant), so a free value costs two searches rather
// than a lookup for every value in use.
int32_t CHandleTable::FindFreeValue() const
{
  const int32_t nStart = m_nNextHandleValue > 0 ? m_nNextHandleValue : 1;
  const int nFirst = m_oHandleMap.Search(ToValue(nStart), true);
  const int nCount = m_oHandleMap.GetCount();
  if (nFirst >= nCount || KeyAt(nFirst) != nStart)
    return nStart;
  int nLow = nFirst;
  int nHigh = nCount - 1;
  while (nLow < nHigh)
  {
    const int nMiddle = nLow + (nHigh - nLow + 1) / 2;
    if (KeyAt(nMiddle) - nMiddle == nStart - nFirst)
      nLow = nMiddle;
    else
      nHigh = nMiddle - 1;
  }
  return nStart + (nLow - nFirst) + 1;
}

void* CHandleTable::CreateOrLookup(void* pObject, THandleKind tKind)
{
  VCM::CAutoMutex lock(m_oHandleMapMutex);
  void* pValue = nullptr;
  if (m_oObjectMap.GetAt(pObject, pValue))
    return pValue;
  const int32_t nValue = FindFreeValue();
  pValue = ToValue(nValue);
  m_oHandleMap.SetAt(pValue, pObject);
  m_oObjectMap.SetAt(pObject, pValue);
  m_oKindMap.SetAt(pValue, tKind);
  m_nNextHandleValue = nValue + 1 > LAST_WRAPPING_VALUE ? 1 : nValue + 1;
  return pValue;
}

void* CHandleTable::Lookup(void* pValue, THandleKind tKind) const
{
  VCM::CAutoMutex lock(m_oHandleMapMutex);
  int nKind = 0;
  void* pObject = nullptr;
  if (!m_oKindMap.GetAt(pValue, nKind) || nKind != tKind || !m_oHandleMap.GetAt(pValue, pObject))
    return nullptr;
  return pObject;
}

void CHandleTable::Delete(void* pValue)
{
  VCM::CAutoMutex lock(m_oHandleMapMutex);
  void* pObject = nullptr;
  if (!m_oHandleMap.GetAt(pValue, pObject))
    return;
  m_oHandleMap.RemoveAt(pValue);
  m_oObjectMap.RemoveAt(pObject);
  m_oKindMap.RemoveAt(pValue);
}

void CHandleTable::RegisterAddress(void* pObject, THandleKind tKind)
{
  if (pObject == nullptr)
    return;
  VCM::CAutoMutex lock(m_oHandleMapMutex);
  m_oAddressMap.SetAt(pObject, tKind);
}

void* CHandleTable::LookupAddress(void* pObject, THandleKind tKind) const
{
  VCM::CAutoMutex lock(m_oHandleMapMutex);
  int nKind = 0;
  return m_oAddressMap.GetAt(pObject, nKind) && nKind == tKind ? pObject : nullptr;
}

void CHandleTable::ForgetAddress(void* pObject)
{
  VCM::CAutoMutex lock(m_oHandleMapMutex);
  m_oAddressMap.RemoveAt(pObject);
}

int CHandleTable::GetCount() const
{
  VCM::CAutoMutex lock(m_oHandleMapMutex);
  return m_oHandleMap.GetCount();
}

int32_t CHandleTable::GetNextValue() const
{
  VCM::CAutoMutex lock(m_oHandleMapMutex);
  return m_nNextHandleValue;
}

void CHandleTable::SetNextValue(int32_t nValue)
{
  VCM::CAutoMutex lock(m_oHandleMapMutex);
  m_nNextHandleValue = nValue;
}

} // namespace SDK
} // namespace KOLVEX
