/*
 * Resolves a handle to a perspective or a parent window. Both members test the same pointer, so a
 * handle bound by operator-> afterwards takes its parent window from the new frame.
 */
#include "VWXPerspectivePtr.h"

#include "VWXApplication.h"
#include "VWXFloatingFrame.h"

namespace KOLVEX {
namespace VWX {

CPerspective* CPerspectivePtr::operator->() const
{
  if (m_pPerspective == nullptr)
    m_pPerspective = new CFloatingFrame(false);
  return m_pPerspective;
}

wxWindow* CPerspectivePtr::GetContainingWnd() const
{
  if (m_pPerspective != nullptr)
    return m_pPerspective->GetContainingWnd();
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetVisibleFrame() : nullptr;
}

} // namespace VWX
} // namespace KOLVEX
