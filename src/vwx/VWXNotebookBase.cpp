/*
 * Turns a page change of the AUI notebook into a plain notebook event carrying the same new and
 * old page, and sends it to the parent window's handlers.
 */
#include "VWXNotebookBase.h"

#include <wx/bookctrl.h>

namespace KOLVEX {
namespace VWX {

CNotebookBase::CNotebookBase(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize, long nStyle)
  : wxAuiNotebook(pParent, nId, tPosition, tSize, nStyle)
{
  Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CNotebookBase::OnPageChanged, this);
}

// The windows above know plain notebook events only.
void CNotebookBase::OnPageChanged(wxAuiNotebookEvent& event)
{
  event.Skip();
  // AUI notebook events travel up the window tree, so one from a notebook nested in a page also
  // arrives here and must not be reported as ours.
  if (event.GetEventObject() != this || GetParent() == nullptr)
    return;
  wxBookCtrlEvent tChanged(wxEVT_NOTEBOOK_PAGE_CHANGED, GetId(), event.GetSelection(), event.GetOldSelection());
  tChanged.SetEventObject(this);
  GetParent()->GetEventHandler()->ProcessEvent(tChanged);
}

} // namespace VWX
} // namespace KOLVEX
