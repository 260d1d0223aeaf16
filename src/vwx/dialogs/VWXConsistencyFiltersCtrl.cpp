#include "VWXConsistencyFiltersCtrl.h"

#include "VCMResourcePath.h"
#include "VROOptionsConfig.h"
#include "VWXApplication.h"
#include "VWXConsistencyFilterAddDlg.h"
#include "VWXConsistencyFilterSetSelectionDlg.h"

#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t PROMPT_FILTER[] = L"Please enter the filter ( e.g. **\\*.cpp, src\\**\\file?.* )";
const wchar_t PROMPT_SET_NAME[] = L"What is the name for this set of filters?";
const wchar_t CAPTION[] = L"Kolvex";
const long WARNING = wxOK | wxICON_EXCLAMATION;
const long REPLACE_QUESTION = wxOK | wxCANCEL | wxICON_QUESTION;

int Message(const wxString& strText, long nStyle)
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->DisplayMessage(VCM::CString(strText), nStyle, nullptr, VCM::CString(), VCM::CString())
                         : wxID_CANCEL;
}

} // namespace

const wchar_t CConsistencyFiltersCtrl::PSZ_RES_ID[] = L"CheckConsistencyFilterCtrl";

CConsistencyFiltersCtrl::CConsistencyFiltersCtrl(wxWindow* pParent, unsigned int nWorkspaceID, bool bInclude)
  : m_nWorkspaceID(nWorkspaceID), m_bInclude(bInclude), m_bResourceLoaded(false), m_pList(nullptr)
{
  wxXmlResource* pResources = wxXmlResource::Get();
  m_bResourceLoaded = pResources->Load(VCM::CResourcePath(PSZ_RES_ID)) &&
                      pResources->LoadPanel(this, pParent, PSZ_RES_ID);
  if (!m_bResourceLoaded)
  {
    // Without its resource the control is an empty panel: every step
    // that needs the list does nothing.
    wxLogWarning(L"The resource '%s' could not be loaded.", PSZ_RES_ID);
    if (GetHandle() == nullptr)
      Create(pParent, wxID_ANY);
    return;
  }
  m_pList = wxDynamicCast(FindWindow(XRCID("lstFilters")), wxListBox);
  BindEvents();
}

// Bound when the resource is loaded, not in a table made at start-up: the
// resource names' numbers are the toolkit's for as long as it runs, and a
// second start of the toolkit in one process numbers them anew.
void CConsistencyFiltersCtrl::BindEvents()
{
  Bind(wxEVT_BUTTON, &CConsistencyFiltersCtrl::OnNewFilter, this, XRCID("btnAdd"));
  Bind(wxEVT_BUTTON, &CConsistencyFiltersCtrl::OnUpdateFilter, this, XRCID("btnUpdate"));
  Bind(wxEVT_BUTTON, &CConsistencyFiltersCtrl::OnDeleteFilter, this, XRCID("btnDelete"));
  Bind(wxEVT_BUTTON, &CConsistencyFiltersCtrl::OnSaveFilter, this, XRCID("btnSave"));
  Bind(wxEVT_BUTTON, &CConsistencyFiltersCtrl::OnLoadFilter, this, XRCID("btnLoad"));
  Bind(wxEVT_LISTBOX_DCLICK, &CConsistencyFiltersCtrl::OnDblClickFilter, this);
  Bind(wxEVT_UPDATE_UI, &CConsistencyFiltersCtrl::OnUpdateUIUpdateFilter, this, XRCID("btnUpdate"));
  Bind(wxEVT_UPDATE_UI, &CConsistencyFiltersCtrl::OnUpdateUIDeleteFilter, this, XRCID("btnDelete"));
}

CConsistencyFiltersCtrl::~CConsistencyFiltersCtrl()
{
  if (m_bResourceLoaded)
    wxXmlResource::Get()->Unload(VCM::CResourcePath(PSZ_RES_ID));
}

void CConsistencyFiltersCtrl::Initialise()
{
  VCM::CArray<VCM::CFilePath> aFilters;
  VRO::COptionsConfig().GetConsistencyFilters(m_nWorkspaceID, m_bInclude, aFilters);
  SetFilters(aFilters);
}

void CConsistencyFiltersCtrl::Finalise()
{
  VCM::CArray<VCM::CFilePath> aFilters;
  GetFilters(aFilters);
  VRO::COptionsConfig().SetConsistencyFilters(m_nWorkspaceID, m_bInclude, aFilters);
}

void CConsistencyFiltersCtrl::GetFilters(VCM::CArray<VCM::CFilePath>& aFilters) const
{
  aFilters.RemoveAll(false);
  if (m_pList == nullptr)
    return;
  for (unsigned int nRow = 0; nRow < m_pList->GetCount(); ++nRow)
  {
    const VCM::CArray<VCM::CString> aPieces = VRO::COptionsConfig::SplitFilterText(m_pList->GetString(nRow), L",;");
    for (int i = 0; i < aPieces.GetCount(); ++i)
    {
      VCM::CFilePath filter;
      if (!filter.Parse(aPieces[i], -1, false))
        continue;
      filter.InitPatternForMatchWild(true);
      aFilters.Add(filter);
    }
  }
}

