#pragma once
// Shared reference to an object counted through CRefCounted's AddRef and
// ReleaseRef: the usual way the client holds core objects.

#include "VRWObjectRef.h"

namespace KOLVEX {
namespace VRW {

template <class T>
class TObjectInvokeRef
{
public:
  TObjectInvokeRef(const TObjectInvokeRef<T>& other) : m_pObject(other.m_pObject) { Acquire(); }
  TObjectInvokeRef(const TObjectRef<T>& other) : m_pObject(other.GetObject()) { Acquire(); }
  TObjectInvokeRef(T* pObject) : m_pObject(pObject) { Acquire(); }
  TObjectInvokeRef() : m_pObject(nullptr) {}
  ~TObjectInvokeRef()
  {
    if (m_pObject != nullptr)
    {
      T* pOld = m_pObject;
      m_pObject = nullptr;
      pOld->ReleaseRef();
    }
  }

  // Counts the new object before releasing the old: `r = r->m_pParent` must
  // not free the parent along with the child.
  TObjectInvokeRef& operator=(const TObjectInvokeRef<T>& other)
  {
    if (&other != this)
    {
      T* pOld = m_pObject;
      m_pObject = other.m_pObject;
      Acquire();
      if (pOld != nullptr)
        pOld->ReleaseRef();
    }
    return *this;
  }

  bool operator==(const TObjectInvokeRef<T>& other) const { return m_pObject == other.m_pObject; }
  bool operator!=(const TObjectInvokeRef<T>& other) const { return m_pObject != other.m_pObject; }

  T* GetObject() const { return m_pObject; }
  T* operator->() { return m_pObject; }
  T* operator->() const { return m_pObject; }
  bool IsOk() const { return m_pObject != nullptr; }

private:
  void Acquire()
  {
    if (m_pObject != nullptr)
      m_pObject->AddRef();
  }

  T* m_pObject;
};

} // namespace VRW
} // namespace KOLVEX
