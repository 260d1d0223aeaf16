/*
 * Creates a swatch and a label for each possible chunk up front; SetLabels then only fills, shows
 * or hides these rows, so a new colouring needs no new windows. The arrays run in parallel:
 * position n in the swatches, the labels, the window's brushes and the interpreter's names means
 * the same chunk.
 */
#include "VWALegendDlg.h"

#include "VWAAnnotateWnd.h"
#include "VWADataInterpreter.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWA {

namespace {

const int GRID_GAP = 10;
const int SWATCH_WIDTH = 20;
const int BORDER = 10;

} // namespace

CLegendDlg::CLegendDlg(CAnnotateWnd* pWindow)
  : VWX::CDialog(pWindow, wxID_ANY, L"Legend", wxDefaultPosition, wxDefaultSize,
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, L"dialogBox"),
    m_pWindow(pWindow)
{
  wxBoxSizer* pBox = new wxBoxSizer(wxVERTICAL);
  wxFlexGridSizer* pGrid = new wxFlexGridSizer(2, GRID_GAP, GRID_GAP);
  // Spare width goes to the swatch column, for which SWATCH_WIDTH is only the minimum.
  pGrid->AddGrowableCol(0, 1);
  for (unsigned int n = 0; n < CAnnotateWnd::GetMaxNoChunks(); ++n)
  {
    wxWindow* pSwatch = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    pSwatch->SetMinSize(wxSize(SWATCH_WIDTH, -1));
    pGrid->Add(pSwatch, 1, wxEXPAND, 0);
    wxStaticText* pLabel = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0);
    pGrid->Add(pLabel, 0, 0, 0);
    m_aSwatches.Add(pSwatch);
    m_aLabels.Add(pLabel);
  }
  pBox->Add(pGrid, 1, wxEXPAND | wxALL, BORDER);
  SetSizer(pBox);
  SetLabels();
}

CLegendDlg::~CLegendDlg()
{
  if (m_pWindow != nullptr)
    m_pWindow->OnLegendDlgDeleted();
}

void CLegendDlg::SetLabels()
{
  CDataInterpreter* pInterpreter = m_pWindow != nullptr ? m_pWindow->GetInterpreter() : nullptr;
  if (pInterpreter == nullptr)
    return;
  const VCM::CArray<wxBrush>& aBrushes = m_pWindow->GetChunkBrushes();
  for (int n = 0; n < m_aLabels.GetCount(); ++n)
  {
    const VCM::CString strName = pInterpreter->GetChunkName(static_cast<unsigned int>(n));
    // A chunk without a brush has no colour to show: its row goes too.
    const bool bShown = !strName.empty() && n < aBrushes.GetCount();
    m_aSwatches[n]->Show(bShown);
    m_aLabels[n]->Show(bShown);
    // A hidden row keeps its old colour and text; both are overwritten when it is next shown.
    if (!bShown)
      continue;
    m_aSwatches[n]->SetBackgroundColour(aBrushes[n].GetColour());
    m_aLabels[n]->SetLabel(strName);
  }
  // Hidden rows take no room in the sizer, so the dialog is fitted only after the loop has settled
  // which rows are shown.
  Fit();
  Refresh();
}

} // namespace VWA
} // namespace KOLVEX
