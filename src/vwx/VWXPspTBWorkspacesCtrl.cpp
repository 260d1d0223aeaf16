/*
 * Lays out a caption and a drop-down list in one row for the toolbar area. The label, the list and
 * the sizer are created with new and never deleted here, because the panel destroys its child
 * windows and its sizer itself.
 */
#include "VWXPspTBWorkspacesCtrl.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int CHOICE_WIDTH = 200;
const int GAP = 6;

} // namespace

CPspTBWorkspacesCtrl::CPspTBWorkspacesCtrl(wxWindow* pParent)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER), m_pChoice(nullptr)
{
  wxBoxSizer* pRow = new wxBoxSizer(wxHORIZONTAL);
  pRow->Add(new wxStaticText(this, wxID_ANY, L"Workspace:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, GAP);
  m_pChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(CHOICE_WIDTH, -1));
  pRow->Add(m_pChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, GAP);
  SetSizer(pRow);
  // Comes last, as it uses m_pChoice, which is null until the list is created above.
  RefreshWorkspaces();
}

void CPspTBWorkspacesCtrl::RefreshWorkspaces()
{
  m_pChoice->Clear();
  m_pChoice->Enable(m_pChoice->GetCount() > 0);
}

} // namespace VWX
} // namespace KOLVEX
