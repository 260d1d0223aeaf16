/*
 * Draws a one-line title on a coloured panel, keeping the panel and its inner label the same in
 * text and colour.
 */
#include "VWXDiffHeaderCtrl.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int LABEL_EXTRA_HEIGHT = 2;
const int LABEL_BORDER = 5;

} // namespace

CDiffHeaderCtrl::CDiffHeaderCtrl(wxWindow* pParent, const VCM::CString& strTitle)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_SIMPLE),
    m_pLabel(new wxStaticText(this, wxID_ANY, strTitle, wxDefaultPosition, wxDefaultSize, 0))
{
  wxPanel::SetLabel(strTitle);
  m_pLabel->SetBackgroundColour(*wxWHITE);
  // The minimum height is the label's own plus 2, so a label 15 high gets 17, and 27 with the
  // border of 5 above and below.
  m_pLabel->SetMinSize(wxSize(-1, m_pLabel->GetSize().GetHeight() + LABEL_EXTRA_HEIGHT));
  SetBackgroundColour(*wxWHITE);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pLabel, 1, wxALL | wxEXPAND, LABEL_BORDER);
  SetSizer(pSizer);
}

void CDiffHeaderCtrl::SetLabel(const wxString& strText)
{
  wxPanel::SetLabel(strText);
  m_pLabel->SetLabel(strText);
}

void CDiffHeaderCtrl::SetColour(const VRO::CColour& colour)
{
  // The panel shows through in the border around the label, so both need the colour.
  const wxColour tColour(colour.Red(), colour.Green(), colour.Blue(), wxALPHA_OPAQUE);
  m_pLabel->SetBackgroundColour(tColour);
  SetBackgroundColour(tColour);
  Refresh(true);
}

} // namespace VWX
} // namespace KOLVEX
