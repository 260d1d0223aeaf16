/*
 * Shows a read-only legend of the file state colours, one swatch and label per state, taken from
 * the client options when the controls are created. Nothing is edited here, so confirming the page
 * stores nothing and only has the main frame reload its colours.
 */
#include "VWXOptionsColourPage.h"

#include "VROOptionsConfig.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMainFrame.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int SWATCH_SIZE = 16;
const int ROW_GAP = 6;
const int COLUMN_GAP = 10;

// Adds exactly two cells, swatch then label, to match the grid's two columns; a third cell would
// shift every later row. Both windows are children of the page, which destroys them.
void AddColourRow(wxWindow* pPage, wxFlexGridSizer* pGrid, const wchar_t* pszLabel, const VCM::CString& strColour)
{
  wxWindow* pSwatch = new wxWindow(pPage, wxID_ANY, wxDefaultPosition, wxSize(SWATCH_SIZE, SWATCH_SIZE),
                                   wxBORDER_SIMPLE);
  pSwatch->SetBackgroundColour(wxColour(strColour));
  pGrid->Add(pSwatch, 0, wxALIGN_CENTER_VERTICAL);
  pGrid->Add(new wxStaticText(pPage, wxID_ANY, pszLabel), 0, wxALIGN_CENTER_VERTICAL);
}

} // namespace

COptionsColourPage::COptionsColourPage(CPropertySheetBase* pSheet) : CPropertySheetPageBase(pSheet) {}

void COptionsColourPage::OnCreateControls(wxSizer* pSizer)
{
  const VRO::COptionsConfig tOptions;
  wxStaticText* pHeading = new wxStaticText(this, wxID_ANY, L"Files are shown in these colours:");
  pHeading->SetFont(m_tBoldFont);
  pSizer->Add(pHeading, 0, wxBOTTOM, COLUMN_GAP);
  // The 2 is the number of columns; rows are added as needed, so another state needs only another
  // AddColourRow call.
  wxFlexGridSizer* pGrid = new wxFlexGridSizer(2, ROW_GAP, COLUMN_GAP);
  AddColourRow(this, pGrid, L"Being changed", tOptions.GetBeingChangedColour(false));
  AddColourRow(this, pGrid, L"Being changed by others", tOptions.GetBeingChangedByOthersColour(false));
  AddColourRow(this, pGrid, L"Locked by others", tOptions.GetLockedByOthersColour(false));
  AddColourRow(this, pGrid, L"In conflict", tOptions.GetConflictColour(false));
  AddColourRow(this, pGrid, L"Out of date", tOptions.GetOutOfDateColour(false));
  pSizer->Add(pGrid);
}

void COptionsColourPage::DoOk()
{
  // Without a main frame there is nothing to refresh, and the page still closes normally.
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->ReloadChangeColours();
}

bool COptionsColourPage::GetHelpLocation(VCM::CString& strLocation)
{
  strLocation = CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 4, 7, VCM::CString());
  return true;
}

} // namespace VWX
} // namespace KOLVEX
