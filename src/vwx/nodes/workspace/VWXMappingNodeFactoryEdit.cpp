// Check out: the selection's files put under change in the workspace's
// default local changeset, in one change proxy committed once.

#include "VWXMappingNodeFactory.h"

#include "KVXBaseException.h"
#include "VCMIntegrations.h"
#include "VRMConnectionProxy.h"
#include "VROFile.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXCheckedOutRenewal.h"
#include "VWXFileOpProgress.h"
#include "VWXFileSelectionDlg.h"
#include "VWXMainFrame.h"
#include "VWXMsgBox.h"
#include "VWXWorkspaceFileOp.h"

#include <memory>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

// More paths than this show the progress.
const int PROGRESS_ABOVE = 10;

// True when the check-outs were committed. A commit that fails has put the
// server, the disk and the database back; a failure the commit raises (its
// database refused a row) is named in the log here, and the command goes
// on to close its progress like any other failure.
bool CommitEdits(VRW::CChangeProxy& proxy, bool bProgress)
{
  try
  {
    return !proxy.Commit(bProgress);
  }
  catch (const EBaseException& failure)
  {
    WarnOfFileOp(wxString::Format(L"Failed to commit the changes. %s", failure.GetErrorMessage().wc_str()));
    return false;
  }
}
// From this many paths on, no file is asked about its revision.
const int NO_REVISION_CHECK_FROM = 100;
// From this many selected nodes on, the server is not asked for locks
// and heads first.
const int NO_SERVER_REFRESH_FROM = 50;
const unsigned int EDIT_WRITABLE = 2;
const unsigned int EDIT_ASK_SERVER = 8;

const wchar_t LOCK_HELP[] =
  L"One or more of the files you are trying to check out are locked by another developer. If you wait for the "
  L"developer to submit the changes then you will be able to check the files out.%s%sAlternatively a user with the "
  L"'File Lock Administrator' policy enabled can delete the lock in the Administration view by going to the stream "
  L"and deleting the local changeset, or right-clicking on the file and deleting the lock.";

const wchar_t SYNC_WARNING[] =
  L"File '%s' has been synchronised to a previous revision.\n\nChecking out this file will mean you can't get back "
  L"the latest changes without losing any new edits.\n\nAre you sure you want to checkout the file?";

const wchar_t* EditFailureReason(VRW::TFileResult nResult)
{
  switch (nResult)
  {
  case VRW::frNotControlled:
    return L"the file is not under source control";
  case VRW::frLocalFileMissing:
    return L"the local file does not exist";
  case VRW::frAlreadyCheckedOut:
    return L"the file is already checked out";
  case VRW::frPendingReview:
    return L"the file has a pending review on the server";
  case VRW::frStaticSharedFolder:
    return L"the file is part of a static shared folder";
  default:
    return L"an unexpected error occurred";
  }
}

// Whether the user still wants a file held at an older revision than the
// stream's latest checked out; a file at its latest asks nothing.
bool ConfirmOlderRevision(VRW::CWorkspace& workspace, const VCM::CFilePath& path, const VCM::CString& strLocal)
{
  unsigned int nID = 0;
  VRO::TFile file;
  if (!workspace.GetFileDetails(path, nID, file) || file.nRevision == file.nHeadRevision)
    return true;
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr)
    return false;
  const int nAnswer = pApp->DisplayMessage(wxString::Format(SYNC_WARNING, strLocal.wc_str()),
                                           wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, nullptr,
                                           L"Synchronize File", L"MsgSyncFileWarning");
  return nAnswer == wxID_YES;
}

void ShowLockHelp()
{
  CApplication* pApp = CApplication::GetInstance();
  CMessageBox box(pApp != nullptr ? pApp->GetVisibleFrame() : nullptr, L"Locked Files",
                  wxString::Format(LOCK_HELP, L"\n", L"\n"), wxOK | wxICON_INFORMATION, L"MsgLockHelp");
  box.ShowModal();
}

} // namespace

