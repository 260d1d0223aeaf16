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
  ~CFactoryMap()
  {
    __POSITION* pPosition = m_map.GetStartPosition();
    while (pPosition != nullptr)
    {
      unsigned int nID = 0;
      V* pValue = nullptr;
      m_map.GetNextAssoc(pPosition, nID, pValue);
      delete pValue;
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
