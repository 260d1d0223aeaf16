#include "VWXFileSelectionDlg.h"

#include "VROOptionsConfig.h"
#include "VRWConsistencyFilters.h"
#include "VWXCheckListCtrl.h"
#include "VWXConsistencyFiltersPropSheet.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

const int BORDER = 10;
const int WIDTH = 600;
const int HEIGHT = 350;

// The stored patterns of every workspace.
VCM::CArray<VCM::CFilePath> Patterns(bool bInclude)
{
  VCM::CArray<VCM::CFilePath> aPatterns;
  VRO::COptionsConfig().GetConsistencyFilters(VRO::COptionsConfig::ALL_WORKSPACES, bInclude, aPatterns);
  return aPatterns;
}

} // namespace

wxBEGIN_EVENT_TABLE(CFileSelectionDlg, CDialog)
  EVT_BUTTON(wxID_OK, CFileSelectionDlg::OnOK)
  EVT_BUTTON(CFileSelectionDlg::ID_FILTER, CFileSelectionDlg::OnFilter)
wxEND_EVENT_TABLE()

CFileSelectionDlg::CFileSelectionDlg(wxWindow* pParent, const VCM::CArray<VCM::CFilePath>& aFiles,
                                     const VCM::CString& strTitle)
  : CFileSelectionDlg(pParent, VCM::CArray<VCM::CFilePath>(aFiles), strTitle)
{
}

CFileSelectionDlg::CFileSelectionDlg(wxWindow* pParent, VCM::CArray<VCM::CFilePath>&& aFiles,
                                     const VCM::CString& strTitle)
  : CDialog(pParent, wxID_ANY, strTitle, wxDefaultPosition, wxSize(WIDTH, HEIGHT),
            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
    m_pList(nullptr)
{
  m_aFiles.Swap(aFiles);
  m_pList = new CCheckListCtrl(
    this, static_cast<unsigned int>(m_aFiles.GetCount()),
    [this](unsigned int nRow) { return wxString(m_aFiles[static_cast<int>(nRow)].GeneratePath()); }, LongestText());
  ImplementFilters();
  LayOut();
}

// The text with the most characters stands for the widest, so that no
// row's width is measured before it is shown.
wxString CFileSelectionDlg::LongestText() const
{
  VCM::CString strLongest;
  for (int i = 0; i < m_aFiles.GetCount(); ++i)
  {
    VCM::CString strText = m_aFiles[i].GeneratePath();
    if (strText.length() > strLongest.length())
      strLongest = strText;
  }
  return wxString(strLongest);
}

void CFileSelectionDlg::LayOut()
{
  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  pButtons->Add(new wxButton(this, ID_FILTER, L"&Filter..."), 0, wxRIGHT, BORDER);
  pButtons->Add(new wxButton(this, wxID_OK, L"&OK"), 0, wxRIGHT, BORDER);
  pButtons->Add(new wxButton(this, wxID_CANCEL, L"&Cancel"), 0);
  wxBoxSizer* pContent = new wxBoxSizer(wxVERTICAL);
  pContent->Add(m_pList, 1, wxEXPAND);
  pContent->Add(pButtons, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, BORDER);
  wxBoxSizer* pOuter = new wxBoxSizer(wxVERTICAL);
  pOuter->Add(pContent, 1, wxEXPAND | wxALL, BORDER);
  SetSizer(pOuter);
  SetSize(wxSize(WIDTH, HEIGHT));
}

bool CFileSelectionDlg::IncludeFile(int nRow) const
{
  return nRow >= 0 && m_pList->IsChecked(static_cast<unsigned int>(nRow));
}

void CFileSelectionDlg::ImplementFilters()
{
  const VRW::CConsistencyFilters filters(Patterns(true), Patterns(false));
  std::vector<bool> aChecked;
  aChecked.reserve(static_cast<size_t>(m_aFiles.GetCount()));
  for (int i = 0; i < m_aFiles.GetCount(); ++i)
    aChecked.push_back(filters.Includes(m_aFiles[i]));
  m_pList->SetChecks(std::move(aChecked));
}

int CFileSelectionDlg::RunFilterSheet()
{
  CConsistencyFiltersPropSheet sheet(this, VRO::COptionsConfig::ALL_WORKSPACES);
  return sheet.RunPropertySheet();
}

void CFileSelectionDlg::OnOK(wxCommandEvent& /*event*/) { EndModal(wxID_OK); }

void CFileSelectionDlg::OnFilter(wxCommandEvent& /*event*/)
{
  // Whatever the sheet ended with, the boxes follow the stored patterns.
  RunFilterSheet();
  ImplementFilters();
}

} // namespace VWX
} // namespace KOLVEX
