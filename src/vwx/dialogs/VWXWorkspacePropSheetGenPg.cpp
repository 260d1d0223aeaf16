#include "VWXWorkspacePropSheetGenPg.h"

#include "KVXBaseException.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VRWWorkspace.h"
#include "VWXOldWorkspaceDatabase.h"
#include "VWXRecordedWorkspaces.h"
#include "VWXStreamSelectionPanel.h"
#include "VWXWindow.h"
#include "VWXWorkspacePropSheet.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/valgen.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t RESOURCE[] = L"WorkspacePropSheetGenPg";
const wchar_t SHOW_ADVANCED[] = L"ShowAdvanced";
const int PICKER_HEIGHT = 150;
const int ADVANCED_HEIGHT = 500;
const wchar_t MULTIPLE_EXISTING[] =
  L"Multiple path mappings were used to create this workspace. Please click Multi-Path to view them.";
const wchar_t EXISTS[] = L"Warning: This folder already exists";
const wchar_t INSIDE[] = L"Warning: A workspace has already been created at or above this location";

} // namespace

wxBEGIN_EVENT_TABLE(CWorkspacePropSheetGenPg, CPropertySheetPageBase)
  EVT_TREE_SEL_CHANGING(wxID_ANY, CWorkspacePropSheetGenPg::OnTreeSelChanging)
  EVT_IDLE(CWorkspacePropSheetGenPg::OnIdle)
wxEND_EVENT_TABLE()

CWorkspacePropSheetGenPg::CWorkspacePropSheetGenPg(CWorkspacePropSheet* pSheet)
  : CPropertySheetPageBase(pSheet, RESOURCE), m_pSheet(pSheet)
{
  SkipInitialSelection();
  // The option boxes sit in the advanced panel: the validators reach them
  // through it.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
  Bind(wxEVT_TREE_SEL_CHANGED, &CWorkspacePropSheetGenPg::OnSelectionEvent, this);
  Bind(wxEVT_LIST_ITEM_SELECTED, &CWorkspacePropSheetGenPg::OnSelectionEvent, this);
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CWorkspacePropSheetGenPg::OnSelectionEvent, this);
}

CWorkspacePropSheetGenPg::~CWorkspacePropSheetGenPg() {}

bool CWorkspacePropSheetGenPg::IsExisting() const { return m_pSheet->IsEditingExisting(); }

template <typename T>
static T* Find(wxWindow* pParent, const wchar_t* pszName)
{
  return wxDynamicCast(pParent->FindWindow(pszName), T);
}

