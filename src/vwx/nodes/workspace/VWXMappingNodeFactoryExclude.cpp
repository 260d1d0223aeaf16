// Excluding a folder of the workspace's stream from source control: the
// question, the server's exclusion and what its answer leads to.
#include "VWXMappingNodeFactory.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROPolicySetEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VRWPathRules.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXMappingFolderNode.h"
#include "VWXNode.h"
#include "VWXPolicySetsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWorkspaceMessages.h"

namespace KOLVEX {
namespace VWX {

namespace {

// Shown both for a path refused before the server is asked and for a server result without its own
// message.
const wchar_t EXCLUDE_FAILED[] = L"Failed to exclude this folder. Please check the event log for more details.";

} // namespace

// Both exclude commands run this before asking the user, so a refused path gets an error and no
// question. A path with no segments is refused too.
bool CMappingNodeFactory::CheckExcludePath(const VCM::CFilePath& folderPath)
{
  const int nCount = folderPath.GetSegmentCount();
  bool bSafe = nCount > 0;
  // The loop ends at the first segment that fails, so one bad name anywhere in the path refuses
  // the whole folder.
  for (int i = 0; i < nCount && bSafe; ++i)
    bSafe = VRW::CPathRules::IsSafeItem(folderPath.GetSegment(i));
  if (!bSafe)
    CWorkspaceMessages::Error(GetWorkspace(), EXCLUDE_FAILED);
  return bSafe;
}

bool CMappingNodeFactory::ConfirmExclude(const VCM::CFilePath& folderPath)
{
  const VCM::CString strMessage(wxString::Format(L"Are you sure you want to exclude the folder '%s'?",
                                                 wxString(folderPath.GeneratePath(L'/', false))));
  return wxGetApp().DisplayMessage(strMessage, wxYES_NO | wxICON_QUESTION, nullptr, VCM::CString(),
                                   VCM::CString(L"ExcludeFolderConfirmation")) == wxID_YES;
}

// Fills the view and stream ID that AddExclusion uses, so it must return true before that call. A
// false return shows no message here, and the callers just stop.
bool CMappingNodeFactory::FindExcludeTarget(TExcludeTarget& target)
{
  VRO::CReposViewProxy* pRepos = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  target.view = pRepos != nullptr ? pRepos->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!target.view.IsOk())
    return false;
  // Without the stream there is no stream ID to exclude in.
  CStreamNodeFactory* pStreams = GetStreamFactory();
  if (pStreams == nullptr)
    return false;
  target.nStreamID = pStreams->GetStream().nID;
  // A stream ID of 0 counts as having no stream.
  return target.nStreamID != 0;
}

// Returns nothing to the caller: each failure is told to the user here. Once the server has
// accepted the exclusion, no later step takes it back.
void CMappingNodeFactory::AddExclusion(CPerspectivePtr perspective, TExcludeTarget& target,
                                       const VCM::CFilePath& folderPath)
{
  VCM::CFilePath pattern(folderPath);
  pattern.Add(L"*");
  const unsigned char nResult = target.view->AddExcludePath(target.nStreamID, pattern);
  // Result 4 has to be tested before the general non-zero test, which would otherwise give it the
  // less helpful message.
  if (nResult == 4)
  {
    CWorkspaceMessages::Error(GetWorkspace(), L"Failed to exclude this folder. To use this feature you must enable "
                                              L"the 'Exclude Folders and Files' stream permission in the stream "
                                              L"properties.");
    return;
  }
  if (nResult != 0)
  {
    CWorkspaceMessages::Error(GetWorkspace(), EXCLUDE_FAILED);
    return;
  }
  // The server's policies may follow the exclusion: they are fetched again.
  VRM::CConnectionProxy* pConnection = GetConnection();
  VRW::TObjectInvokeRef<VRM::CConnection> online =
    pConnection != nullptr ? pConnection->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
  if (online.IsOk())
  {
    if (VRO::CPolicySetEnum* pPolicies = online->GetPolicySetEnum())
      pPolicies->Reset();
    if (CConnectionNodeFactory* pServer = GetConnectionFactory())
    {
      CNodePtr policies(pServer->GetPolicySetsNode());
      // A policy node that is not initialised yet is left alone.
      if (static_cast<CNode*>(policies) != nullptr && policies->IsInitialised())
        policies->Refresh(-1, true, true);
    }
  }
  // Cancel skips only the workspace update; the exclusion stays on the server.
  if (wxGetApp().DisplayMessage(VCM::CString(L"The workspace needs to be updated for these changes to be applied."),
                                wxOK | wxCANCEL | wxICON_QUESTION, nullptr, VCM::CString(),
                                VCM::CString(L"UpdateWorkspaceAfterExcludingFolder")) != wxID_OK)
    return;
  CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(GetMappingNode());
  // A missing root node and an update that returns false end in the same message.
  if (pRoot == nullptr || !pRoot->DoAsyncUpdate(perspective, true, false, 0, false))
    CWorkspaceMessages::Error(GetWorkspace(), L"Failed to update the workspace to latest.");
}

void CMappingNodeFactory::ExcludeFolderPath(CPerspectivePtr perspective, const VCM::CFilePath& folderPath)
{
  // The path is checked first, so the user is never asked about a refused folder. Unlike
  // ExcludeFolder, this route reverts and deletes nothing locally.
  if (!CheckExcludePath(folderPath) || !ConfirmExclude(folderPath))
    return;
  TExcludeTarget target;
  if (!FindExcludeTarget(target))
    return;
  AddExclusion(perspective, target, folderPath);
}

} // namespace VWX
} // namespace KOLVEX
