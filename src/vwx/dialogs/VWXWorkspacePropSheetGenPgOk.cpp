// The General page's OK, its multi-path maps and the old database at a
// new workspace's folder.

#include "VWXWorkspacePropSheetGenPg.h"

#include "KVXBaseException.h"
#include "VDBMappingRecord.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamDataEnum.h"
#include "VROStreamEnum.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXOldWorkspaceDatabase.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamSelectionPanel.h"
#include "VWXWorkspacePropSheet.h"
#include "VWXWorkspaceRootFolderDlg.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

namespace {

const uint32_t TYPE_TASK = 3;
const int STYLE_WARNING = 260;
const int STYLE_QUESTION_NO = 1162;
const int STYLE_YES_NO_WARNING = 266;
const int STYLE_OK_CANCEL_INFO = 2068;
const int ANSWER_OK = 5100;
const int ANSWER_YES = 5103;
const wchar_t STREAM_FAILED[] = L"Failed to create stream. Please check the event log.";
const wchar_t MULTIPLE_CHOSEN[] =
  L"More than one workspace path has been selected. Click Multi-Path to modify this.";

int Ask(wxWindow* pParent, const wchar_t* pszText, long nStyle, const wchar_t* pszName = L"",
        const wchar_t* pszCaption = L"")
{
  return wxGetApp().DisplayMessage(pszText, nStyle, pParent, pszCaption, pszName);
}

void ErrorLine(const wxString& strText)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayErrorMsg(strText, false);
}

} // namespace

bool CWorkspacePropSheetGenPg::OnOk()
{
  VRO::CReposViewProxy* pRepos = m_pSheet->GetRepos();
  VRW::TObjectInvokeRef<VRO::CReposView> view;
  try
  {
    if (pRepos != nullptr)
      view = pRepos->GetReposViewOnline();
  }
  catch (const EBaseException&)
  {
    // As offline.
  }
  VRW::CWorkspace* pWorkspace = IsExisting() ? m_pSheet->GetWorkspace().GetObject() : nullptr;
  // Offline the picker lists no streams, so an existing workspace keeps the
  // one it has and only its name and flags can change.
  if (pWorkspace != nullptr && !view.IsOk() && m_pPicker != nullptr && m_pPicker->GetSelectedStreamID() == 0)
  {
    m_nStreamID = pWorkspace->GetStreamID();
    return true;
  }
  VCM::CFilePath recommended;
  VCM::CString strName;
  VCM::CFilePath folder;
  VCM::CString strSolution;
  if (m_pPicker == nullptr || !m_pPicker->GetSelection(recommended, strName, folder, true, strSolution, false))
    return false;
  m_pSheet->SetDirectoryText(strSolution);
  const unsigned int nPicked = m_pPicker->GetSelectedStreamID();
  // A name or a flag of an existing workspace is the client's own to
  // change: only a new workspace or another stream needs the server.
  const bool bSameStream = pWorkspace != nullptr && nPicked == pWorkspace->GetStreamID();
  if (!view.IsOk() && !bSameStream)
  {
    Ask(this, L"Unable to connect to server", STYLE_WARNING);
    return false;
  }
  ResetMappedPaths(folder);
  m_nStreamID = nPicked;
  if (pWorkspace != nullptr && !bSameStream &&
      Ask(this, L"Are you sure you want to switch this workspace to a different stream?", STYLE_QUESTION_NO) !=
        ANSWER_YES)
    return false;
  if (m_nStreamID == 0 && !MakeLinkedStream())
    return false;
  if (view.IsOk())
  {
    RereadSelectedData();
    if (VRO::CStreamEnum* pStreams = view->GetStreamEnum())
      m_strStreamPath = pStreams->GetPathFromID(m_nStreamID, false);
  }
  if (!IsExisting() && !CheckDatabaseLocation())
    return false;
  if (wxWindow* pAdvanced = FindWindow(L"pnlAdvanced"))
    m_pSheet->GetSettings().Write(L"ShowAdvanced", pAdvanced->IsShown());
  return true;
}