void CWorkspacePropSheetGenPg::OnCreateControls()
{
  m_pDirectory = Find<wxTextCtrl>(this, L"edtDirectory");
  m_pName = Find<wxTextCtrl>(this, L"edtFriendlyName");
  m_pSelectDir = FindWindow(L"btnSelectDir");
  m_pTextPath = FindWindow(L"stcTextPath");
  m_pStoreInHome = Find<wxCheckBox>(this, L"chkStoreInHome");
  m_tPresetData = m_pSheet->GetPresetData();
  if (IsExisting())
  {
    m_nStreamID = m_pSheet->GetStreamID();
    m_bDirectoryChosen = true;
    m_bNameChosen = true;
  }
  else
    m_nStreamID = m_tPresetData.nStreamId;
  ReadDefaults();
  if (IsExisting())
    ReadWorkspace();
  PresetControls();
  const struct
  {
    const wchar_t* pszName;
    bool* pbValue;
  } aBoxes[] = {{L"chkStoreInHome", &m_bStoreInHome},
                {L"chkMultiUser", &m_bMultiUser},
                {L"chkDownloadHistoric", &m_bDownloadHistoric},
                {L"chkReadOnly", &m_bReadOnly},
                {L"chkMonitor", &m_bMonitor}};
  for (const auto& box : aBoxes)
    if (wxWindow* pBox = FindWindow(box.pszName))
      pBox->SetValidator(wxGenericValidator(box.pbValue));
  // Monitoring runs in a program of its own that this client does not have.
  if (wxWindow* pMonitor = FindWindow(L"chkMonitor"))
    pMonitor->Hide();
  CreatePicker();
  if (IsExisting() && m_pName != nullptr)
    m_pName->SetFocus();
  else if (m_pPicker != nullptr)
    m_pPicker->SetFocus();
  m_bControlsCreated = true;
  bool bShowAdvanced = false;
  m_pSheet->GetSettings().Read(SHOW_ADVANCED, &bShowAdvanced, false);
  ShowHideAdvanced(false, bShowAdvanced);
  VRO::CReposViewProxy* pRepos = m_pSheet->GetRepos();
  VRW::TObjectInvokeRef<VRO::CReposView> view;
  try
  {
    if (pRepos != nullptr)
      view = pRepos->GetReposViewOnline();
  }
  catch (const EBaseException&)
  {
    // Offline: as without a view.
  }
  if (view.IsOk())
  {
    VRO::CStreamEnum* pStreams = view->GetStreamEnum();
    if (IsExisting() && m_nStreamID != 0 && pStreams != nullptr)
      m_strStreamPath = pStreams->GetPathFromID(m_nStreamID, false);
  }
  else
    m_pSheet->EnableStreamChange(false);
  if (wxRadioBox* pLineEnding = Find<wxRadioBox>(this, L"rboxLineEnding"))
  {
    pLineEnding->Enable(!IsExisting());
    if (m_nLineEnding >= 0 && static_cast<unsigned int>(m_nLineEnding) < pLineEnding->GetCount())
      pLineEnding->SetSelection(m_nLineEnding);
  }
  if (IsExisting())
  {
    for (const wchar_t* pszName : {L"edtDirectory", L"chkStoreInHome", L"chkDownloadHistoric", L"btnSelectDir"})
      if (wxWindow* pCtrl = FindWindow(pszName))
        pCtrl->Disable();
    if (wxWindow* pMultiUser = FindWindow(L"chkMultiUser"))
      pMultiUser->Hide();
  }
  else if (m_pDirectory != nullptr)
    m_pDirectory->AutoCompleteFileNames();
  if (m_pDirectory != nullptr)
    m_pDirectory->Bind(wxEVT_TEXT, &CWorkspacePropSheetGenPg::OnEditPath, this);
  if (m_pName != nullptr)
    m_pName->Bind(wxEVT_TEXT, &CWorkspacePropSheetGenPg::OnEditName, this);
  if (m_pSelectDir != nullptr)
    m_pSelectDir->Bind(wxEVT_BUTTON, &CWorkspacePropSheetGenPg::OnSelectDir, this);
  if (wxWindow* pMultiPath = FindWindow(L"btnMultiPath"))
  {
    pMultiPath->Bind(wxEVT_BUTTON, &CWorkspacePropSheetGenPg::OnMultiPath, this);
    pMultiPath->Bind(wxEVT_UPDATE_UI, &CWorkspacePropSheetGenPg::OnUpdateUIMultiPath, this);
  }
  if (wxWindow* pAdvanced = FindWindow(L"btnAdvanced"))
    pAdvanced->Bind(wxEVT_BUTTON, &CWorkspacePropSheetGenPg::OnAdvanced, this);
  m_bSelectionChanged = true;
}

void CWorkspacePropSheetGenPg::ReadDefaults()
{
  const VRO::COptionsConfig options;
  m_bDownloadHistoric = options.DownloadHistoricData();
  m_nLineEnding = options.GetDefaultLineEnding();
  m_bStoreInHome = options.GetStoreWorkspaceInHomeDir();
  m_bReadOnly = options.GetMakeCheckInReadOnly();
  m_bMonitor = options.GetMonitorWorkspaces();
}