void CConsistencyFiltersCtrl::SetFilters(const VCM::CArray<VCM::CFilePath>& aFilters)
{
  if (m_pList == nullptr)
    return;
  m_pList->Clear();
  for (int i = 0; i < aFilters.GetCount(); ++i)
    m_pList->Append(wxString(aFilters[i].GeneratePath()));
}

void CConsistencyFiltersCtrl::OnNewFilter(wxCommandEvent& /*event*/)
{
  CConsistencyFilterAddDlg dialog(this, m_bInclude);
  if (dialog.RunPropertySheet() != wxID_OK || m_pList == nullptr)
    return;
  // ";" does not split here: a typed expression may hold one.
  const VCM::CArray<VCM::CString> aPieces = VRO::COptionsConfig::SplitFilterText(dialog.GetFilter(), L",");
  for (int i = 0; i < aPieces.GetCount(); ++i)
    m_pList->Append(wxString(aPieces[i]));
}

void CConsistencyFiltersCtrl::OnUpdateFilter(wxCommandEvent& /*event*/)
{
  EditSelectedRow();
}

void CConsistencyFiltersCtrl::EditSelectedRow()
{
  wxArrayInt aSelected;
  if (m_pList == nullptr || m_pList->GetSelections(aSelected) != 1)
    return;
  wxTextEntryDialog dialog(this, PROMPT_FILTER, CAPTION, m_pList->GetString(aSelected[0]), wxOK | wxCANCEL);
  if (dialog.ShowModal() == wxID_OK)
    m_pList->SetString(aSelected[0], dialog.GetValue());
}

void CConsistencyFiltersCtrl::OnDblClickFilter(wxCommandEvent& event)
{
  if (m_pList == nullptr || event.GetInt() < 0 || event.GetInt() >= static_cast<int>(m_pList->GetCount()))
    return;
  m_pList->DeselectAll();
  m_pList->SetSelection(event.GetInt());
  EditSelectedRow();
}

void CConsistencyFiltersCtrl::OnDeleteFilter(wxCommandEvent& /*event*/)
{
  wxArrayInt aSelected;
  if (m_pList == nullptr || m_pList->GetSelections(aSelected) == 0)
    return;
  aSelected.Sort([](int* a, int* b) { return *a - *b; });
  for (size_t i = aSelected.size(); i-- > 0;)
    m_pList->Delete(aSelected[i]);
}

wxString CConsistencyFiltersCtrl::AskSetName()
{
  wxTextEntryDialog dialog(this, PROMPT_SET_NAME, CAPTION, wxEmptyString, wxOK | wxCANCEL | wxCENTRE);
  if (dialog.ShowModal() != wxID_OK)
    return wxEmptyString;
  const wxString strName = dialog.GetValue();
  if (strName.empty())
  {
    Message(L"A filter set must have a name.", WARNING);
    return wxEmptyString;
  }
  // Saving over a set loses its filters: only on the user's word.
  if (VRO::COptionsConfig().HasFilterSet(m_bInclude, VCM::CString(strName)) &&
      Message(wxString::Format(L"A filter set named '%s' already exists. Do you want to replace it?", strName),
              REPLACE_QUESTION) != wxID_OK)
    return wxEmptyString;
  return strName;
}

void CConsistencyFiltersCtrl::OnSaveFilter(wxCommandEvent& /*event*/)
{
  const wxString strName = AskSetName();
  if (strName.empty())
    return;
  VCM::CArray<VCM::CFilePath> aFilters;
  GetFilters(aFilters);
  VRO::COptionsConfig().AddFilterSet(m_bInclude, VCM::CString(strName), aFilters);
}

void CConsistencyFiltersCtrl::OnLoadFilter(wxCommandEvent& /*event*/)
{
  CConsistencyFilterSetSelectionDlg dialog(this, m_bInclude);
  if (dialog.RunPropertySheet() != wxID_OK)
    return;
  VCM::CArray<VCM::CFilePath> aFilters;
  VRO::COptionsConfig().GetFilterSet(m_bInclude, dialog.GetSelectedFilterName(), aFilters);
  SetFilters(aFilters);
}

void CConsistencyFiltersCtrl::OnUpdateUIUpdateFilter(wxUpdateUIEvent& event)
{
  wxArrayInt aSelected;
  event.Enable(m_pList != nullptr && m_pList->GetSelections(aSelected) == 1);
}

void CConsistencyFiltersCtrl::OnUpdateUIDeleteFilter(wxUpdateUIEvent& event)
{
  wxArrayInt aSelected;
  event.Enable(m_pList != nullptr && m_pList->GetSelections(aSelected) > 0);
}

} // namespace VWX
} // namespace KOLVEX
