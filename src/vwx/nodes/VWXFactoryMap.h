#pragma once
// The factories a node factory holds below it, kept by identifier in key
// order and owned: a factory replaced under its identifier, and every
// factory left when the map goes, is deleted.

#include "VCMMap.h"

namespace KOLVEX {
namespace VWX {

template <class V>
class CFactoryMap
{
public:
  CFactoryMap() {}
  CFactoryMap(const CFactoryMap&) = delete;
  CFactoryMap& operator=(const CFactoryMap&) = delete;
  ~CFactoryMap() { DeleteAll(); }

  // Deletes every factory in ascending id and empties the map.
  void DeleteAll()
  {
    while (m_map.GetCount() > 0)
    {
      V* pValue = nullptr;
      const unsigned int nID = m_map.GetKeyAt(0);
      m_map.GetAt(nID, pValue);
      m_map.RemoveAt(nID);
      delete pValue;
    }
  }
  // Takes out the first entry, in ascending id, that holds the factory,
  // without deleting it: its caller owns it from then on.
  void Forget(const V* pValue)
  {
    for (int i = 0; i < m_map.GetCount(); ++i)
    {
      V* pHeld = nullptr;
      const unsigned int nID = m_map.GetKeyAt(i);
      if (m_map.GetAt(nID, pHeld) && pHeld == pValue)
      {
        m_map.RemoveAt(nID);
        return;
      }
    }
  }

  void Set(unsigned int nID, V* pValue)
  {
    V* pOld = nullptr;
    if (m_map.GetAt(nID, pOld) && pOld != pValue)
      delete pOld;
    m_map.SetAt(nID, pValue);
  }
  const VCM::CMap<unsigned int, V*>& GetMap() const { return m_map; }

private:
  VCM::CMap<unsigned int, V*> m_map;
};

} // namespace VWX
} // namespace KOLVEX
