#pragma once
// Counted reference to an object that keeps its own count in m_nRefCount and
// is destroyed by the reference that drops the last unit.

namespace KOLVEX {
namespace VRW {

template <class T>
class TObjectRef
{
public:
  TObjectRef() : m_pObject(nullptr) {}
  TObjectRef(T* pObject) : m_pObject(pObject) { Acquire(); }
  TObjectRef(const TObjectRef<T>& other) : m_pObject(other.m_pObject) { Acquire(); }
  ~TObjectRef() { Release(); }

  // The new object is counted before the old one is released: the old one
  // may be what keeps the new one alive.
  TObjectRef& operator=(const TObjectRef<T>& other)
  {
    if (&other != this)
    {
      T* pOld = m_pObject;
      m_pObject = other.m_pObject;
      Acquire();
      ReleaseObject(pOld);
    }
    return *this;
  }

  bool operator==(const TObjectRef<T>& other) const { return m_pObject == other.m_pObject; }
  bool operator!=(const TObjectRef<T>& other) const { return m_pObject != other.m_pObject; }

  T* GetObject() const { return m_pObject; }
  bool IsOk() const { return m_pObject != nullptr; }

private:
  void Acquire()
  {
    if (m_pObject != nullptr)
      ++m_pObject->m_nRefCount;
  }

  void Release()
  {
    T* pOld = m_pObject;
    m_pObject = nullptr;
    ReleaseObject(pOld);
  }

  // The decrement's own result decides, so two threads dropping the last two
  // references cannot both see a live count.
  static void ReleaseObject(T* pObject)
  {
    if (pObject != nullptr && --pObject->m_nRefCount < 1)
      delete pObject;
  }

  T* m_pObject;
};

} // namespace VRW
} // namespace KOLVEX
