#include "VWXOpenWithDlg.h"

#include "VROMIMEAppConfig.h"
#include "VWXDlgConfig.h"
#include "VWXPreferredEditor.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t DLG_NAME[] = L"OpenWithDlg";
const wchar_t KEY_ALL[] = L"AlwaysOpenForAllFiles";

// The type's editors, or the built-in editor and the default application
// when the settings list none.
std::vector<VRO::TMIMEApp> EditorsOf(const VCM::CString& strFileType, const VCM::CString& strFileName)
{
  std::vector<VRO::TMIMEApp> aApps;
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  VRO::TMIMEApp app;
  if (config.GetMIMEFilterFromType(strFileType, strFileName, filter))
    for (bool b = config.GetFirstMIMEEditorApp(filter, app); b; b = config.GetNextMIMEApp(app))
      aApps.push_back(app);
  if (aApps.empty())
    aApps = {CPreferredEditor::OwnEditor(), CPreferredEditor::DefaultApp()};
  return aApps;
}

} // namespace

COpenWithDlg::COpenWithDlg(wxWindow* pParent, const VCM::CString& strFileType, const VCM::CString& strFileName)
  : CDialog(pParent, wxID_ANY, L"Open With"), m_strFileType(strFileType), m_strFileName(strFileName),
    m_aApps(EditorsOf(strFileType, strFileName))
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(new wxStaticText(this, wxID_ANY,
                               wxString::Format(L"Choose the program to open '%s' with:",
                                                static_cast<const wxString&>(strFileName))),
              0, wxALL, 10);
  m_pApps = new wxListBox(this, ID_APPS, wxDefaultPosition, wxSize(320, 160));
  for (const VRO::TMIMEApp& entry : m_aApps)
    m_pApps->Append(wxString(entry.strName));
  m_pApps->SetSelection(0);
  pSizer->Add(m_pApps, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  m_pAlwaysForType = new wxCheckBox(this, ID_ALWAYS_FOR_TYPE, L"Always open this type of file this way");
  m_pAlwaysForAll = new wxCheckBox(this, ID_ALWAYS_FOR_ALL, L"Always open all files this way");
  pSizer->Add(m_pAlwaysForType, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  pSizer->Add(m_pAlwaysForAll, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  pSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(pSizer);
  SetEscapeId(wxID_CANCEL);
}

VCM::CString COpenWithDlg::TypeKey(const VCM::CString& strFileType)
{
  wxString strKey = L"AlwaysOpen_" + wxString(strFileType);
  // The type's separator would open a group of the settings file.
  strKey.Replace(L"/", L"_");
  return VCM::CString(strKey);
}

bool COpenWithDlg::IsRemembered() const
{
  const CDlgConfig config(DLG_NAME, 0, 0);
  bool bAll = false;
  bool bType = false;
  config.Read(KEY_ALL, &bAll, false);
  config.Read(TypeKey(m_strFileType), &bType, false);
  return bAll || bType;
}

int COpenWithDlg::ShowModal()
{
  if (IsRemembered())
    return wxID_OK;
  const int nResult = CDialog::ShowModal();
  if (nResult != wxID_OK)
    return nResult;
  StoreChoice();
  return wxID_OK;
}

void COpenWithDlg::StoreChoice()
{
  const CDlgConfig dialog(DLG_NAME, 0, 0);
  dialog.Write(KEY_ALL, m_pAlwaysForAll->GetValue());
  dialog.Write(TypeKey(m_strFileType), m_pAlwaysForType->GetValue());
  const int nChosen = m_pApps->GetSelection();
  if (nChosen < 0 || static_cast<size_t>(nChosen) >= m_aApps.size())
    return;
  const VRO::TMIMEApp chosen = m_aApps[static_cast<size_t>(nChosen)];
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  if (!config.GetMIMEFilterFromType(m_strFileType, m_strFileName, filter))
  {
    // A type the settings do not know gets a key of its own.
    filter.strType = m_strFileType.BeforeFirst('/');
    filter.strSubType = m_strFileType.Find('/') == wxNOT_FOUND ? wxString() : m_strFileType.AfterFirst('/');
  }
  CPreferredEditor::MakeFirst(
    config, filter, m_strFileName, [&](const VRO::TMIMEApp& app) { return app == chosen; }, chosen);
}

} // namespace VWX
} // namespace KOLVEX
