/*
 * Ties a window's registration to its lifetime: the constructor enters it with its perspective or
 * the main frame, and the destructor removes it and any refresh still waiting for it.
 */
#include "VWXWndDetail.h"

#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXPerspective.h"

namespace KOLVEX {
namespace VWX {

IWndDetail::IWndDetail(CPerspectivePtr perspective, int32_t nWndType)
  : m_tPerspective(perspective), m_nWndType(nWndType)
{
  if (m_nWndType == WND_TYPE_PERSPECTIVE)
    return;
  // The derived part is not built yet, so virtual calls made during registration reach only this
  // class's versions.
  if (m_tPerspective)
    m_tPerspective->RegisterWindow(this);
  else if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->RegisterNodeWindow(this);
}

IWndDetail::~IWndDetail()
{
  if (m_nWndType != WND_TYPE_PERSPECTIVE)
  {
    if (m_tPerspective)
      m_tPerspective->UnregisterWindow(this);
    else if (CFrame* pFrame = CFrame::GetMainFrame())
      pFrame->UnregisterNodeWindow(this);
  }
  // This stands outside the type check, so it covers perspectives too.
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->RemoveDeferredRefresh(this);
}

void IWndDetail::Refresh(CNodePtr, bool) {}

} // namespace VWX
} // namespace KOLVEX
