#pragma once
// Handle of a perspective: a plain pointer that owns nothing, so it needs no
// destructor and arrays of handles free their storage without visiting it.

namespace KOLVEX {
namespace VWX {

class CPerspective;

class CPerspectivePtr
{
public:
  CPerspectivePtr() : m_pPerspective(nullptr) {}
  explicit CPerspectivePtr(CPerspective* pPerspective) : m_pPerspective(pPerspective) {}

  CPerspective* GetPerspective() const { return m_pPerspective; }
  // Callers test for an empty handle first.
  CPerspective* operator->() const { return m_pPerspective; }
  explicit operator bool() const { return m_pPerspective != nullptr; }

  // The same perspective, or both empty.
  bool operator==(const CPerspectivePtr& other) const { return m_pPerspective == other.m_pPerspective; }
  bool operator!=(const CPerspectivePtr& other) const { return m_pPerspective != other.m_pPerspective; }

private:
  CPerspective* m_pPerspective;
};

} // namespace VWX
} // namespace KOLVEX
