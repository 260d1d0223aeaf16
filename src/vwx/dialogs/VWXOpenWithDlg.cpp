#include "VWXOpenWithDlg.h"

#include "VROMIMEAppConfig.h"
#include "VWXApplication.h"
#include "VWXMIMEAppPropSheet.h"
#include "VWXResourceFile.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/valgen.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t KEY_ALL[] = L"AlwaysOpenForAllFiles";
const wchar_t KEY_EXTENSION_FORMAT[] = L"%s|AlwaysOpen";
const wchar_t NOT_LOADED[] = L"The dialog 'OpenWithDlg' could not be loaded.";
const wchar_t NOT_STORED[] = L"Unable to set editors for file type.";
const wchar_t EXTENSION_PLACEHOLDER[] = L"{0}";

void Warn(const wchar_t* pszText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(pszText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

const wchar_t COpenWithDlg::PSZ_RES_ID[] = L"OpenWithDlg";

// The buttons are bound when the dialog is made: a static table would keep
// the resource ids of the first application run of the process.
wxBEGIN_EVENT_TABLE(COpenWithDlg, CDialog)
  EVT_LISTBOX_DCLICK(wxID_ANY, COpenWithDlg::OnOK)
wxEND_EVENT_TABLE()

COpenWithDlg::COpenWithDlg(wxWindow* pParent, const VCM::CString& strMIMEType, const VCM::CString& strFileName)
  : m_pEditorList(nullptr), m_strMIMEType(strMIMEType), m_fileName(strFileName),
    m_dlgConfig(VCM::CString(PSZ_RES_ID), 0, 0), m_bAlwaysOpenExtension(true), m_bAlwaysOpenAll(false),
    m_arrApps(0)
{
  {
    wxLogNull tQuiet;
    m_pResource = std::make_unique<CResourceFile>(PSZ_RES_ID);
  }
  if (!m_pResource->CreateDialog(this, pParent))
    return;
  wxCheckBox* pExtension = dynamic_cast<wxCheckBox*>(FindWindow(XRCID("chkExtension")));
  wxCheckBox* pAll = dynamic_cast<wxCheckBox*>(FindWindow(XRCID("chkAll")));
  wxListBox* pList = dynamic_cast<wxListBox*>(FindWindow(XRCID("lstEditors")));
  if (pExtension == nullptr || pAll == nullptr || pList == nullptr || FindWindow(XRCID("btnOK")) == nullptr ||
      FindWindow(XRCID("btnCancel")) == nullptr || FindWindow(XRCID("btnBrowse")) == nullptr)
    return;
  wxString strLabel = pExtension->GetLabel();
  strLabel.Replace(EXTENSION_PLACEHOLDER, m_fileName.GetExt());
  pExtension->SetLabel(strLabel);
  pExtension->SetValidator(wxGenericValidator(&m_bAlwaysOpenExtension));
  pAll->SetValidator(wxGenericValidator(&m_bAlwaysOpenAll));
  Bind(wxEVT_BUTTON, &COpenWithDlg::OnBrowse, this, XRCID("btnBrowse"));
  Bind(wxEVT_BUTTON, &COpenWithDlg::OnOK, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &COpenWithDlg::OnCancel, this, XRCID("btnCancel"));
  // The close box and Escape act as Cancel, Enter as OK.
  SetEscapeId(XRCID("btnCancel"));
  SetAffirmativeId(XRCID("btnOK"));
  m_pEditorList = pList;
  m_dlgConfig.Initialise(static_cast<wxTopLevelWindow*>(this), CDlgConfig::eSizeSmall);
}

COpenWithDlg::~COpenWithDlg()
{
  if (IsLoaded())
    m_dlgConfig.Finalise(static_cast<wxTopLevelWindow*>(this));
}

VCM::CString COpenWithDlg::GetAlwaysOpenConfig() const
{
  return VCM::CString(wxString::Format(KEY_EXTENSION_FORMAT, m_fileName.GetExt()));
}

bool COpenWithDlg::IsExtensionSpecific() const
{
  return !m_filter.strExtension.empty() && m_filter.strExtension != L"*";
}

void COpenWithDlg::PopulateListItems()
{
  if (!IsLoaded())
    return;
  m_pEditorList->Clear();
  for (int i = 0; i < m_arrApps.GetCount(); ++i)
    m_pEditorList->Append(wxString(m_arrApps[i].strName));
}

// A key not stored, or one without editors, lists the built-in ones.
void COpenWithDlg::FillApps()
{
  VRO::CMIMEAppConfig config;
  if (m_filter.strType.empty())
    config.InitialiseEditors(m_filter, false);
  VRO::TMIMEApp app;
  bool bFound = config.GetFirstMIMEEditorApp(m_filter, app);
  if (!bFound)
  {
    config.InitialiseEditors(m_filter, false);
    bFound = config.GetFirstMIMEEditorApp(m_filter, app);
  }
  for (; bFound; bFound = config.GetNextMIMEApp(app))
    m_arrApps.Add(app);
}

int COpenWithDlg::ShowModal()
{
  // The switches need no window: they hold even when the resource is gone.
  if (m_dlgConfig.Read(KEY_ALL, &m_bAlwaysOpenAll) && m_bAlwaysOpenAll)
    return wxID_OK;
  m_bAlwaysOpenAll = false;
  VRO::CMIMEAppConfig().GetMIMEFilterFromType(m_strMIMEType, m_fileName.GetFullName(), m_filter);
  m_foundFilter = m_filter;
  if (IsExtensionSpecific() || !m_fileName.HasExt())
  {
    bool bAlways = true;
    if (m_dlgConfig.Read(GetAlwaysOpenConfig(), &bAlways))
    {
      if (bAlways)
        return wxID_OK;
      m_bAlwaysOpenExtension = false;
    }
  }
  if (!IsLoaded())
  {
    Warn(NOT_LOADED);
    return wxID_CANCEL;
  }
  FillApps();
  PopulateListItems();
  const int nResult = CDialog::ShowModal();
  if (nResult != wxID_OK)
    return nResult;
  MoveSelectionFirst();
  ChooseTarget();
  // A switch written over a refused list would skip the dialog from now on
  // while the old editor opens the file.
  if (!StoreApps())
  {
    Warn(NOT_STORED);
    return wxID_OK;
  }
  m_dlgConfig.Write(KEY_ALL, m_bAlwaysOpenAll);
  m_dlgConfig.Write(GetAlwaysOpenConfig(), m_bAlwaysOpenExtension);
  return wxID_OK;
}

void COpenWithDlg::MoveSelectionFirst()
{
  const int nSelected = m_pEditorList->GetSelection();
  if (nSelected <= 0 || nSelected >= m_arrApps.GetCount())
    return;
  const VRO::TMIMEApp chosen = m_arrApps[nSelected];
  m_arrApps.RemoveAt(nSelected, 1);
  m_arrApps.InsertAt(0, chosen);
}

void COpenWithDlg::ChooseTarget()
{
  VRO::CMIMEAppConfig config;
  if (!m_bAlwaysOpenAll)
  {
    if (IsExtensionSpecific())
      return;
    if (m_filter.strType.empty())
    {
      m_filter.strType = m_strMIMEType.BeforeFirst('/');
      m_filter.strSubType = L"*";
    }
    m_filter.strExtension = VCM::CString(m_fileName.GetExt());
    config.AddMIMEFilter(m_filter);
    return;
  }
  if (!IsExtensionSpecific())
    return;
  if (!config.GetMIMEFilterFromType(m_strMIMEType, VCM::CString(), m_filter))
    config.AddMIMEFilter(m_filter);
}

// The list goes to the target; "for all files" also reaches the
// extension's own key, which would otherwise keep opening its files with
// the old editor while the dialog no longer asks.
bool COpenWithDlg::StoreApps()
{
  VRO::CMIMEAppConfig config;
  // A key the lookup did not find and nothing added yet.
  config.AddMIMEFilter(m_filter);
  if (!config.SetEditorApps(m_filter, m_arrApps))
    return false;
  config.UpdateMIMEFilter(m_filter, m_filter);
  const bool bOwnKey = !m_foundFilter.strExtension.empty() && m_foundFilter.strExtension != L"*";
  if (m_bAlwaysOpenAll && bOwnKey && !config.SetEditorApps(m_foundFilter, m_arrApps))
    return false;
  return true;
}

void COpenWithDlg::OnBrowse(wxCommandEvent& /*event*/)
{
  VRO::TMIMEApp app;
  app.strParams = L"%1";
  CMIMEAppPropSheet sheet(this, app, false, true, true);
  if (sheet.RunPropertySheet() != wxID_OK)
    return;
  m_arrApps.InsertAt(0, sheet.m_app);
  PopulateListItems();
}

void COpenWithDlg::OnOK(wxCommandEvent& /*event*/)
{
  TransferDataFromWindow();
  EndModal(wxID_OK);
}

void COpenWithDlg::OnCancel(wxCommandEvent& /*event*/)
{
  TransferDataFromWindow();
  EndModal(wxID_CANCEL);
}

} // namespace VWX
} // namespace KOLVEX