// A project item without a stream of its own gets its linked stream; an
// OK that stopped after making it uses it again.
bool CWorkspacePropSheetGenPg::MakeLinkedStream()
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pSheet->GetRepos()->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items = view.IsOk() ? view->GetStreamDataEnum()
                                                                  : VRW::TObjectInvokeRef<VRO::CStreamDataEnum>();
  if (!items.IsOk())
  {
    Ask(this, STREAM_FAILED, STYLE_WARNING);
    return false;
  }
  VRO::TStreamData item;
  if (!m_pPicker->GetSelectedData(item, true))
  {
    Ask(this, L"Failed to create stream. The selected stream data is not valid.", STYLE_WARNING);
    return false;
  }
  if (m_nCreatedForItem == item.nId && m_nCreatedStream != 0)
  {
    m_nStreamID = m_nCreatedStream;
    return true;
  }
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> one = view->GetStreamDataEnumForID(item.nId, false);
  VRO::TStreamData current;
  if (one.IsOk() && one->GetByID(item.nId, current) && current.nStreamId != 0)
  {
    m_nStreamID = current.nStreamId;
    return true;
  }
  unsigned int nNewStream = 0;
  if (items->CreateLinkedStream(item, nNewStream, 0) != 0 || nNewStream == 0)
  {
    Ask(this, STREAM_FAILED, STYLE_WARNING);
    return false;
  }
  m_nCreatedForItem = item.nId;
  m_nCreatedStream = nNewStream;
  m_nStreamID = nNewStream;
  // The repository's loaded lists, its streams and projects among them,
  // show the new stream.
  if (CReposNodeFactory* pFactory = m_pSheet->GetReposFactory())
    if (CReposNode* pRepos = static_cast<CReposNode*>(pFactory->GetReposNode()))
      pRepos->Refresh(-1, true, true);
  return true;
}

// The item as the server has it now; a task not yet worked on starts only
// once the workspace exists.
void CWorkspacePropSheetGenPg::RereadSelectedData()
{
  m_bStartTask = false;
  VRO::TStreamData item;
  if (!m_pPicker->GetSelectedData(item, false))
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pSheet->GetRepos()->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> one =
    view.IsOk() ? view->GetStreamDataEnumForID(item.nId, false) : VRW::TObjectInvokeRef<VRO::CStreamDataEnum>();
  VRO::TStreamData current;
  if (!one.IsOk() || !one->GetByID(item.nId, current))
    return;
  m_tSelectedData = current;
  m_bStartTask = current.tType == TYPE_TASK && !current.IsWorking();
}

bool CWorkspacePropSheetGenPg::CheckDatabaseLocation()
{
  VDB::TMappingRecord record;
  record.ConnectionID = m_pSheet->GetRepos()->GetConnectionID();
  record.ReposID = m_pSheet->GetRepos()->GetReposID();
  VRW::CWorkspace::PlaceDatabase(record, m_bStoreInHome);
  record.SetMultiPathEntries(m_aRootPaths, m_aMappedPaths);
  wxString strDB = wxString::FromUTF8(VRW::CWorkspace::GetDBFile(record));
  strDB.EndsWith(L".db", &strDB);
  m_pOldDatabase = std::make_unique<COldWorkspaceDatabase>(VCM::CString(strDB));
  if (m_bStoreInHome && m_bMultiUser)
  {
    ErrorLine(L"You can only create a multi-user workspace if the workspace database is not stored in the home "
              L"directory.");
    return false;
  }
  if (m_bMultiUser)
  {
    // Another user's database here is this workspace's too: it stays.
    m_pOldDatabase.reset();
    return Ask(this,
               L"This will be a multi-user workspace. Other users can use this workspace by creating another "
               L"workspace in the same location. Do you want to continue?",
               STYLE_OK_CANCEL_INFO, L"WSReuseMultiUserWS") == ANSWER_OK;
  }
  if (!m_pOldDatabase->Exists())
  {
    m_pOldDatabase.reset();
    return true;
  }
  return AskToDeleteOldDatabase();
}

bool CWorkspacePropSheetGenPg::AskToDeleteOldDatabase()
{
  VRO::CWorkspaceEnum* pWorkspaces = m_pSheet->GetRepos()->GetWorkspaceEnum();
  VCM::CFilePath found;
  if (pWorkspaces != nullptr && pWorkspaces->CheckForExistingWorkspaces(m_aMappedPaths, m_bMultiUser, false, found))
  {
    ErrorLine(wxString::Format(L"You already have a workspace in folder '%s'. You must delete this workspace first.",
                               static_cast<const wxString&>(found.GeneratePath(L'/', found.IsAbsolute()))));
    return false;
  }
  return Ask(this,
             L"A workspace database already exists in this location. If you delete this database then the previous "
             L"workspace will stop working. Do you want to delete these files?",
             STYLE_YES_NO_WARNING, L"WSCreateDeleteOldWSDB") == ANSWER_YES;
}

