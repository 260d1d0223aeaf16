#pragma once
// Single owner of a polymorphic object, deleted through its virtual
// destructor. Never copied: objects enter only as plain pointers.

namespace KOLVEX {

template <class T>
class CPtr
{
public:
  CPtr() : m_pObject(nullptr) {}
  CPtr(T* pObject) : m_pObject(pObject) {}
  CPtr(const CPtr&) = delete;
  CPtr& operator=(const CPtr&) = delete;
  ~CPtr() { delete m_pObject; }

  bool IsOk() const { return m_pObject != nullptr; }

  // Handing back the pointer already owned keeps it: deleting first would
  // leave the holder pointing at a destroyed object.
  CPtr& operator=(T* pObject)
  {
    if (pObject != m_pObject)
    {
      delete m_pObject;
      m_pObject = pObject;
    }
    return *this;
  }

  operator T*() const { return m_pObject; }
  T* operator->() const { return m_pObject; }

private:
  T* m_pObject;
};

} // namespace KOLVEX
