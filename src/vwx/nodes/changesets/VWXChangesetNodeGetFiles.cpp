// Get Files: the stream's files as a changeset left them, written into a
// folder the user chooses. A workspace of the stream is registered on that
// folder for the while, brought up to date and synchronised to the
// changeset, then removed again; the files stay. The workspace update and
// synchronisation place every file, so nothing is written outside the
// folder.

#include "VWXChangesetNode.h"

#include "VCMFilePath.h"
#include "VROReposViewProxy.h"
#include "VROSyncState.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

#include <wx/dir.h>
#include <wx/dirdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

const long MESSAGE_OK_CANCEL_WARNING = wxOK | wxCANCEL | wxICON_EXCLAMATION;
const long MESSAGE_OK_WARNING = wxOK | wxICON_EXCLAMATION;

bool AskWithDirDialog(wxWindow* pParent, wxString& strChosen)
{
  wxDirDialog dialog(pParent, L"Download Folder", wxEmptyString, wxDD_DEFAULT_STYLE);
  if (dialog.ShowModal() != wxID_OK)
    return false;
  strChosen = dialog.GetPath();
  return true;
}

CChangesetNode::TAskFolder& DownloadFolderAsker()
{
  static CChangesetNode::TAskFolder s_fnAsk = AskWithDirDialog;
  return s_fnAsk;
}

// A folder holding anything is about to be written over: the user agrees
// first. One that cannot be read is not known to be empty.
bool MayWriteInto(const wxString& strFolder)
{
  if (!wxDir::Exists(strFolder))
    return true;
  wxDir dir(strFolder);
  if (dir.IsOpened() && !dir.HasFiles(wxEmptyString) && !dir.HasSubDirs(wxEmptyString))
    return true;
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr &&
         pApp->DisplayMessage(L"Files in this directory will be overwritten by Kolvex.", MESSAGE_OK_CANCEL_WARNING,
                              nullptr, VCM::CString(), VCM::CString()) == wxID_OK;
}

} // namespace

void CChangesetNode::SetDownloadFolderAsker(const TAskFolder& fnAsk)
{
  DownloadFolderAsker() = fnAsk ? fnAsk : TAskFolder(AskWithDirDialog);
}

void CChangesetNode::GetFiles(CPerspectivePtr perspective)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  if (pFactory == nullptr || pFactory->GetReposFactory() == nullptr)
    return;
  wxString strFolder;
  if (!DownloadFolderAsker()(perspective ? perspective.GetContainingWnd() : GetMainFrameWindow(), strFolder))
    return;
  if (!MayWriteInto(strFolder))
    return;
  const VRO::TStream& stream = pFactory->GetStream();
  const VRO::TChange& change = GetChange();
  VCM::CFilePath folder;
  uint32_t nWorkspaceID = 0;
  const bool bParsed = folder.Parse(strFolder, -1, false);
  const bool bDone = bParsed && DownloadInto(perspective, folder, nWorkspaceID);
  if (nWorkspaceID != 0)
  {
    VRO::CReposViewProxy* pView = pFactory->GetReposFactory()->GetReposView();
    VRO::CWorkspaceEnum* pWorkspaces = pView != nullptr ? pView->GetWorkspaceEnum() : nullptr;
    if (pWorkspaces != nullptr)
      pWorkspaces->DeleteWorkspace(nWorkspaceID);
  }
  VCM::CString strText;
  if (bDone)
  {
    strText.DoFormatUnicode(L"The '%s' files at changeset '%s' have successfully downloaded to '%s'.",
                            stream.strName.wc_str(), change.pszID.ToString().wc_str(), strFolder.wc_str());
    if (CFrame* pFrame = CFrame::GetMainFrame())
      pFrame->DisplayNtfMsg(strText);
    return;
  }
  // A failure after the folder was chosen is told: the folder may hold
  // part of the files.
  strText.DoFormatUnicode(L"Failed to download the '%s' files at changeset '%s' to '%s'. The folder may hold some of "
                          L"them.",
                          stream.strName.wc_str(), change.pszID.ToString().wc_str(), strFolder.wc_str());
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strText, MESSAGE_OK_WARNING, nullptr, VCM::CString(), VCM::CString());
}

bool CChangesetNode::DownloadInto(CPerspectivePtr perspective, const VCM::CFilePath& folder, uint32_t& nWorkspaceID)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CReposNodeFactory* pRepos = pFactory->GetReposFactory();
  VRO::CReposViewProxy* pView = pRepos->GetReposView();
  VRO::CWorkspaceEnum* pWorkspaces = pView != nullptr ? pView->GetWorkspaceEnum() : nullptr;
  if (pWorkspaces == nullptr)
    return false;
  const VRO::TStream& stream = pFactory->GetStream();
  VCM::CArray<VCM::CFilePath> aRootPaths;
  aRootPaths.Add(VCM::CFilePath());
  VCM::CArray<VCM::CFilePath> aMappedPaths;
  aMappedPaths.Add(folder);
  if (!pWorkspaces->AddWorkspace(stream.nID, 1, stream.strName, aRootPaths, aMappedPaths, &nWorkspaceID, false, false,
                                 false, L"Temporary Workspace", false, false) ||
      nWorkspaceID == 0)
    return false;
  VRW::TObjectRef<VRW::CWorkspace> workspace = pWorkspaces->GetWorkspaceByID(nWorkspaceID);
  if (!workspace.IsOk())
    return false;
  CMappingFolderNodePtr rootPtr = pRepos->GetMappingNode(workspace);
  CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(rootPtr);
  if (pRoot == nullptr || !pRoot->DoSynchronousUpdate(perspective, false, true, 0, true))
    return false;
  VRO::CSyncState state(VRW::CWorkspacePtr(workspace), nullptr);
  pRoot->CheckFolderID();
  state.AddFolder(pRoot->GetFolderID(), pRoot->GetParentFolderID(), pRoot->GetPath());
  if (!state.SyncToChangeset(GetChange().pszID))
  {
    state.Cleanup();
    return false;
  }
  state.Finalise();
  return true;
}

} // namespace VWX
} // namespace KOLVEX
