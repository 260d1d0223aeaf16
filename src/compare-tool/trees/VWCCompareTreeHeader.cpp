/*
 * Builds a one-row panel of a text field and a pick button, and switches the two on and off
 * together. The constructor creates both controls first, since AllowPick uses them at once, and
 * the panel as their parent window destroys them.
 */
#include "VWCCompareTreeHeader.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWC {

namespace {
const int TEXT_HEIGHT = 20;
const int BUTTON_SIZE = 20;
const int BUTTON_BORDER = 4;
} // namespace

CCompareTreeHeader::CCompareTreeHeader(wxWindow* pParent, bool bAllowPick, const VCM::CString& strHeader, int nId)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE)
{
  m_headerText = new wxTextCtrl(this, nId, strHeader, wxDefaultPosition, wxSize(-1, TEXT_HEIGHT),
                                wxBORDER_SIMPLE | wxTE_PROCESS_ENTER);
  m_pickButton = new wxButton(this, nId, L"...", wxDefaultPosition, wxSize(BUTTON_SIZE, BUTTON_SIZE), wxBU_EXACTFIT);
  AllowPick(bAllowPick);
  wxBoxSizer* pSizer = new wxBoxSizer(wxHORIZONTAL);
  // The text field takes the spare width through its proportion of 1, while the button keeps its
  // own width behind a 4-pixel gap.
  pSizer->Add(m_headerText, 1, wxEXPAND, 0);
  pSizer->Add(m_pickButton, 0, wxEXPAND | wxLEFT, BUTTON_BORDER);
  SetSizer(pSizer);
  Layout();
}

void CCompareTreeHeader::SetHeader(const VCM::CString& strText)
{
  m_headerText->SetValue(strText);
  m_headerText->Refresh();
}

void CCompareTreeHeader::AllowPick(bool bAllow)
{
  m_pickButton->Enable(bAllow);
  m_headerText->Enable(bAllow);
}

} // namespace VWC
} // namespace KOLVEX
