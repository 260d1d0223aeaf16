#pragma once
// Handle of a perspective: a plain pointer that owns nothing, so it needs no
// destructor and arrays of handles free their storage without visiting it.
// Following an empty handle opens a new floating frame and binds this
// handle object to it, so that code handed no perspective still has a
// place to show its window; copies taken before stay empty.

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CPerspective;

class CPerspectivePtr
{
public:
  CPerspectivePtr() : m_pPerspective(nullptr) {}
  explicit CPerspectivePtr(CPerspective* pPerspective) : m_pPerspective(pPerspective) {}

  CPerspective* GetPerspective() const { return m_pPerspective; }
  // Never null: an empty handle first opens a non-modal floating frame.
  CPerspective* operator->() const;
  explicit operator bool() const { return m_pPerspective != nullptr; }

  // The same perspective, or both empty.
  bool operator==(const CPerspectivePtr& other) const { return m_pPerspective == other.m_pPerspective; }
  bool operator!=(const CPerspectivePtr& other) const { return m_pPerspective != other.m_pPerspective; }

  // The parent for a new detail window; for an empty handle the visible
  // frame, without opening a floating frame.
  wxWindow* GetContainingWnd() const;

private:
  // Bound on first use through a const handle too: the handle object, not
  // the perspective, is what changes.
  mutable CPerspective* m_pPerspective;
};

} // namespace VWX
} // namespace KOLVEX
