#pragma once
// Turns internal objects into small handle values for the C caller: one
// value per object, from 1 upward, wrapping to 1 after 65535 and skipping
// values still in use. Both directions are sorted maps, so handing out the
// same object again is a lookup. The table owns none of the objects. It also
// keeps the addresses the stream queries are handed out as, with their
// kinds, so that only a live query of the right kind is taken back.

#include "SDKHandleKind.h"
#include "VCMMap.h"
#include "VCMMutex.h"

#include <cstdint>

namespace KOLVEX {
namespace SDK {

class CHandleTable
{
public:
  enum
  {
    LAST_WRAPPING_VALUE = 65535
  };

  CHandleTable();
  CHandleTable(const CHandleTable&) = delete;
  CHandleTable& operator=(const CHandleTable&) = delete;

  // The object's value, registering it under the kind when it has none. A
  // null object is registered too: the null-object value, which looks up
  // null under every kind.
  void* CreateOrLookup(void* pObject, THandleKind tKind);
  // Null for a value not in the table or registered under another kind.
  void* Lookup(void* pValue, THandleKind tKind) const;
  // A value not in the table changes nothing.
  void Delete(void* pValue);

  void RegisterAddress(void* pObject, THandleKind tKind);
  // The address itself when it is registered under the kind, else null.
  void* LookupAddress(void* pObject, THandleKind tKind) const;
  void ForgetAddress(void* pObject);

  int GetCount() const;
  int32_t GetNextValue() const;
  // Lets a test start the search elsewhere than at 1.
  void SetNextValue(int32_t nValue);

private:
  static void* ToValue(int32_t nValue);
  int32_t FindFreeValue() const;
  intptr_t KeyAt(int nIndex) const;

  mutable VCM::CMutex m_oHandleMapMutex;
  VCM::CMap<void*, void*> m_oHandleMap;
  VCM::CMap<void*, void*> m_oObjectMap;
  VCM::CMap<void*, int> m_oKindMap;
  VCM::CMap<void*, int> m_oAddressMap;
  int32_t m_nNextHandleValue;
};

} // namespace SDK
} // namespace KOLVEX
