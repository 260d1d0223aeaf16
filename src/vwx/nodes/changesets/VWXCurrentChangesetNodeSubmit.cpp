// The long operations of a local changeset: preparing a submit (the checks
// the options ask for, then the changeset window), preparing a shelve, and
// reverting the files that hold no change on a worker thread.

#include "VWXCurrentChangesetNode.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMProgressBarAuto.h"
#include "VROOptionsConfig.h"
#include "VRWChangeProxy.h"
#include "VRWConsistencyCheck.h"
#include "VRWPathRules.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPerspective.h"
#include "VWXWSChangesetDlgNode.h"
#include "VWXWindowTaskWorker.h"

#include <wx/defs.h>

#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

// Above this many items the search for unchanged files is asked for first.
const uint32_t MANY_ITEMS = 500;
// The consistency check's option that leaves it unforced.
const unsigned int CHECK_UNFORCED = 64;

const wchar_t MANY_FILES_WARNING[] =
  L"You currently have the 'Revert Unchanged Files' option checked. With lots of files this will significantly slow "
  L"down launching the Changeset Dialog. You can permanently remove this feature in the 'Options | Submit' page. Do "
  L"you want to continue to look for unchanged files?";
const wchar_t REVERT_ONE_QUESTION[] = L"Are you sure you want to revert '%s' which is unchanged?%s%sYou can "
                                      L"permanently remove this feature in the 'Options | Submit' page.";
const wchar_t REVERT_MANY_QUESTION[] =
  L"Are you sure you want to revert the %d unchanged files belonging to this changeset?%s%sYou can permanently "
  L"remove this feature in the 'Options | Submit' page.";
const wchar_t REVERT_FAILED[] = L"Failed to revert unchanged files: %s";

// The worker's record: the workspace the task works in, and what ended it
// when a core exception did.
struct TRevertUnchangedData
{
  VRW::CWorkspacePtr workspace;
  // The repository's server connection and the changeset's number, taken
  // on the GUI thread: the task asks no factory.
  VRM::IConnectionProxyBase* pConnection;
  uint32_t nChangeID;
  VCM::CString strFailure;
};

int Ask(const wchar_t* pszText, long nStyle, const wchar_t* pszName)
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->DisplayMessage(pszText, nStyle, nullptr, VCM::CString(), pszName) : wxID_NO;
}

// The file as the user knows it: its place on disk, or the path below the
// workspace for one the workspace's rules refuse.
VCM::CString FullPath(VRW::CWorkspace& workspace, const VCM::CFilePath& file)
{
  const VCM::CString strRelative = file.GeneratePath();
  if (!VRW::CPathRules::IsSafeRelative(strRelative))
    return strRelative;
  return workspace.MakeExternalPath(file).GeneratePath(L'/', true);
}

// Reverts each file in order; the progress, when there is a connection,
// stands at nFirst after the first file and one more after each.
void RevertEach(VRW::CChangeProxy& proxy, VCM::CArray<VCM::CFilePath>& aFiles, VRM::IConnectionProxyBase* pConnection,
                int nFirst)
{
  if (pConnection != nullptr)
    pConnection->OnProgressBegin(L"Reverting Files", aFiles.GetCount(), false, false);
  for (int i = 0; i < aFiles.GetCount(); ++i)
  {
    proxy.RevertFile(aFiles[i], 0, false);
    if (pConnection != nullptr)
      pConnection->OnProgressUpdate(nFirst + i, nullptr);
  }
}

} // namespace

// ---- submit -------------------------------------------------------------------------------------

// A perspective that could not save what its editors hold stops the submit:
// it would send the bytes as they were before the edit.
bool CCurrentChangesetNode::SubmitChanges(CPerspectivePtr perspective, const VCM::CArray<unsigned int>& aItemIDs,
                                          bool bCheck)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || (perspective && !perspective->OnPreSubmit()))
    return false;
  if (bCheck)
    RunSubmitChecks();
  if (GetChildCount() != static_cast<int>(GetChange().nItemCount))
    Refresh(0, true, false);
  if (GetChildCount() == 0)
  {
    if (CFrame* pFrame = CFrame::GetMainFrame())
      pFrame->DisplayInfoMsg(L"There are no changes to submit.");
    return false;
  }
  CWSChangesetDlgNodePtr dialog = pFactory->GetWSChangesetDlgNode(GetChange(), CHANGESET_DLG_SUBMIT, aItemIDs);
  if (!static_cast<CWSChangesetDlgNode*>(dialog))
    return false;
  perspective->OpenWindow(CNodePtr(dialog), WND_LAUNCH_DEFAULT, 0);
  return true;
}

