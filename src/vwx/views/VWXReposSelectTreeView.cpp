#include "VWXReposSelectTreeView.h"

#include "VWXApplication.h"
#include "VWXNavRootNode.h"
#include "VWXPerspectivePtr.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

CNodePtr NavRoot()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? static_cast<CNodePtr>(pApp->GetServerNodeFactory().GetNavRootNode()) : CNodePtr();
}

} // namespace

CReposSelectTreeView::CReposSelectTreeView(wxWindow* pParent)
  : CTreeView(pParent, CPerspectivePtr(), NavRoot(), wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT)
{
}

bool CReposSelectTreeView::UpdateUI(CNodePtr node, unsigned int nCommand)
{
  switch (nCommand)
  {
  case 20102:
  case 20123:
  case 20142:
  case 20154:
    return false;
  default:
    return CTreeView::UpdateUI(node, nCommand);
  }
}

} // namespace VWX
} // namespace KOLVEX
