/*
 * Lays out the toolbar strip above the container panel and passes menu, button, update and close
 * events on to the perspective's own handlers. RefreshWnd works in a fixed order: the splitter
 * first, then the two panels that are its children, the split, and the sizer. Later calls find the
 * panels again through the split and the filter toolbar.
 */
#include "VWXFilterPerspective.h"

#include "VWXSplitPspSplitter.h"
#include "VWXSplitPspTB.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int FIRST_COMMAND = 20000;
const int LAST_COMMAND = 20393;

} // namespace

// Menu and update events are taken for ids 20000 to 20393, but a button with any id reaches OnCmd.
wxBEGIN_EVENT_TABLE(CFilterPerspective, wxPanel)
  EVT_MENU_RANGE(FIRST_COMMAND, LAST_COMMAND, CFilterPerspective::OnCmd)
  EVT_BUTTON(wxID_ANY, CFilterPerspective::OnCmd)
  EVT_UPDATE_UI_RANGE(FIRST_COMMAND, LAST_COMMAND, CFilterPerspective::OnUpdateUI)
  EVT_CLOSE(CFilterPerspective::OnClose)
wxEND_EVENT_TABLE()

CFilterPerspective::CFilterPerspective(wxWindow* pParent, TPspType nType, const VCM::CString& strName,
                                       EImageId nImage, unsigned int nOptionFlags)
  : wxPanel(), CSplitPerspective(nType, strName, nImage, nOptionFlags)
{
  // The window is made in the body, after both base classes are constructed.
  Create(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
}

void CFilterPerspective::RefreshWnd()
{
  wxSizer* pTop = GetSizer();
  if (pTop != nullptr)
    pTop->Clear(false);
  else
    pTop = new wxBoxSizer(wxVERTICAL);
  if (GetSplitter() == nullptr)
    CreateSplitter(this);
  wxWindow* pLeft = GetLeftPanel();
  bool bMadeToolbar = false;
  wxWindow* pRight = GetRightPanel(bMadeToolbar);
  if (GetContainerPanel() == nullptr)
    SetContainerPanel(new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE));
  CSplitPspSplitter* pSplitter = GetSplitter();
  if (!pSplitter->IsSplit())
    pSplitter->SplitVertically(pLeft, pRight, 0);
  // Proportion 0 keeps the strip at its own height, and 1 gives the rest to the container.
  pTop->Add(pSplitter, 0, wxEXPAND);
  pTop->Add(GetContainerPanel(), 1, wxEXPAND);
  SetSizer(pTop, true);
  Layout();
  // The toolbar is refreshed here only when this call made it, and after the layout.
  if (bMadeToolbar)
    RefreshToolbar();
}

// Once split, the splitter holds the left panel of the first layout.
wxWindow* CFilterPerspective::GetLeftPanel()
{
  CSplitPspSplitter* pSplitter = GetSplitter();
  if (pSplitter->IsSplit())
    return pSplitter->GetWindow1();
  wxPanel* pPanel = new wxPanel(pSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  CreateReposTB(pPanel, pSizer);
  pPanel->SetSizer(pSizer);
  return pPanel;
}

wxWindow* CFilterPerspective::GetRightPanel(bool& bMadeToolbar)
{
  // The toolbar's parent is the panel made below on the first call, so no separate pointer is
  // kept.
  if (CSplitPspTB* pToolBar = GetFilterTB())
    return pToolBar->GetParent();
  wxPanel* pPanel = new wxPanel(GetSplitter(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  CreateFilterTB(pPanel, pSizer);
  pPanel->SetSizer(pSizer);
  bMadeToolbar = true;
  return pPanel;
}

void CFilterPerspective::OnCmd(wxCommandEvent& event)
{
  HandleCmd(event.GetId());
}

void CFilterPerspective::OnUpdateUI(wxUpdateUIEvent& event)
{
  HandleUpdateUI(event);
}

void CFilterPerspective::OnClose(wxCloseEvent& event)
{
  HandleClose(event);
}

} // namespace VWX
} // namespace KOLVEX
