/*
 * Registers and fills a new workspace, or changes an existing one; m_bEditing, set by the
 * constructor that takes a workspace, decides which. For a new one OnOk has AddNewWorkspace
 * register it and FinaliseNew run its first update, and CancelChanges takes the registration back
 * when a step fails. For an existing one FinaliseExisting writes the name and flags and switches
 * the stream. RunPropertySheet must come first, as it creates the General page these steps read.
 * With m_bDeferred set, OnOk leaves FinaliseChanges to the caller.
 */
#include "VWXWorkspacePropSheet.h"

#include "KVXBaseException.h"
#include "VRMIConnectionProxyBase.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamDataEnum.h"
#include "VROWorkspaceEnum.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMappingFolderNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXWorkspacePropSheetGenPg.h"

#include <wx/dialog.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The Workspaces chapter's section on creating a workspace.
const int HELP_CHAPTER = 5;
const int HELP_SECTION = 4;
// A bit tested in the repository's flags; where it is set, a stream ID of 0 is not replaced by the
// last stream used.
const uint32_t FEATURE_PROJECTS = 0x100000;
const wchar_t SETTINGS[] = L"WorkspacePropSheet";
const EImageId IMAGE = static_cast<EImageId>(5);
const wchar_t NOT_FILLED[] = L"The new workspace could not be filled from the server; it was not kept.";

// Null without a factory, so callers check the result before using it.
VRO::CReposViewProxy* ReposOf(const CReposNodeFactory* pFactory)
{
  return pFactory != nullptr ? pFactory->GetReposView() : nullptr;
}

wxString ReposName(const CReposNodeFactory* pFactory)
{
  const VRO::CReposViewProxy* pRepos = ReposOf(pFactory);
  return pRepos != nullptr ? static_cast<const wxString&>(pRepos->GetReposName()) : wxString();
}

VCM::CString Help()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION,
                                              VCM::CString());
}

// The format needs exactly one %s: for a repository "Main", "New %s Workspace" gives "New Main
// Workspace". Without a repository the name is empty.
VCM::CString Title(const wxString& strFormat, const CReposNodeFactory* pFactory)
{
  return VCM::CString(wxString::Format(strFormat, ReposName(pFactory)));
}

// A local static is built on first use and starts empty, in which case FinaliseNew runs the real
// update.
CWorkspacePropSheet::TInitialUpdate& InitialUpdate()
{
  static CWorkspacePropSheet::TInitialUpdate fnUpdate;
  return fnUpdate;
}

} // namespace

void CWorkspacePropSheet::SetInitialUpdateForTests(const TInitialUpdate& fnUpdate) { InitialUpdate() = fnUpdate; }

// Just the direct parent is tested for being a dialog, and no parent at all allows the background
// update. The other constructors leave m_bAsync false, so their first update is synchronous.
CWorkspacePropSheet::CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory,
                                         const VRO::TStreamData& item, bool bAsync)
  : CPropertySheetBase(pParent, Title(L"New %s Workspace", pFactory).wc_str(), Help().wc_str(), SETTINGS, IMAGE,
                       CDlgConfig::eSizeMedium),
    m_pFactory(pFactory), m_tPresetData(item),
    m_bAsync(bAsync && (pParent == nullptr || wxDynamicCast(pParent, wxDialog) == nullptr))
{
}

CWorkspacePropSheet::CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory,
                                         const VCM::CString& strTitle, const VCM::CString& strDirectory)
  : CPropertySheetBase(pParent, strTitle.wc_str(), Help().wc_str(), SETTINGS, IMAGE, CDlgConfig::eSizeMedium),
    m_pFactory(pFactory), m_strDirectory(strDirectory), m_bDirectoryEditable(false)
{
  PresetLastStream();
}

