#include "VWAFrameKolvexAnnotate.h"

#include "VWAAnnotateWnd.h"
#include "VWAToolbar.h"

#include <wx/settings.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWA {

// clang-format off
wxBEGIN_EVENT_TABLE(CFrameKolvexAnnotate, wxPanel)
  EVT_CHOICE(wxID_ANY, CFrameKolvexAnnotate::OnViewChanged)
  EVT_CLOSE(CFrameKolvexAnnotate::OnEvtClose)
wxEND_EVENT_TABLE()
// clang-format on

CFrameKolvexAnnotate::CFrameKolvexAnnotate(wxWindow* pParent, VWX::CPerspectivePtr perspective,
                                           const CFileData* pData, bool bBigToolbar,
                                           VWX::CReposNodeFactory* pFactory)
  // A panel takes of a frame's styles only the one that means something to
  // a child window: its children are clipped from its painting.
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
    VWX::IWndDetail(perspective, VWX::IWndDetail::WND_TYPE_ANNOTATE, false), m_bBigToolbar(bBigToolbar),
    m_pAnnotateWnd(nullptr), m_pToolbar(nullptr)
{
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUBAR));
  m_pAnnotateWnd = new CAnnotateWnd(this, perspective);
  m_pToolbar = new CToolbar(this, m_pAnnotateWnd, bBigToolbar);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pToolbar, 0, wxEXPAND, 0);
  pSizer->Add(m_pAnnotateWnd, 1, wxEXPAND, 0);
  SetSizer(pSizer);
  // The toolbar made the view selector, which the first colouring reads.
  m_pAnnotateWnd->Populate(pData, pFactory);
}

CFrameKolvexAnnotate::~CFrameKolvexAnnotate() {}

void CFrameKolvexAnnotate::OnViewChanged(wxCommandEvent& /*event*/)
{
  m_pAnnotateWnd->UpdateInterpreter();
}

void CFrameKolvexAnnotate::OnEvtClose(wxCloseEvent& event)
{
  if (m_pAnnotateWnd != nullptr)
    m_pAnnotateWnd->OnClose();
  event.Skip();
}

} // namespace VWA
} // namespace KOLVEX