void CWorkspacePropSheetGenPg::ReadWorkspace()
{
  VRW::CWorkspace* pWorkspace = m_pSheet->GetWorkspace().GetObject();
  if (m_pName != nullptr)
    SetText(m_pName, pWorkspace->GetFriendlyName());
  try
  {
    m_nLineEnding = pWorkspace->GetLineEnding();
    m_bDownloadHistoric = pWorkspace->IsDownloadHistoric();
    m_bMonitor = pWorkspace->IsMonitor();
  }
  catch (const EBaseException&)
  {
    // A database that cannot be read shows the defaults.
  }
  m_bReadOnly = pWorkspace->IsReadOnly();
  m_bStoreInHome = pWorkspace->IsWorkspaceStoredInHomeDir();
  m_aRootPaths.RemoveAll(false);
  m_aMappedPaths.RemoveAll(false);
  for (int i = 0; i < pWorkspace->GetPathMapCount(); ++i)
  {
    m_aRootPaths.Add(pWorkspace->GetPathMapStream(i));
    m_aMappedPaths.Add(pWorkspace->GetPathMapLocal(i));
  }
  if (m_aRootPaths.GetCount() != 1)
    ShowMultipleMappings(MULTIPLE_EXISTING);
  else
  {
    ShowSingleMapping(m_aMappedPaths[0]);
    m_tFolderToSelect = m_aRootPaths[0];
  }
}

void CWorkspacePropSheetGenPg::PresetControls()
{
  if (IsExisting())
    return;
  if (!m_pSheet->GetPresetFolder().IsEmpty())
  {
    m_tFolderToSelect = m_pSheet->GetPresetFolder();
    m_bStoreInHome = true;
  }
  if (!m_pSheet->IsDirectoryEditable() && m_pDirectory != nullptr)
  {
    SetText(m_pDirectory, m_pSheet->GetDirectoryText());
    m_pDirectory->Disable();
    if (m_pSelectDir != nullptr)
      m_pSelectDir->Disable();
    m_bDirectoryChosen = true;
  }
}

void CWorkspacePropSheetGenPg::CreatePicker()
{
  unsigned int nFlags = IsExisting() ? FLAGS_EXISTING : FLAGS_NEW;
  if (!m_pSheet->StreamChangeEnabled())
    nFlags |= FLAG_LOCKED;
  m_pPicker = new CStreamSelectionPanel(this, m_pSheet->GetReposFactory(), nFlags);
  m_pPicker->SetMinSize(wxSize(-1, PICKER_HEIGHT));
  CWindow::AttachCtrl(L"lstStreams", m_pPicker);
  m_pPicker->Initialise();
  m_bSelecting = true;
  if (m_tPresetData.nId != 0)
    m_pPicker->SetSelection(m_tPresetData, m_tFolderToSelect);
  else if (m_nStreamID != 0)
    m_pPicker->SetSelection(m_nStreamID, m_tFolderToSelect);
  m_bSelecting = false;
}

void CWorkspacePropSheetGenPg::SetText(wxTextCtrl* pBox, const wxString& strText)
{
  if (pBox == nullptr)
    return;
  m_bSettingText = true;
  pBox->ChangeValue(strText);
  m_bSettingText = false;
  // ChangeValue sends no event: the warnings and the name follow here.
}

void CWorkspacePropSheetGenPg::ShowSingleMapping(const VCM::CFilePath& mapped)
{
  if (m_pTextPath != nullptr)
    m_pTextPath->SetLabel(L"Workspace Path");
  SetText(m_pDirectory, mapped.GeneratePath(L'/', mapped.IsAbsolute()));
  if (m_pDirectory != nullptr)
    m_pDirectory->Show();
  if (m_pSelectDir != nullptr)
    m_pSelectDir->Show();
  Layout();
}

void CWorkspacePropSheetGenPg::ShowMultipleMappings(const wxString& strLabel)
{
  if (m_pTextPath != nullptr)
    m_pTextPath->SetLabel(strLabel);
  if (m_pDirectory != nullptr)
    m_pDirectory->Hide();
  if (m_pSelectDir != nullptr)
    m_pSelectDir->Hide();
  Layout();
}

