/*
 * Reads the state of a running consistency wizard and builds steps that a CModalDriver script runs
 * against it. The readers return plain UTF-8 strings, so a test can copy what it saw inside a step
 * and compare it once the dialog has ended. The step builders return lambdas that hold the wizard
 * by reference, so the wizard must exist when the script is built and still be there when the step
 * runs.
 */
#include "ConsistencyWizardDriver.h"

#include "VWXConsistencyFwellWizPg.h"
#include "VWXConsistencyWizPgBase.h"
#include "VWXListView.h"
#include "VWXNode.h"
#include "WaitFor.h"

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

VCM::CArray<VCM::CFilePath> WizardPaths(std::initializer_list<const wchar_t*> aTexts)
{
  VCM::CArray<VCM::CFilePath> aPaths;
  for (const wchar_t* pszText : aTexts)
    aPaths.Add(VCM::CFilePath(pszText));
  return aPaths;
}

std::string Shown(VWX::CConsistencyWizard& tWizard)
{
  VWX::CWizardPage* pPage = tWizard.GetCurrentPage();
  return pPage == nullptr ? "" : pPage->GetPageTitle().ToUTF8String();
}

CModalDriver::TStep WaitUntilEnabled(VWX::CConsistencyWizard& tWizard)
{
  return [&tWizard](wxDialog&) { EXPECT_TRUE(WaitFor([&] { return tWizard.IsEnabled(); })); };
}

TTexts PageRows(VWX::CConsistencyWizPageBase& page)
{
  VWX::CListView* pList = page.GetList();
  // Rows reach the list with a delay, so the page's refresh and the list's own work must both be
  // over before items are counted. A timeout fails the test but still returns the rows present.
  EXPECT_TRUE(WaitFor([&] { return !page.IsRefreshPending() && !pList->HasPendingWork(); }));
  TTexts aRows;
  for (long i = 0; i < pList->GetItemCount(); ++i)
  {
    VWX::CNodePtr node = pList->GetItemNode(i);
    std::string strRow = node->IsChecked() ? "[x] " : "[ ] ";
    for (int c = 0; c < pList->GetColumnCount(); ++c)
      strRow += (c == 0 ? "" : " | ") + node->GetListColTxt(c).ToUTF8String();
    aRows.push_back(strRow);
  }
  return aRows;
}

TTexts PageHeaders(VWX::CConsistencyWizPageBase& page)
{
  VWX::CListView* pList = page.GetList();
  TTexts aHeaders;
  if (pList->HasFlag(wxLC_NO_HEADER))
    return aHeaders;
  for (int c = 0; c < pList->GetColumnCount(); ++c)
  {
    wxListItem tColumn;
    tColumn.SetMask(wxLIST_MASK_TEXT);
    pList->GetColumn(c, tColumn);
    aHeaders.push_back(tColumn.GetText().utf8_string());
  }
  return aHeaders;
}

std::string FarewellText(VWX::CConsistencyWizard& tWizard)
{
  return tWizard.GetFarewellPage()->GetTextCtrl()->GetValue().utf8_string();
}

CModalDriver::TStep CheckAll(VWX::CConsistencyWizard& tWizard, bool bCheck)
{
  return [&tWizard, bCheck](wxDialog&) {
    const int nId = bCheck ? VWX::CConsistencyWizPageBase::ID_CHECK_ALL : VWX::CConsistencyWizPageBase::ID_UNCHECK_ALL;
    VWX::CWizardPage* pPage = tWizard.GetCurrentPage();
    ASSERT_NE(pPage, nullptr);
    wxWindow* pButton = pPage->FindWindow(nId);
    // An ASSERT returns from this lambda only, so the script goes on with its next step after a
    // failure here.
    ASSERT_NE(pButton, nullptr) << "no button " << nId << " on " << pPage->GetPageTitle().ToUTF8String();
    ASSERT_TRUE(pButton->IsShownOnScreen());
    wxCommandEvent tEvent(wxEVT_BUTTON, nId);
    tEvent.SetEventObject(pButton);
    // The event is handled before this call returns, so the next step already sees the handler's
    // effect.
    pButton->ProcessWindowEvent(tEvent);
  };
}

} // namespace TEST
} // namespace KOLVEX
