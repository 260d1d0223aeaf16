/*
 * Drives an open stream selector from a test: reads what it shows, works its controls and builds
 * the step that makes a whole pick. Controls are found by window name and cast, so a wrong dialog
 * or a missing control is recorded as a test failure. A failed fatal assertion returns only from
 * the function it stands in, so a caller goes on with whatever was filled in by then.
 */
#include "StreamSelectorSteps.h"

#include "ToolsOptions.h"
#include "VCMFilePath.h"
#include "VWCStreamSelector.h"
#include "VWCStreamSelectorMainPg.h"
#include "VWXDlgSelectChangeset.h"
#include "VWXStreamSelectionPanel.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

void ClickRadio(wxDialog& tDialog, const char* pszName)
{
  wxRadioButton* pButton = dynamic_cast<wxRadioButton*>(tDialog.FindWindow(pszName));
  ASSERT_NE(pButton, nullptr) << pszName;
  ClickOptionsRadio(pButton);
}

void ReadSelector(wxDialog& tDialog, TSelectorState& tState)
{
  // Read before the first assertion, so the title is kept even when the dialog turns out to be
  // another one.
  tState.strTitle = tDialog.GetTitle().utf8_string();
  VWC::CStreamSelector* pSelector = dynamic_cast<VWC::CStreamSelector*>(&tDialog);
  ASSERT_NE(pSelector, nullptr);
  VWX::CStreamSelectionPanel* pPanel = pSelector->GetPage()->GetPanel();
  ASSERT_NE(pPanel, nullptr);
  tState.strStream = pPanel->GetSelectedStreamPath().utf8_string();
  unsigned int nStreamID = 0, nItemID = 0, nFolderID = 0;
  VCM::CFilePath folder;
  ASSERT_TRUE(pPanel->GetSelectedStream(nStreamID, nItemID, nFolderID, folder));
  tState.strFolder = folder.GeneratePath(L'/', false).utf8_string();
  wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(tDialog.FindWindow("edtChangeset"));
  ASSERT_NE(pText, nullptr);
  // Text left in a disabled box is not reported, since it would look like a changeset in use.
  tState.strChangeset = pText->IsEnabled() ? pText->GetValue().utf8_string() : "(off)";
}

void PressChangesetButton(wxDialog& tDialog)
{
  wxButton* pButton = dynamic_cast<wxButton*>(tDialog.FindWindow("btnChangeset"));
  ASSERT_NE(pButton, nullptr);
  wxCommandEvent tEvent(wxEVT_BUTTON, pButton->GetId());
  tEvent.SetEventObject(pButton);
  // The event is handled within this call, so when its handler shows a modal dialog, the function
  // returns only after that dialog closes.
  pButton->ProcessWindowEvent(tEvent);
}

void PickFirstChangeset(wxDialog& tDialog, std::string& strPicked)
{
  VWX::CDlgSelectChangeset* pList = dynamic_cast<VWX::CDlgSelectChangeset*>(&tDialog);
  ASSERT_NE(pList, nullptr);
  wxListCtrl& list = *pList->m_pChangesetList;
  ASSERT_GT(list.GetItemCount(), 0);
  list.SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  strPicked = list.GetItemText(0).utf8_string();
}

CModalDriver::TStep Pick(const TPick& tPick, std::vector<std::string>* pListed)
{
  // The pick is copied because the step runs after Pick has returned; the vector is held by
  // pointer and must outlive the step.
  return [tPick, pListed](wxDialog& tDialog) {
    VWC::CStreamSelector* pSelector = dynamic_cast<VWC::CStreamSelector*>(&tDialog);
    ASSERT_NE(pSelector, nullptr);
    VWC::CStreamSelectorMainPg* pPage = pSelector->GetPage();
    ASSERT_NE(pPage->GetPanel(), nullptr);
    wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(tDialog.FindWindow("edtChangeset"));
    ASSERT_NE(pText, nullptr);
    // Four entries for each run, taken before anything is picked, so they describe the selector as
    // it opened.
    if (pListed != nullptr)
    {
      pListed->push_back(tDialog.GetTitle().utf8_string());
      pListed->push_back(pPage->GetName().utf8_string());
      pListed->push_back(pPage->UseLatestChangeset() ? "latest" : "given");
      pListed->push_back(pText->IsEnabled() ? "box on" : "box off");
    }
    if (!tPick.strStream.empty())
    {
      ASSERT_TRUE(pPage->GetPanel()->SetSelection(VCM::CFilePath(wxString::FromUTF8(tPick.strStream)),
                                                  VCM::CFilePath(wxString::FromUTF8(tPick.strFolder))))
        << tPick.strStream << " " << tPick.strFolder;
    }
    if (tPick.strChangeset.empty())
      ClickRadio(tDialog, "btnLatestChange");
    else
    {
      ClickRadio(tDialog, "btnSelectedChange");
      // Set after the radio click, so that nothing the click does to the box can replace the ID.
      pText->SetValue(wxString::FromUTF8(tPick.strChangeset));
    }
  };
}

} // namespace TEST
} // namespace KOLVEX
