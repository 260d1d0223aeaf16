#include "VWXNotebookBase.h"

#include "VWXKitHost.h"
#include "VWXNotebookDarkArt.h"
#include "VWXNotebookLightArt.h"

#include <wx/aui/dockart.h>
#include <wx/bookctrl.h>

namespace KOLVEX {
namespace VWX {

CNotebookBase::CNotebookBase(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize, long nStyle)
  : wxAuiNotebook(pParent, nId, tPosition, tSize, nStyle)
{
  Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CNotebookBase::OnNotebookPageChanged, this);
  ApplyTheme();
}

// The classic theme keeps the toolkit's own tabs.
void CNotebookBase::ApplyTheme()
{
  int nTheme = 0;
  wxColour tBackground, tForeground;
  if (!CKitHost::GetTheme(nTheme, tBackground, tForeground))
    return;
  if (nTheme == 1)
    SetArtProvider(new CNotebookLightArt);
  else if (nTheme == 2)
    SetArtProvider(new CNotebookDarkArt);
  SetBackgroundColour(tBackground);
  if (wxAuiDockArt* pDockArt = m_mgr.GetArtProvider())
    pDockArt->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, tBackground);
}

// Sent through the notebook's own handlers, so that a handler pushed onto
// it sees the change too; it goes up to the parents from there.
void CNotebookBase::OnNotebookPageChanged(wxAuiNotebookEvent& event)
{
  event.Skip();
  if (event.GetEventObject() != this)
    return;
  wxBookCtrlEvent tChanged(wxEVT_NOTEBOOK_PAGE_CHANGED, GetId(), event.GetSelection(), event.GetOldSelection());
  tChanged.SetEventObject(this);
  GetEventHandler()->ProcessEvent(tChanged);
}

} // namespace VWX
} // namespace KOLVEX
