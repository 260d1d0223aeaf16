#pragma once
// Counted holder of a server enumeration: every copy is one holder of the
// enumeration's own count, and dropping the last one releases the object on
// the server. The local object's memory stays with the connection.

namespace KOLVEX {
namespace VRO {

template <class T>
class TObjectRef
{
public:
  TObjectRef() : m_pObject(nullptr) {}
  TObjectRef(T* pObject) : m_pObject(pObject) { Acquire(); }
  TObjectRef(const TObjectRef<T>& other) : m_pObject(other.m_pObject) { Acquire(); }
  ~TObjectRef()
  {
    T* pOld = m_pObject;
    m_pObject = nullptr;
    Drop(pOld);
  }

  // The new object is counted before the old one is dropped, so holders of
  // one object assigned to each other never reach 0 on the way.
  TObjectRef& operator=(const TObjectRef<T>& other)
  {
    if (&other != this)
    {
      T* pOld = m_pObject;
      m_pObject = other.m_pObject;
      Acquire();
      Drop(pOld);
    }
    return *this;
  }

  bool IsOk() const { return m_pObject != nullptr; }
  T* GetObject() const { return m_pObject; }
  T* operator->() { return m_pObject; }
  T* operator->() const { return m_pObject; }
  bool operator==(const TObjectRef<T>& other) const { return m_pObject == other.m_pObject; }
  bool operator!=(const TObjectRef<T>& other) const { return m_pObject != other.m_pObject; }

private:
  void Acquire()
  {
    if (m_pObject != nullptr)
      m_pObject->AddEnumBaseRef();
  }
  static void Drop(T* pObject)
  {
    if (pObject != nullptr)
      pObject->ReleaseEnumBaseRef();
  }

  T* m_pObject;
};

} // namespace VRO
} // namespace KOLVEX
