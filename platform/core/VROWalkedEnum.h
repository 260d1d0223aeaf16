#pragma once
// An enumeration whose callers walk it from the first record to the last
// without keeping a position of their own: the enumeration keeps one.

#include "VROEnumBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

template <class T>
class CWalkedEnum : public CEnumBase<T>
{
public:
  CWalkedEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<T>(pProxy, nHandle) {}

  using CEnumBase<T>::GetFirst;
  using CEnumBase<T>::GetNext;
  // False at the end.
  bool GetFirst(T& record) { return CEnumBase<T>::GetFirst(record, m_nPosition); }
  bool GetNext(T& record) { return CEnumBase<T>::GetNext(record, m_nPosition); }

private:
  unsigned int m_nPosition = 0;
};

} // namespace VRO
} // namespace KOLVEX
