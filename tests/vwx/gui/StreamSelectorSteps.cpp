#include "StreamSelectorSteps.h"

#include "VWCStreamSelector.h"
#include "VWCStreamSelectorPage.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

// The selector's steps: the pick, then OK; what it listed is kept.
CModalDriver::TStep Pick(const TPick& tPick, std::vector<std::string>* pListed)
{
  return [tPick, pListed](wxDialog& tDialog) {
    VWC::CStreamSelector* pSelector = dynamic_cast<VWC::CStreamSelector*>(&tDialog);
    ASSERT_NE(pSelector, nullptr);
    VWC::CStreamSelectorPage* pPage = pSelector->GetPage();
    wxListBox* pStreams = pPage->GetStreamList();
    if (pListed != nullptr)
    {
      pListed->push_back(tDialog.GetTitle().utf8_string());
      for (unsigned int i = 0; i < pStreams->GetCount(); ++i)
        pListed->push_back(pStreams->GetString(i).utf8_string());
    }
    if (tPick.strStream.empty())
      pStreams->SetSelection(wxNOT_FOUND);
    else
    {
      const int nAt = pStreams->FindString(wxString::FromUTF8(tPick.strStream));
      ASSERT_NE(nAt, wxNOT_FOUND) << tPick.strStream;
      pStreams->SetSelection(nAt);
      wxCommandEvent tEvent(wxEVT_LISTBOX, pStreams->GetId());
      tEvent.SetEventObject(pStreams);
      tEvent.SetInt(nAt);
      pStreams->ProcessWindowEvent(tEvent);
    }
    pPage->GetFolderCtrl()->SetValue(wxString::FromUTF8(tPick.strFolder));
    wxChoice* pChangesets = pPage->GetChangesetChoice();
    if (pListed != nullptr)
      for (unsigned int i = 0; i < pChangesets->GetCount(); ++i)
        pListed->push_back(pChangesets->GetString(i).utf8_string());
    if (!tPick.strChangeset.empty())
    {
      const int nAt = pChangesets->FindString(wxString::FromUTF8(tPick.strChangeset));
      ASSERT_NE(nAt, wxNOT_FOUND) << tPick.strChangeset;
      pChangesets->SetSelection(nAt);
    }
  };
}

} // namespace TEST
} // namespace KOLVEX
