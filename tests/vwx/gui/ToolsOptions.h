// Opens the options sheet from Tools > Options of the frame, runs the
// steps on it and presses OK: what the sheet stores is then what the rest
// of the client reads, as after a user's own visit.
#pragma once

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXOptionsPropSheet.h"

#include <wx/radiobut.h>
#include <wx/treebook.h>

#include <gtest/gtest.h>

#include <functional>

namespace KOLVEX {
namespace TEST {

// The sheet with that page shown; false when the sheet was not left
// closed by OK (a refusal kept it open).
inline bool OkToolsOptions(const char* pszPage, const std::function<void(VWX::COptionsPropSheet&)>& pfnSteps)
{
  bool bClosedByOk = false;
  CModalDriver tDriver;
  tDriver.Script({[&](wxDialog& tDialog) {
    auto& tSheet = dynamic_cast<VWX::COptionsPropSheet&>(tDialog);
    wxTreebook* pBook = wxDynamicCast(tSheet.GetBookCtrl(), wxTreebook);
    ASSERT_NE(pBook, nullptr);
    for (size_t n = 0; n < pBook->GetPageCount(); ++n)
      if (pBook->GetPageText(n) == pszPage)
        pBook->SetSelection(n);
    pfnSteps(tSheet);
    CModalDriver::PressId(wxID_OK)(tDialog);
    bClosedByOk = !tDialog.IsModal();
    if (tDialog.IsModal())
      tDialog.EndModal(wxID_CANCEL);
  }});
  wxCommandEvent tMenu(wxEVT_MENU, VWX::FrameDefs::ID_OPTIONS);
  tMenu.SetEventObject(&MainFrame());
  MainFrame().GetEventHandler()->ProcessEvent(tMenu);
  return bClosedByOk && tDriver.AllUsed();
}

// Selects the radio button as a click would: the page hears of it.
inline void ClickOptionsRadio(wxRadioButton* pButton)
{
  ASSERT_NE(pButton, nullptr);
  pButton->SetValue(true);
  wxCommandEvent tEvent(wxEVT_RADIOBUTTON, pButton->GetId());
  tEvent.SetEventObject(pButton);
  tEvent.SetInt(1);
  pButton->GetEventHandler()->ProcessEvent(tEvent);
}

} // namespace TEST
} // namespace KOLVEX