bool CCurrentChangesetNode::SubmitChanges(CPerspectivePtr perspective)
{
  return SubmitChanges(perspective, VCM::CArray<unsigned int>(), true);
}

// A check that changed the workspace has just listed every file afresh:
// looking for unchanged files as well would only repeat the walk.
void CCurrentChangesetNode::RunSubmitChecks()
{
  const VRO::COptionsConfig options;
  bool bRevertUnchanged = options.GetRevertUnchanged();
  if (options.GetAutoCheckConsistency() && AutoCheckConsistency(options))
    bRevertUnchanged = false;
  if (bRevertUnchanged)
    OfferRevertUnchanged();
}

bool CCurrentChangesetNode::AutoCheckConsistency(const VRO::COptionsConfig& options)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  const VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
  if (!workspace.IsOk())
    return false;
  VRW::CConsistencyCheck check(workspace);
  VCM::CArray<VCM::CFilePath> aPaths;
  aPaths.Add(VCM::CFilePath());
  VCM::CArray<VCM::CFilePath> aIncludes;
  VCM::CArray<VCM::CFilePath> aExcludes;
  options.GetConsistencyFilters(workspace->GetWorkspaceID(), true, aIncludes);
  options.GetConsistencyFilters(workspace->GetWorkspaceID(), false, aExcludes);
  const unsigned int nFlags = options.GetConsistencyCheckFlags();
  if (!check.Analyse(aPaths, nFlags, (nFlags & CHECK_UNFORCED) != 0, aIncludes, aExcludes))
    return false;
  const int nResult = check.PerformActions(check.m_aNewFiles, VCM::CArray<VCM::CString>(), check.m_aNewFolders,
                                           check.m_aEditedFiles, check.m_aMissingFiles, check.m_aMissingFolders,
                                           false, check.m_aRenamedTo, check.m_aRenamedFrom, check.m_aUnchangedFiles,
                                           check.m_aReadOnlyFiles, check.m_aWritableFiles, VCM::CString());
  Refresh(0, true, false);
  pFactory->Refresh(true);
  if (nResult != VRW::CConsistencyCheck::ACTIONS_DONE && nResult != VRW::CConsistencyCheck::ACTIONS_NONE)
  {
    if (CFrame* pFrame = CFrame::GetMainFrame())
      pFrame->DisplayErrorMsg(L"Failed to check file consistency", false);
  }
  return true;
}

void CCurrentChangesetNode::OfferRevertUnchanged()
{
  if (GetChange().nItemCount > MANY_ITEMS &&
      Ask(MANY_FILES_WARNING, wxYES_NO | wxICON_WARNING, L"ChangsetDlgRevertUnchangedManyFilesWarning") == wxID_NO)
    return;
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
    workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  if (!proxy.IsOk())
    return;
  VRM::IConnectionProxyBase* pConnection = pFactory->GetConnection();
  VCM::CArray<VCM::CFilePath> aFiles;
  VRM::CProgressBarAuto progress(pConnection);
  const int nResult = proxy->GetUnchangedFiles(GetChange().nID, aFiles, progress);
  progress.End();
  if (nResult != 0 || aFiles.GetCount() == 0)
    return;
  const wxString strQuestion =
    aFiles.GetCount() == 1
      ? wxString::Format(REVERT_ONE_QUESTION, FullPath(*workspace.GetObject(), aFiles[0]).wc_str(), L"\n", L"\n")
      : wxString::Format(REVERT_MANY_QUESTION, aFiles.GetCount(), L"\n", L"\n");
  if (Ask(strQuestion.wc_str(), wxYES_NO | wxICON_QUESTION, L"ChangsetDlgDoRevertUnchangedFilesQuestion") != wxID_YES)
    return;
  RevertEach(*proxy.GetObject(), aFiles, pConnection, 1);
  if (pConnection != nullptr)
    pConnection->OnProgressEnd();
  proxy->Commit(false);
  Refresh(0, true, false);
  pFactory->Refresh(true);
}

