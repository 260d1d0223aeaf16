/*
 * Builds a panel that stacks a zoom tool bar above a picture view and answers the close command by
 * closing itself.
 */
#include "VWXImageEditorWnd.h"

#include "VWXImageEditorCtrl.h"
#include "VWXImageEditorToolbar.h"

#include <wx/settings.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

wxIMPLEMENT_CLASS(CImageEditorWnd, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CImageEditorWnd, wxPanel)
  EVT_MENU(CImageEditorWnd::ID_CLOSE, CImageEditorWnd::OnExit)
wxEND_EVENT_TABLE()
// clang-format on

CImageEditorWnd::CImageEditorWnd(wxWindow* pParent, wxImage* pImage, bool bLargeToolbar)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
    m_pImageCtrl(nullptr), m_pToolbar(nullptr)
{
  m_pImageCtrl = new CImageEditorCtrl(this);
  m_pImageCtrl->Populate(pImage);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUBAR));
  // The view has to exist before the bar, whose constructor calls into it to add the tools.
  m_pToolbar = new CImageEditorToolbar(this, m_pImageCtrl, bLargeToolbar, nullptr);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pToolbar, 0, 0, 0);
  // Proportion 1 gives the view all the height the bar leaves over.
  pSizer->Add(m_pImageCtrl, 1, wxEXPAND, 0);
  SetSizer(pSizer, true);
}

void CImageEditorWnd::OnExit(wxCommandEvent& /*event*/)
{
  // With true, close handlers are told that they cannot veto.
  Close(true);
}

} // namespace VWX
} // namespace KOLVEX