bool CWorkspacePropSheetGenPg::SetAsideOldDatabase()
{
  if (!m_pOldDatabase)
    return true;
  wxString strFailed;
  if (m_pOldDatabase->SetAside(strFailed))
    return true;
  ErrorLine(wxString::Format(L"Failed to delete file '%s'", strFailed));
  return false;
}

void CWorkspacePropSheetGenPg::RestoreOldDatabase()
{
  if (m_pOldDatabase)
    m_pOldDatabase->PutBack();
}

bool CWorkspacePropSheetGenPg::CompleteAfterAdd()
{
  if (m_pOldDatabase)
  {
    m_pOldDatabase->Remove();
    m_pOldDatabase.reset();
  }
  if (m_bStartTask)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pSheet->GetRepos()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CStreamDataEnum> one = view.IsOk() ? view->GetStreamDataEnumForID(m_tSelectedData.nId, false)
                                                                  : VRW::TObjectInvokeRef<VRO::CStreamDataEnum>();
    VRO::TStreamData task = m_tSelectedData;
    task.StartWork();
    if (!one.IsOk() || one->Update(task) != 0)
    {
      Ask(this, L"Failed to make the task active.", STYLE_WARNING);
      return false;
    }
    m_tSelectedData = task;
    m_bStartTask = false;
  }
  SaveDefaults();
  return true;
}

void CWorkspacePropSheetGenPg::SaveDefaults()
{
  VRO::COptionsConfig options;
  options.SetDownloadHistoricData(m_bDownloadHistoric);
  options.SetDefaultLineEnding(GetLineEnding());
  options.SetStoreWorkspaceInHomeDir(m_bStoreInHome);
  options.SetMakeCheckInReadOnly(m_bReadOnly);
  options.SetMonitorWorkspaces(m_bMonitor);
}

// ---- Multi-path -----------------------------------------------------------------------------

void CWorkspacePropSheetGenPg::OnMultiPath(wxCommandEvent& /*event*/)
{
  VCM::CFilePath recommended;
  VCM::CString strName;
  VCM::CFilePath folder;
  VCM::CString strSolution;
  if (m_pPicker == nullptr)
    return;
  const unsigned int nStreamID = m_pPicker->GetSelectedStreamID();
  if (!m_pPicker->GetSelection(recommended, strName, folder, true, strSolution, false))
    return;
  const bool bInHome = m_pStoreInHome != nullptr && m_pStoreInHome->GetValue();
  if (!bInHome)
  {
    Ask(this, L"To create a multi-path workspace you must store the workspace database in the home directory.",
        STYLE_WARNING, L"MsgMultiPathWSCreateNoHome", L"Creating a Multi-Path Workspace");
    return;
  }
  ResetMappedPaths(folder);
  CWorkspaceRootFolderDlg tDialog(this, m_pSheet->GetRepos(), nStreamID, m_strProposed, m_aRootPaths, m_aMappedPaths,
                                  IsExisting(), bInHome);
  if (tDialog.ShowModal() != wxID_OK)
    return;
  m_aRootPaths = tDialog.GetRootPaths();
  m_aMappedPaths = tDialog.GetMappedPaths();
  ForceDatabaseInHomeDirectory(tDialog.IsStreamRootMapped() ? m_aRootPaths.GetCount() >= 2 : true);
  VCM::CFilePath toSelect;
  if (m_aRootPaths.GetCount() == 1)
  {
    ShowSingleMapping(m_aMappedPaths[0]);
    toSelect = m_aRootPaths[0];
    UpdatePathWarnings();
  }
  else
  {
    ShowMultipleMappings(MULTIPLE_CHOSEN);
    m_bSelecting = true;
  }
  m_pPicker->SetSelection(nStreamID, toSelect);
  m_bSelecting = false;
}

} // namespace VWX
} // namespace KOLVEX