CWorkspacePropSheet::CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory,
                                         const VCM::CString& strTitle)
  : CPropertySheetBase(pParent, strTitle.wc_str(), Help().wc_str(), SETTINGS, IMAGE, CDlgConfig::eSizeMedium),
    m_pFactory(pFactory)
{
  PresetLastStream();
}

CWorkspacePropSheet::CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nStreamID,
                                         const VCM::CFilePath& folder)
  : CPropertySheetBase(pParent, Title(L"New '%s' Workspace", pFactory).wc_str(), Help().wc_str(), SETTINGS, IMAGE,
                       CDlgConfig::eSizeMedium),
    m_pFactory(pFactory), m_tPresetFolder(folder)
{
  m_tPresetData.nStreamId = nStreamID;
  const VRO::CReposViewProxy* pRepos = ReposOf(pFactory);
  const bool bProjects = pRepos != nullptr && (pRepos->GetReposFlags() & FEATURE_PROJECTS) != 0;
  // ID 7 stays 7. ID 0 becomes the last stream used, unless the repository has the projects flag,
  // where it stays 0.
  if (nStreamID == 0 && !bProjects)
    PresetLastStream();
}

CWorkspacePropSheet::CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory,
                                         VRW::TObjectRef<VRW::CWorkspace> workspace)
  : CPropertySheetBase(pParent, L"Workspace Details", Help().wc_str(), SETTINGS, IMAGE, CDlgConfig::eSizeMedium),
    m_pFactory(pFactory), m_tWorkspace(workspace), m_bEditing(workspace.IsOk())
{
  // An empty reference leaves m_bEditing false, and the sheet then acts as for a new workspace.
  if (workspace.IsOk())
  {
    // Set before the item is looked up, so the sheet still has its stream when LoadProjectItem
    // finds nothing.
    m_tPresetData.nStreamId = workspace.GetObject()->GetStreamID();
    LoadProjectItem();
  }
}

CWorkspacePropSheet::~CWorkspacePropSheet() {}

// Asked only with a connection: the stream is remembered per server
// registration and repository.
void CWorkspacePropSheet::PresetLastStream()
{
  VRO::CReposViewProxy* pRepos = ReposOf(m_pFactory);
  VRM::IConnectionProxyBase* pConnection = pRepos != nullptr ? pRepos->GetProxy() : nullptr;
  // Without a connection the preset stream stays as it was.
  if (pConnection == nullptr)
    return;
  m_tPresetData.nStreamId =
    VRO::COptionsConfig().GetLastCreatedWorkspaceStream(pRepos->GetConnectionID(), pRepos->GetReposID());
}

void CWorkspacePropSheet::LoadProjectItem()
{
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  VRO::CReposViewProxy* pRepos = ReposOf(m_pFactory);
  try
  {
    const uint32_t nItemID = pWorkspace->GetStreamDataID();
    if (nItemID == 0 || pRepos == nullptr)
      return;
    VRW::TObjectInvokeRef<VRO::CReposView> view = pRepos->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items;
    if (view.IsOk())
      items = view->GetStreamDataEnumForID(nItemID, false);
    VRO::TStreamData item;
    // The item replaces the whole preset, so it must still belong to the workspace's stream. It is
    // read into a local first, which keeps the preset intact when the lookup fails.
    if (items.IsOk() && items->GetByID(nItemID, item) && item.nStreamId == pWorkspace->GetStreamID())
      m_tPresetData = item;
  }
  catch (const EBaseException&)
  {
    // Offline or gone: the sheet shows the stream without its item.
  }
}

int CWorkspacePropSheet::RunPropertySheet()
{
  // The ID of an earlier run must not survive, as CancelChanges deletes whatever workspace it
  // names.
  m_nNewWorkspaceID = 0;
  m_pGeneralPage = new CWorkspacePropSheetGenPg(this);
  AddPage(m_pGeneralPage, L"General", true);
  return CPropertySheetBase::RunPropertySheet();
}

