#pragma once
// The stream selector's step that picks a stream by its path, as a click
// on its row would, leaving the folder and changeset as they stand.

#include "ModalDriver.h"
#include "VWCStreamSelector.h"
#include "VWCStreamSelectorPage.h"

#include <wx/listbox.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

inline CModalDriver::TStep PickStream(const wchar_t* pszPath)
{
  return [pszPath](wxDialog& tDialog) {
    VWC::CStreamSelector* pSelector = dynamic_cast<VWC::CStreamSelector*>(&tDialog);
    ASSERT_NE(pSelector, nullptr);
    wxListBox* pStreams = pSelector->GetPage()->GetStreamList();
    const int nAt = pStreams->FindString(pszPath);
    ASSERT_NE(nAt, wxNOT_FOUND) << wxString(pszPath);
    pStreams->SetSelection(nAt);
    wxCommandEvent tEvent(wxEVT_LISTBOX, pStreams->GetId());
    tEvent.SetEventObject(pStreams);
    tEvent.SetInt(nAt);
    pStreams->ProcessWindowEvent(tEvent);
  };
}

} // namespace TEST
} // namespace KOLVEX
