// The commands of a submitted changeset: merging it into another stream,
// rolling it back in its own stream and running the custom actions offered
// on changesets. Each starts from the node's record and its stream.

#include "VWXChangesetNode.h"

#include "VRMConnectionProxy.h"
#include "VROCustomActionEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamDataEnum.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXCustomActionLoad.h"
#include "VWXFrame.h"
#include "VWXMainFrame.h"
#include "VWXNewReleasePropSheet.h"
#include "VWXNewVersionPropSheet.h"
#include "VWXPerspective.h"
#include "VWXProjectsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSelectCustomActionDlg.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamSelectionDlg.h"
#include "VWXStreamWizard.h"
#include "VWXStreamsNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const long MESSAGE_OK_WARNING = wxOK | wxICON_EXCLAMATION;
// The availability bit of the custom actions offered on changesets.
const uint32_t CUSTOM_ACTION_CHANGESET = 0x10;

void Tell(const VCM::CString& strText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strText, MESSAGE_OK_WARNING, nullptr, VCM::CString(), VCM::CString());
}

void Notify(const wchar_t* pszText)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayNtfMsg(pszText);
}

} // namespace

// The forced merge skips the merge's questions, but a changeset merged into
// the stream it was submitted to would apply its changes a second time: it
// is refused as the normal merge refuses it.
void CChangesetNode::MergeTo(bool bForced)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  const unsigned int nSrcStreamID = pFactory != nullptr ? pFactory->GetStream().nID : 0;
  unsigned int nDstStreamID = 0;
  if (pRepos == nullptr || !PickMergeTarget(pRepos, nSrcStreamID, nDstStreamID))
    return;
  VCM::CArray<VRO::TChange> aChanges;
  aChanges.Add(GetChange());
  pRepos->MergeChangesets(nSrcStreamID, nDstStreamID, aChanges, bForced, false, false);
}

bool CChangesetNode::PickMergeTarget(CReposNodeFactory* pRepos, unsigned int nSrcStreamID, unsigned int& nDstStreamID)
{
  CStreamSelectionDlg picker(GetMainFrameWindow(), pRepos, 0);
  if (picker.ShowModal() != wxID_OK)
    return false;
  nDstStreamID = picker.GetStreamID();
  if (nDstStreamID != nSrcStreamID)
    return true;
  Tell(L"You cannot merge a change into itself. Select another stream.");
  return false;
}

// The rollback says itself why it could not start.
void CChangesetNode::Rollback()
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  if (pRepos != nullptr)
    pRepos->RollbackChangeset(pFactory->GetStream().nID, GetChange());
}

void CChangesetNode::StreamFrom()
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  if (pRepos == nullptr)
    return;
  CStreamWizard wizard(GetMainFrameWindow(), pRepos->GetReposView(), pFactory->GetStream(), GetChange().pszID);
  if (wizard.Run())
    pRepos->GetStreamsNode()->Refresh(-1, true, true);
}

// Offline nothing is said: the command has nothing to ask.
void CChangesetNode::LinkedItemFrom(CPerspectivePtr perspective, bool bRelease)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return;
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items = view->GetStreamDataEnum();
  const unsigned int nItemID = items.IsOk() ? items->GetLinkedStreamDataID(pFactory->GetStream().nID) : 0;
  if (nItemID == 0)
  {
    Notify(L"You cannot create a version or release from a stream which is not a version, feature or release.");
    return;
  }
  CStreamTypeNodePtr parent = pRepos->GetStreamDataNode(nItemID, false);
  if (static_cast<CStreamTypeNode*>(parent) == nullptr)
  {
    Notify(L"Failed to create version or release. Failed to get parent project item.");
    return;
  }
  wxWindow* pWindow = perspective ? perspective.GetContainingWnd() : GetMainFrameWindow();
  const unsigned int nRefNo = GetChange().nServerRefNo;
  if (bRelease)
    CNewReleasePropSheet(pWindow, parent, nRefNo).RunPropertySheet();
  else
    CNewVersionPropSheet(pWindow, parent, nRefNo).RunPropertySheet();
  pRepos->GetProjectsNode()->Refresh(-1, true, true);
}

void CChangesetNode::GetCustomActions()
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  CConnectionNodeFactory* pServer = pRepos != nullptr ? pRepos->GetConnectionFactory() : nullptr;
  CCustomActionLoad load(pServer != nullptr ? pServer->GetConnection() : nullptr, m_bCustomActionsLoaded);
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRO::CCustomActionEnum* pActions =
    pView != nullptr ? load.Actions(pView->GetReposID(), pFactory->GetStream().nID) : nullptr;
  if (pActions == nullptr)
    return;
  // The connection keeps the enumeration: a stale cache is read anew from
  // the server.
  pActions->Reset();
  VCM::CArray<unsigned int> aCommandIDs;
  CSelectCustomActionDlg::CollectActions(*pActions, CUSTOM_ACTION_CHANGESET, m_aCustomActions, aCommandIDs);
  m_bCustomActionsLoaded = true;
}

void CChangesetNode::LaunchCustomActions()
{
  GetCustomActions();
  if (!m_bCustomActionsLoaded || m_aCustomActions.GetCount() == 0)
    return;
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CReposNodeFactory* pRepos = pFactory->GetReposFactory();
  CConnectionNodeFactory* pServer = pRepos->GetConnectionFactory();
  VRM::CConnectionProxy* pConnection = pServer != nullptr ? pServer->GetConnection() : nullptr;
  VRO::CReposViewProxy* pView = pRepos->GetReposView();
  if (pConnection == nullptr || pView == nullptr)
    return;
  CSelectCustomActionDlg tDlg(GetMainFrameWindow(), pConnection, m_aCustomActions, pView->GetReposID(),
                              pFactory->GetStream().nID, GetChange().nServerRefNo);
  tDlg.ShowModal();
}

} // namespace VWX
} // namespace KOLVEX