unsigned int CWorkspacePropSheet::GetStreamID() const
{
  if (m_tWorkspace.IsOk())
  {
    // For a workspace of stream 3 with 8 chosen on the page the answer is 8 if changing is
    // enabled, else 3. A page without a choice (0) gives 3 as well.
    if (m_bStreamChange && m_pGeneralPage != nullptr && m_pGeneralPage->GetStreamID() != 0)
      return m_pGeneralPage->GetStreamID();
    return m_tWorkspace.GetObject()->GetStreamID();
  }
  return m_pGeneralPage != nullptr ? m_pGeneralPage->GetStreamID() : 0;
}

VRO::TStreamData CWorkspacePropSheet::GetSelectedStreamData() const
{
  return m_pGeneralPage != nullptr ? m_pGeneralPage->GetSelectedData() : VRO::TStreamData();
}

VRO::CReposViewProxy* CWorkspacePropSheet::GetRepos() const { return ReposOf(m_pFactory); }

bool CWorkspacePropSheet::OnOk()
{
  // With deferral nothing of an existing workspace has been written when the sheet closes.
  if (m_bEditing)
    return m_bDeferred || FinaliseChanges();
  if (!AddNewWorkspace())
    return false;
  // The new workspace is already registered at this point; what is left to the caller is its first
  // update.
  if (m_bDeferred)
    return true;
  if (FinaliseChanges())
    return true;
  // A workspace that could not be filled is not left registered: a second
  // OK would register another.
  CancelChanges();
  wxGetApp().DisplayMessage(NOT_FILLED, 260, this, VCM::CString(), VCM::CString());
  return false;
}

// The page prepared everything; the old database at the folder is set
// aside only now and removed only once the add succeeded.
bool CWorkspacePropSheet::AddNewWorkspace()
{
  VRO::CReposViewProxy* pRepos = GetRepos();
  VRO::CWorkspaceEnum* pWorkspaces = pRepos != nullptr ? pRepos->GetWorkspaceEnum() : nullptr;
  CWorkspacePropSheetGenPg* pPage = m_pGeneralPage;
  if (pWorkspaces == nullptr || pPage == nullptr)
    return false;
  m_nNewWorkspaceID = 0;
  const VCM::CArray<VCM::CFilePath> aRootPaths = pPage->GetRootPaths();
  const VCM::CArray<VCM::CFilePath> aMappedPaths = pPage->GetMappedPaths();
  // Checked before the old database is touched, so a refusal here leaves nothing to undo.
  if (!pWorkspaces->ValidateMappingArrays(aMappedPaths, aRootPaths, true))
    return false;
  if (!pPage->SetAsideOldDatabase())
    return false;
  uint32_t nNewID = 0;
  const bool bAdded = pWorkspaces->AddWorkspace(
    pPage->GetStreamID(), pPage->GetLineEnding(), pPage->GetStreamPath(), aRootPaths, aMappedPaths, &nNewID,
    pPage->IsDownloadHistoric(), pPage->IsStoreInHome(), pPage->IsReadOnly(), pPage->GetFriendlyName(),
    pPage->IsMultiUser(), pPage->IsMonitor());
  // An add that reports success but gives no ID counts as failed too, and the old database is put
  // back.
  if (!bAdded || nNewID == 0)
  {
    pPage->RestoreOldDatabase();
    return false;
  }
  // Recorded before the next step, because CancelChanges does nothing while the ID is 0.
  m_nNewWorkspaceID = nNewID;
  if (!pPage->CompleteAfterAdd())
  {
    CancelChanges();
    return false;
  }
  // FinaliseNew finds the workspace through this reference and has nothing to update without it.
  m_tWorkspace = pWorkspaces->GetWorkspaceByID(nNewID);
  return true;
}

bool CWorkspacePropSheet::FinaliseChanges() { return m_bEditing ? FinaliseExisting() : FinaliseNew(); }

