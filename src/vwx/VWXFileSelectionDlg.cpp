/*
 * Lists files with check boxes and lets the caller ask, row by row, which ones are ticked. The
 * constructor stores a match form of each file in the order of the list's rows, and
 * ImplementFilters ticks each row by testing that form against the include and exclude patterns
 * kept in the options. The filter button runs the sheet for those patterns and then sets all the
 * ticks afresh.
 */
#include "VWXFileSelectionDlg.h"

#include "VCMMatchWild.h"
#include "VROOptionsConfig.h"
#include "VWXConsistencyFiltersPropSheet.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int BORDER = 10;
const int WIDTH = 600;
const int HEIGHT = 350;

// The stored patterns, prepared for matching.
VCM::CArray<VCM::CFilePath> Patterns(bool bInclude)
{
  VCM::CArray<VCM::CString> aTexts;
  VRO::COptionsConfig().GetConsistencyFilters(VRO::COptionsConfig::ALL_WORKSPACES, bInclude, aTexts);
  VCM::CArray<VCM::CFilePath> aPatterns;
  for (int i = 0; i < aTexts.GetCount(); ++i)
  {
    VCM::CFilePath pattern(aTexts[i]);
    pattern.InitPatternForMatchWild(true);
    aPatterns.Add(pattern);
  }
  return aPatterns;
}

} // namespace

wxBEGIN_EVENT_TABLE(CFileSelectionDlg, CDialog)
  EVT_BUTTON(wxID_OK, CFileSelectionDlg::OnOK)
  EVT_BUTTON(CFileSelectionDlg::ID_FILTER, CFileSelectionDlg::OnFilter)
wxEND_EVENT_TABLE()

CFileSelectionDlg::CFileSelectionDlg(wxWindow* pParent, const VCM::CArray<VCM::CFilePath>& aFiles,
                                     const VCM::CString& strTitle)
  : CDialog(pParent, wxID_ANY, strTitle, wxDefaultPosition, wxSize(WIDTH, HEIGHT),
            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
    m_pList(nullptr)
{
  wxArrayString aTexts;
  aTexts.Alloc(aFiles.GetCount());
  for (int i = 0; i < aFiles.GetCount(); ++i)
  {
    aTexts.Add(aFiles[i].GeneratePath());
    // Matching needs a prepared path, so a copy is prepared and the caller's path is left as it
    // was.
    VCM::CFilePath match(aFiles[i]);
    match.InitFileForMatchWild(true);
    m_aMatchForms.Add(match);
  }
  // The rows go in at once: one insertion per row would lay the list out
  // again for each.
  m_pList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, aTexts, wxLB_MULTIPLE | wxHSCROLL);
  // This needs the list and all the match forms, so it must come after both are filled.
  ImplementFilters();
  LayOut();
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
  // A row outside the list counts as not included. The test for a negative row must come before
  // the cast, which would turn -1 into a huge number.
  return nRow >= 0 && static_cast<unsigned int>(nRow) < m_pList->GetCount() &&
         m_pList->IsChecked(static_cast<unsigned int>(nRow));
}

void CFileSelectionDlg::ImplementFilters()
{
  // Row i of the list belongs to m_aMatchForms[i]. Each run overwrites the ticks the user has set
  // by hand.
  VCM::CArray<VCM::CFilePath> aIncludes = Patterns(true);
  VCM::CArray<VCM::CFilePath> aExcludes = Patterns(false);
  for (int i = 0; i < m_aMatchForms.GetCount(); ++i)
    m_pList->Check(static_cast<unsigned int>(i), IncludeFile(m_aMatchForms[i], aIncludes, aExcludes));
}

// Excludes win: a file matched by both kinds fails. A file matched by neither passes while there
// are no includes, but fails as soon as one include exists. With no patterns at all, each file
// passes.
bool CFileSelectionDlg::IncludeFile(const VCM::CFilePath& file, VCM::CArray<VCM::CFilePath>& aIncludes,
                                    VCM::CArray<VCM::CFilePath>& aExcludes)
{
  if (aIncludes.GetCount() == 0 && aExcludes.GetCount() == 0)
    return true;
  for (int i = 0; i < aExcludes.GetCount(); ++i)
    if (VCM::MatchWild(aExcludes[i], file, false))
      return false;
  if (aIncludes.GetCount() == 0)
    return true;
  for (int i = 0; i < aIncludes.GetCount(); ++i)
    if (VCM::MatchWild(aIncludes[i], file, false))
      return true;
  return false;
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
