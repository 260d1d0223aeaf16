/*
 * Builds a two-column grid of five label and value rows from the display texts of the window's
 * data. The constructor does all the work: it asks the data for each text once and hands it to
 * AddValue, which appends a label and then a text control, so that the grid's column count makes
 * the pair a row. The data pointer is not kept, so it has to be valid during construction only.
 */
#include "VWXChangesetDlgGenPg.h"

#include "VWXChangesetDlgData.h"
#include "VWXStaticTextCtrl.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int GAP = 10;

} // namespace

CChangesetDlgGenPg::CChangesetDlgGenPg(CChangesetDlgData* pData, wxWindow* pParent)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
{
  wxFlexGridSizer* pGrid = new wxFlexGridSizer(2, GAP, GAP);
  // Column 1, the values, takes the spare width; the labels keep the width of the longest.
  pGrid->AddGrowableCol(1, 1);
  wxFont tFont = GetFont();
  tFont.MakeBold();
  AddValue(this, pGrid, tFont, L"Change", pData->GetDisplayChange());
  AddValue(this, pGrid, tFont, L"Client", pData->GetDisplayClient());
  AddValue(this, pGrid, tFont, L"Stream", pData->GetDisplayStream());
  AddValue(this, pGrid, tFont, L"Date", pData->GetDisplayDate());
  AddValue(this, pGrid, tFont, L"Status", pData->GetDisplayStatus());
  wxBoxSizer* pInner = new wxBoxSizer(wxVERTICAL);
  pInner->Add(pGrid, 0, wxEXPAND, 0);
  wxBoxSizer* pOuter = new wxBoxSizer(wxVERTICAL);
  pOuter->Add(pInner, 1, wxEXPAND | wxALL, GAP);
  SetSizer(pOuter);
  TransferDataToWindow();
}

void CChangesetDlgGenPg::AddValue(wxWindow* pParent, wxSizer* pSizer, wxFont& tFont, const wchar_t* pszLabel,
                                  const VCM::CString& strValue)
{
  CStaticTextCtrl* pLabel = new CStaticTextCtrl(pParent, wxID_ANY, pszLabel != nullptr ? pszLabel : L"",
                                                wxDefaultPosition, wxDefaultSize, 0, wxStaticTextNameStr);
  pLabel->SetFont(tFont);
  pSizer->Add(pLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
  // A read-only text control still lets the user select and copy the value.
  wxTextCtrl* pValue = new wxTextCtrl(pParent, wxID_ANY, strValue, wxDefaultPosition, wxDefaultSize,
                                      wxTE_RICH | wxTE_READONLY, wxDefaultValidator, wxTextCtrlNameStr);
  pSizer->Add(pValue, 0, wxEXPAND, 0);
}

} // namespace VWX
} // namespace KOLVEX