int CWorkspacePropSheetGenPg::GetLineEnding() const
{
  const wxRadioBox* pLineEnding = wxDynamicCast(FindWindow(L"rboxLineEnding"), wxRadioBox);
  return pLineEnding != nullptr ? pLineEnding->GetSelection() : 1;
}

VCM::CString CWorkspacePropSheetGenPg::GetFriendlyName() const
{
  return m_pName != nullptr ? VCM::CString(m_pName->GetValue()) : VCM::CString();
}

unsigned int CWorkspacePropSheetGenPg::GetTaskID() const
{
  const uint32_t TYPE_TASK = 3;
  return m_tSelectedData.tType == TYPE_TASK ? m_tSelectedData.nId : 0;
}

// ---- Proposals ------------------------------------------------------------------------------

void CWorkspacePropSheetGenPg::SetDefaultPath()
{
  VCM::CFilePath recommended;
  VCM::CString strName;
  VCM::CFilePath folder;
  VCM::CString strSolution;
  if (m_pPicker != nullptr && m_pPicker->GetSelection(recommended, strName, folder, false, strSolution, true))
  {
    // The table is read once for every candidate of this proposal.
    CRecordedWorkspaces().CheckPathIsUnique(recommended, strName);
    ForceDatabaseInHomeDirectory(m_aRootPaths.GetCount() >= 2 || !folder.IsEmpty());
    if (!m_bDirectoryChosen && m_pDirectory != nullptr)
    {
      recommended.ReplaceForbiddenChars(L'_');
      m_strProposed = recommended.GeneratePath(L'/', recommended.IsAbsolute());
      SetText(m_pDirectory, m_strProposed);
    }
    if (!m_bNameChosen && m_pName != nullptr)
    {
      SetText(m_pName, strName);
      m_strLastName = strName;
    }
  }
  UpdatePathWarnings();
}

bool CWorkspacePropSheetGenPg::WarnAbout(const wxString& strTip)
{
  m_pDirectory->SetForegroundColour(wxColour(L"RED"));
  m_pDirectory->SetToolTip(strTip);
  m_pDirectory->SetInsertionPointEnd();
  m_pDirectory->SetFocus();
  m_pDirectory->Refresh();
  return true;
}

void CWorkspacePropSheetGenPg::UpdatePathWarnings()
{
  if ((IsExisting() && !m_pSheet->StreamChangeEnabled()) || m_pDirectory == nullptr || !m_pDirectory->IsEnabled())
    return;
  const wxString strText = m_pDirectory->GetValue();
  const VCM::CFilePath directory(strText);
  VCM::CFilePath found;
  if (!strText.empty() && CRecordedWorkspaces().FindOverlapping(directory, found))
    WarnAbout(INSIDE);
  else if (!strText.empty() && wxDirExists(strText))
    WarnAbout(EXISTS);
  else
  {
    m_pDirectory->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    m_pDirectory->UnsetToolTip();
    m_pDirectory->Refresh();
  }
}

void CWorkspacePropSheetGenPg::ForceDatabaseInHomeDirectory(bool bForce)
{
  if (IsExisting() || m_pStoreInHome == nullptr)
    return;
  if (bForce)
  {
    m_pStoreInHome->SetValue(true);
    m_bStoreInHome = true;
    m_pStoreInHome->Disable();
  }
  else
    m_pStoreInHome->Enable();
}