bool CWorkspacePropSheet::FinaliseExisting()
{
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  CWorkspacePropSheetGenPg* pPage = m_pGeneralPage;
  // Nothing to write counts as done, so the sheet can close.
  if (pWorkspace == nullptr || pPage == nullptr)
    return true;
  VRO::CReposViewProxy* pRepos = GetRepos();
  VRO::CWorkspaceEnum* pWorkspaces = pRepos != nullptr ? pRepos->GetWorkspaceEnum() : nullptr;
  // The update is sent just when the name or one of the two flags differs from the workspace's
  // own.
  const bool bChanged = pPage->GetFriendlyName() != pWorkspace->GetFriendlyName() ||
                        pPage->IsReadOnly() != pWorkspace->IsReadOnly() || pPage->IsMonitor() != pWorkspace->IsMonitor();
  if (bChanged && pWorkspaces != nullptr)
  {
    // A refused update is shown to the user but does not stop the stream switch below or keep the
    // sheet open; the main frame is told of a successful one.
    if (!pWorkspaces->UpdateWorkspace(pWorkspace->GetWorkspaceID(), pPage->GetFriendlyName(), pPage->IsReadOnly(),
                                      pPage->IsMonitor()))
      wxGetApp().DisplayMessage(L"Failed to update workspace friendly name", 260, this, VCM::CString(),
                                VCM::CString());
    else if (CFrame* pFrame = CFrame::GetMainFrame())
      pFrame->NtfWorkspaceUpdate();
  }
  // Comparing first spares a workspace that stays on its stream the switch.
  if (pPage->GetStreamID() != pWorkspace->GetStreamID() && m_bAutoRebase)
  {
    // The core answers true when the switch failed.
    if (pWorkspace->RebaseToStream(pPage->GetStreamID(), true, false))
    {
      wxGetApp().DisplayMessage(L"Failed to switch workspace to another stream.", 260, this, VCM::CString(),
                                VCM::CString());
      return false;
    }
  }
  return true;
}

bool CWorkspacePropSheet::FinaliseNew()
{
  wxGetApp().BeginBusyCursor();
  // Without a workspace or factory there is nothing to fill, which counts as success.
  if (!m_tWorkspace.IsOk() || m_pFactory == nullptr)
    return true;
  CMappingFolderNodePtr root = m_pFactory->GetMappingNode(m_tWorkspace);
  CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(root);
  if (pRoot == nullptr)
    return true;
  // A function set for tests replaces both kinds of update, and its answer decides whether OnOk
  // keeps the workspace.
  if (InitialUpdate())
    return InitialUpdate()(*pRoot);
  const unsigned int nTaskID = m_pGeneralPage != nullptr ? m_pGeneralPage->GetTaskID() : 0;
  // The background needs both the caller's wish and application mode 0. True then means started,
  // so OnOk removes the workspace if the start is refused, not if the update fails later.
  if (m_bAsync && wxGetApp().GetAppMode() == 0)
    return pRoot->DoAsyncUpdate(CPerspectivePtr(), false, true, nTaskID, false);
  return pRoot->DoSynchronousUpdate(CPerspectivePtr(), false, true, nTaskID, false);
}

void CWorkspacePropSheet::CancelChanges()
{
  // An existing workspace is never deleted here, and a second call finds the ID 0 and does
  // nothing.
  if (m_nNewWorkspaceID == 0 || m_bEditing)
    return;
  // The sheet lets go of its reference before the workspace is deleted; GetStreamID then reads the
  // page again.
  m_tWorkspace = VRW::TObjectRef<VRW::CWorkspace>();
  VRO::CReposViewProxy* pRepos = GetRepos();
  if (VRO::CWorkspaceEnum* pWorkspaces = pRepos != nullptr ? pRepos->GetWorkspaceEnum() : nullptr)
    pWorkspaces->DeleteWorkspace(m_nNewWorkspaceID);
  m_nNewWorkspaceID = 0;
}

} // namespace VWX
} // namespace KOLVEX
