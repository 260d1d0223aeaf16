#include "VWXSplitPspTB.h"

#include "VWXFilterCtrl.h"

namespace KOLVEX {
namespace VWX {

CSplitPspTB::CSplitPspTB(wxWindow* pParent, CPerspectivePtr perspective)
  : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL), m_tPerspective(perspective),
    m_pFilterBar(nullptr)
{
  SetToolBitmapSize(wxSize(16, 16));
}

void CSplitPspTB::SetNode(CNodePtr node)
{
  if (m_pFilterBar == nullptr)
  {
    m_pFilterBar = new CFilterCtrl(this, m_tPerspective);
    AddStretchableSpace();
    AddControl(m_pFilterBar, wxEmptyString);
    Realize();
  }
  m_pFilterBar->SetCurrentNode(node);
}

void CSplitPspTB::Reset()
{
  m_pFilterBar = nullptr;
  ClearTools();
}

} // namespace VWX
} // namespace KOLVEX