// ---- shelve -------------------------------------------------------------------------------------

bool CCurrentChangesetNode::ShelveChanges(CPerspectivePtr perspective, bool bRevert)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || (perspective && !perspective->OnPreSubmit()))
    return false;
  VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
    workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  if (!proxy.IsOk())
    return false;
  CWSChangesetDlgNodePtr dialog = pFactory->GetWSChangesetDlgNode(
    GetChange(), bRevert ? CHANGESET_DLG_SHELVE_AND_REVERT : CHANGESET_DLG_SHELVE, VCM::CArray<unsigned int>());
  if (!static_cast<CWSChangesetDlgNode*>(dialog))
    return false;
  perspective->OpenWindow(CNodePtr(dialog), WND_LAUNCH_DEFAULT, 0);
  return true;
}

// ---- revert unchanged files ---------------------------------------------------------------------

void CCurrentChangesetNode::RevertUnchangedFiles(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr)
    return;
  TRevertUnchangedData* pData = new TRevertUnchangedData{pFactory->GetWorkspace(), pFactory->GetConnection(), GetChange().nID, VCM::CString()};
  new CWindowTaskWorker(perspective.GetContainingWnd(), this,
                        static_cast<CWindowTaskWorker::TMethod>(&CCurrentChangesetNode::OnRevertUnchangedWorker),
                        static_cast<CWindowTaskWorker::TMethod>(&CCurrentChangesetNode::OnRevertUnchangedComplete),
                        pData, CWindowTaskWorker::Deleting<TRevertUnchangedData>());
}

// No question: the command acts at once on every unchanged file. A core
// exception ends the progress shown so far and goes on to the worker,
// which logs it; the completion tells the user.
void CCurrentChangesetNode::OnRevertUnchangedWorker(void* pData)
{
  TRevertUnchangedData& data = *static_cast<TRevertUnchangedData*>(pData);
  VRW::CWorkspacePtr workspace = data.workspace;
  if (!workspace.IsOk())
    return;
  VRM::IConnectionProxyBase* pWsConnection = workspace->GetConnection();
  VRM::IConnectionProxyBase* pConnection = data.pConnection;
  bool bReverting = false;
  if (pWsConnection != nullptr)
    pWsConnection->OnMultiProgressBegin(L"Checking for unchanged files", 2);
  VRM::CProgressBarAuto progress(pConnection);
  try
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace->GetChangeProxy(nullptr, true);
    VCM::CArray<VCM::CFilePath> aFiles;
    if (proxy.IsOk() && proxy->GetUnchangedFiles(data.nChangeID, aFiles, progress) == 0 && aFiles.GetCount() > 0)
    {
      progress.End();
      bReverting = pConnection != nullptr;
      RevertEach(*proxy.GetObject(), aFiles, pConnection, 0);
      proxy->Commit(false);
    }
    progress.End();
  }
  catch (const EBaseException& e)
  {
    data.strFailure = e.GetErrorMessage();
    EndRevertProgress(progress, bReverting ? pConnection : nullptr, pWsConnection);
    throw;
  }
  EndRevertProgress(progress, bReverting ? pConnection : nullptr, pWsConnection);
}

void CCurrentChangesetNode::EndRevertProgress(VRM::CProgressBarAuto& progress, VRM::IConnectionProxyBase* pReverting,
                                              VRM::IConnectionProxyBase* pWsConnection)
{
  progress.End();
  if (pReverting != nullptr)
    pReverting->OnProgressEnd();
  if (pWsConnection != nullptr)
    pWsConnection->OnMultiProgressEnd();
}

void CCurrentChangesetNode::OnRevertUnchangedComplete(void* pData)
{
  std::unique_ptr<TRevertUnchangedData> data(static_cast<TRevertUnchangedData*>(pData));
  if (CWindowTaskWorker::HasCompletingTaskFailed())
  {
    if (CFrame* pFrame = CFrame::GetMainFrame())
      pFrame->DisplayWarningMsg(wxString::Format(REVERT_FAILED, data->strFailure.wc_str()));
  }
  try
  {
    GetMappingFactory()->Refresh(true);
  }
  catch (const EBaseException&)
  {
    // The workspace shows what it showed; the next refresh tries again.
  }
}

} // namespace VWX
} // namespace KOLVEX