void CWorkspacePropSheetGenPg::ShowHideAdvanced(bool bToggle, bool bShow)
{
  wxButton* pButton = wxDynamicCast(FindWindow(L"btnAdvanced"), wxButton);
  wxWindow* pPanel = FindWindow(L"pnlAdvanced");
  if (pButton == nullptr || pPanel == nullptr)
    return;
  if (bToggle)
    bShow = pButton->GetLabel() == L"+";
  pButton->SetLabel(bShow ? L"-" : L"+");
  pPanel->Show(bShow);
  if (bShow)
  {
    // Never less than the page needs with the panel: squeezed below its
    // least, the sizer would give the stream list less than its bars need.
    pPanel->InvalidateBestSize();
    wxSizer* pSizer = m_pSheet->GetSizer();
    const int nHeight =
      std::max(ADVANCED_HEIGHT, pSizer != nullptr ? m_pSheet->ClientToWindowSize(pSizer->GetMinSize()).GetHeight() : 0);
    m_pSheet->SetMinSize(wxSize(-1, nHeight));
    const wxSize tSize = m_pSheet->GetSize();
    if (tSize.GetHeight() < nHeight)
      m_pSheet->SetSize(wxSize(tSize.GetWidth(), nHeight));
  }
  else
    m_pSheet->SetMinSize(wxDefaultSize);
  Layout();
  Refresh();
}

void CWorkspacePropSheetGenPg::ResetMappedPaths(const VCM::CFilePath& streamFolder)
{
  if (m_aRootPaths.GetCount() == 1)
  {
    m_aRootPaths.RemoveAll(false);
    m_aMappedPaths.RemoveAll(false);
  }
  if (m_aRootPaths.GetCount() == 0 && m_aMappedPaths.GetCount() == 0 && m_pDirectory != nullptr &&
      m_pDirectory->IsShown())
  {
    wxString strText = m_pDirectory->GetValue();
    strText.Trim(true);
    m_aRootPaths.Add(streamFolder);
    m_aMappedPaths.Add(VCM::CFilePath(strText));
  }
}

// ---- Events ---------------------------------------------------------------------------------

void CWorkspacePropSheetGenPg::OnTreeSelChanging(wxTreeEvent& event)
{
  if (!m_pSheet->StreamChangeEnabled() && m_bControlsCreated && !m_bSelecting)
    event.Veto();
  else
    event.Skip();
}

void CWorkspacePropSheetGenPg::OnSelectionEvent(wxEvent& event)
{
  m_bSelectionChanged = true;
  event.Skip();
}

void CWorkspacePropSheetGenPg::OnIdle(wxIdleEvent& event)
{
  if (m_bSelectionChanged && m_bControlsCreated)
  {
    m_bSelectionChanged = false;
    SetDefaultPath();
  }
  event.Skip();
}

void CWorkspacePropSheetGenPg::OnUpdateUIMultiPath(wxUpdateUIEvent& event)
{
  event.Enable(m_pPicker != nullptr && m_pPicker->GetSelectedStreamID() != 0);
}

void CWorkspacePropSheetGenPg::OnAdvanced(wxCommandEvent& /*event*/) { ShowHideAdvanced(true, true); }

void CWorkspacePropSheetGenPg::OnEditPath(wxCommandEvent& event)
{
  event.Skip();
  if (m_bSettingText || !IsLaidOut() || m_pDirectory == nullptr)
    return;
  m_bDirectoryChosen = true;
  const VCM::CFilePath path(m_pDirectory->GetValue());
  if (!m_bNameChosen && m_pName != nullptr && m_pName->GetValue() == static_cast<const wxString&>(m_strLastName))
    SetText(m_pName, path.GetLastItem());
  m_strLastName = path.GetLastItem();
  UpdatePathWarnings();
}

void CWorkspacePropSheetGenPg::OnEditName(wxCommandEvent& event)
{
  event.Skip();
  if (!m_bSettingText && IsLaidOut())
    m_bNameChosen = true;
}

void CWorkspacePropSheetGenPg::OnSelectDir(wxCommandEvent& /*event*/)
{
  if (m_pDirectory == nullptr)
    return;
  wxDirDialog tDialog(this, L"Choose a directory", m_pDirectory->GetValue());
  if (tDialog.ShowModal() != wxID_OK)
    return;
  // SetValue sends the text event: the choice counts as typing.
  m_pDirectory->SetValue(tDialog.GetPath());
  UpdatePathWarnings();
}

} // namespace VWX
} // namespace KOLVEX
