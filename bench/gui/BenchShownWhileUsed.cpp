/*
 * Shows the top-level window that holds the given one on construction and hides it again on
 * destruction.
 */
#include "BenchShownWhileUsed.h"
#include "GuiBenchToolkit.h"

#include <wx/toplevel.h>

namespace KOLVEX {
namespace BENCH {

CShownWhileUsed::CShownWhileUsed(wxWindow* pWindow) : m_pTop(wxGetTopLevelParent(pWindow))
{
  ShowAndSettle(m_pTop);
}

CShownWhileUsed::~CShownWhileUsed()
{
  HideShown(m_pTop);
}

} // namespace BENCH
} // namespace KOLVEX
