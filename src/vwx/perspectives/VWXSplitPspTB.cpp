#include "VWXSplitPspTB.h"

#include "VWXFilterCtrl.h"

namespace KOLVEX {
namespace VWX {

CSplitPspTB::CSplitPspTB(wxWindow* pParent, CPerspectivePtr perspective)
  : wxToolBar(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL), m_tPerspective(perspective),
    m_pFilterBar(nullptr), m_pTakenFilterTool(nullptr)
{
  SetToolBitmapSize(wxSize(16, 16));
}

// A tool off the toolbar is no child the toolbar deletes: its control goes
// with it here.
CSplitPspTB::~CSplitPspTB()
{
  delete m_pTakenFilterTool;
}

void CSplitPspTB::SetNode(CNodePtr node)
{
  if (m_pFilterBar == nullptr)
  {
    m_pFilterBar = new CFilterCtrl(this, m_tPerspective);
    AppendFilterBar(nullptr);
    Realize();
  }
  m_pFilterBar->SetCurrentNode(node);
}

void CSplitPspTB::Reset()
{
  if (m_pFilterBar != nullptr && m_pTakenFilterTool == nullptr)
    m_pTakenFilterTool = RemoveTool(m_pFilterBar->GetId());
  ClearTools();
}

void CSplitPspTB::EndTools()
{
  wxToolBarToolBase* pTool = m_pTakenFilterTool;
  if (pTool == nullptr)
    return;
  m_pTakenFilterTool = nullptr;
  AppendFilterBar(pTool);
}

// pTool: the filter bar's own tool, taken off by Reset; null for a new one.
void CSplitPspTB::AppendFilterBar(wxToolBarToolBase* pTool)
{
  AddStretchableSpace();
  if (pTool != nullptr)
    AddTool(pTool);
  else
    AddControl(m_pFilterBar, wxEmptyString);
}

} // namespace VWX
} // namespace KOLVEX