bool CMappingNodeFactory::FileEdit(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh,
                                   VCM::CArray<VCM::TIntegrations>* pIntegrations)
{
  CheckActiveIssues();
  CCheckedOutRenewal renewal(*this);
  VCM::CArray<VCM::CFilePath> aPaths;
  VCM::CArray<VCM::TIntegrations> aEntries;
  bool bHasFolders = false;
  GetFilePaths(aNodes, CMappingFolderItemNode::GET_NOT_CHECKED_OUT, aPaths, bHasFolders, pIntegrations,
               pIntegrations != nullptr ? &aEntries : nullptr);

  // Only a folder's files are offered for choosing; files the user named
  // are all taken.
  std::unique_ptr<CFileSelectionDlg> pChooser;
  if (bHasFolders)
  {
    pChooser.reset(
      new CFileSelectionDlg(GetMainFrameWindow(), std::move(aPaths), L"Checkout Files"));
    if (pChooser->ShowModal() != wxID_OK)
      return false;
  }
  // The dialog holds the paths it offered, row by row.
  const VCM::CArray<VCM::CFilePath>& aOffered = pChooser != nullptr ? pChooser->GetFiles() : aPaths;

  VRW::CWorkspacePtr workspace(m_tWorkspace);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
    workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  CFileOpProgress progress(GetConnection());
  if (!proxy.IsOk())
    return false;
  const int nCount = aOffered.GetCount();
  if (nCount > PROGRESS_ABOVE)
    progress.Begin(wxString::Format(L"Editing %d files", nCount).wc_str(), 2, L"Creating change records", nCount);
  const unsigned int nOptions =
    aNodes.GetCount() < NO_SERVER_REFRESH_FROM ? EDIT_WRITABLE | EDIT_ASK_SERVER : EDIT_WRITABLE;

  CWorkspaceFileOp op(*workspace.GetObject());
  bool bLocked = false;
  bool bFailed = false;
  for (int i = 0; i < nCount && !bFailed; ++i)
  {
    if (pChooser == nullptr || pChooser->IncludeFile(i))
    {
      VCM::CFilePath path(aOffered[i]);
      // The local path only names the file in a question or a warning.
      if (!op.CheckTarget(path))
      {
        WarnOfFileOp(wxString::Format(L"Failed to edit file '%s' - %s", op.LocalText(path).wc_str(),
                                      EditFailureReason(VRW::frFailed)));
        bFailed = true;
        break;
      }
      if (nCount < NO_REVISION_CHECK_FROM &&
          !ConfirmOlderRevision(*workspace.GetObject(), path, op.LocalText(path)))
      {
        bFailed = true;
        break;
      }
      const VCM::TIntegrations* pEntry = i < aEntries.GetCount() ? &aEntries[i] : nullptr;
      const VRW::TFileResult nResult = proxy->EditFile(path, nOptions, pEntry, VCM::CString(), false);
      if (nResult == VRW::frLockedByOther)
        bLocked = true;
      else if (nResult != VRW::frSuccess)
      {
        WarnOfFileOp(
          wxString::Format(L"Failed to edit file '%s' - %s", op.LocalText(path).wc_str(), EditFailureReason(nResult)));
        bFailed = true;
        break;
      }
    }
    progress.Update(i);
  }
  progress.EndStep();

  // After a failure the proxy goes uncommitted: none of this call's edits
  // take effect. A committed one tells the renewal what it wrote.
  if (!bFailed)
    renewal.BeforeCommit();
  const bool bDone = !bFailed && CommitEdits(*proxy.GetObject(), progress.IsShown());
  if (!bDone)
    proxy = VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  if (bLocked)
    ShowLockHelp();
  progress.End();
  if (!bDone || !bRefresh)
    return bDone;
  const VCM::CArray<CNodePtr> aCurrent = renewal.Renew(aNodes, *proxy.GetObject());
  if (aCurrent.GetCount() == 0)
    RefreshParentNodes(aNodes);
  else
    RefreshParentNodes(aNodes, aCurrent);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
