// The server side of a stream's interactive merge: the slow merge begun,
// its change references sent and its start, for the window that shows it.
// It may run on a merge worker's thread; what it needs of the factories,
// the view and the node's own state it takes on the GUI thread.

#include "VWXSlowMergeChangesetNode.h"

#include "VCMFilePath.h"
#include "VRMIConnectionProxyBase.h"
#include "VROIntegStateRemote.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangesetDlgSlowMergeData.h"
#include "VWXChangesetDlgSlowMergeFunctor.h"
#include "VWXGuiThreadCall.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <memory>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

// What the merge needs from the GUI thread.
struct TMergeSetup
{
  VRW::TObjectInvokeRef<VRO::CReposView> tView;
  VRO::TStream tStream;
  VCM::CString strTempDir;
  // Servers from 2009.2 take the references of all the changesets.
  bool bSendReferences = false;
};

// The node is free again however the load ends.
class CLoadingEnd
{
public:
  explicit CLoadingEnd(std::atomic<bool>& bLoading) : m_bLoading(bLoading) {}
  ~CLoadingEnd() { m_bLoading = false; }
  CLoadingEnd(const CLoadingEnd&) = delete;
  CLoadingEnd& operator=(const CLoadingEnd&) = delete;

private:
  std::atomic<bool>& m_bLoading;
};

// A merge that did not load is let go on the server.
class CStateRelease
{
public:
  explicit CStateRelease(VRO::CSlowMergeState* pState) : m_pState(pState) {}
  ~CStateRelease()
  {
    if (m_pState != nullptr)
      m_pState->LetGo();
  }
  CStateRelease(const CStateRelease&) = delete;
  CStateRelease& operator=(const CStateRelease&) = delete;

  void Keep() { m_pState = nullptr; }

private:
  VRO::CSlowMergeState* m_pState;
};

TMergeSetup GetSetup(CStreamNodeFactory* pStreamFactory)
{
  TMergeSetup tSetup;
  if (pStreamFactory == nullptr)
    return tSetup;
  tSetup.tStream = pStreamFactory->GetStream();
  CReposNodeFactory* pRepos = pStreamFactory->GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (pProxy == nullptr)
    return tSetup;
  tSetup.tView = pProxy->GetReposViewOnline();
  VRM::IConnectionProxyBase* pConnection = pProxy->GetProxy();
  tSetup.bSendReferences = pConnection != nullptr && pConnection->IsServerVersionAtLeast(2009, 2, true);
  tSetup.strTempDir = wxGetApp().GetTempDirPath();
  return tSetup;
}

} // namespace

bool CSlowMergeChangesetNode::LoadMerge(bool bContinue, const VCM::CArray<VRO::TChange>& aRemaining, bool bAutoMerge)
{
  m_bLoading = true;
  CLoadingEnd tLoadingEnd(m_bLoading);
  const TMergeSetup tSetup = CallOnGuiThread<TMergeSetup>([this] { return GetSetup(m_pStreamFactory); });
  // Nothing changes the references and the destination while the node is in
  // use.
  const int nReferences = m_astrChangeIDs.GetCount();
  if (!tSetup.tView.IsOk() || nReferences == 0)
    return false;
  VRW::TObjectInvokeRef<VRO::CSlowMergeState> tState = tSetup.tView->BeginSlowMerge();
  if (!tState.IsOk())
    return false;
  CStateRelease tRelease(tState.GetObject());
  if (tSetup.bSendReferences && !tState->SetChangeReferences(m_astrChangeIDs))
    return false;
  const unsigned int nOwnStreamID = tSetup.tStream.nID;
  const bool bRollback = nOwnStreamID == m_nDstStreamID ? !bContinue : false;
  if (!tState->Start(VCM::CFilePath(tSetup.strTempDir), nOwnStreamID, m_astrChangeIDs[nReferences - 1], m_nDstStreamID,
                     bRollback, bContinue))
    return false;

  auto pLoaded = std::make_unique<TLoadedMerge>();
  pLoaded->nDstStreamID = m_nDstStreamID;
  pLoaded->astrChangeIDs = m_astrChangeIDs;
  pLoaded->aRemaining = aRemaining;
  pLoaded->bAutoMerge = bAutoMerge;
  pLoaded->tDstStream.nID = m_nDstStreamID;
  VRO::TStream tDst;
  if (VRO::CStreamEnum* pStreams = tSetup.tView->GetStreamEnum())
  {
    if (pStreams->GetByID(m_nDstStreamID, tDst))
      pLoaded->tDstStream = tDst;
  }
  pLoaded->tState = tState;
  tRelease.Keep();
  // Given up (the application closing), the loaded merge goes here, and
  // lets its state go.
  return RunOnGuiThread([this, &pLoaded] {
    PrepareData(*pLoaded);
    KeepLoadedMerge(std::move(pLoaded));
  });
}

namespace {

// The change the window resolves: the pending changeset the start left in
// the merge's workspace; the server's record of the change when the start
// integrated all of it.
VRO::TChange ChangeOf(VRW::CWorkspace& workspace, const VRO::CSlowMergeState& state)
{
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = workspace.GetPendingChanges();
  if (pending.IsOk() && pending->GetFirst())
    return pending->GetChange();
  return state.GetChange();
}

} // namespace

void CSlowMergeChangesetNode::PrepareData(TLoadedMerge& tMerge)
{
  VRO::CSlowMergeState* pState = tMerge.tState.GetObject();
  CReposNodeFactory* pRepos = m_pStreamFactory != nullptr ? m_pStreamFactory->GetReposFactory() : nullptr;
  if (pState == nullptr || pRepos == nullptr || !pState->refWorkspace.IsOk())
    return;
  CMappingFolderNodePtr root = pRepos->GetMappingNode(pState->refWorkspace);
  CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(root);
  CMappingNodeFactory* pMapping =
    pRoot != nullptr ? static_cast<CMappingNodeFactory*>(pRoot->GetNodeFactory()) : nullptr;
  if (pMapping == nullptr)
    return;
  VRO::TStream tSource;
  if (m_pStreamFactory->GetStream().nID != 0)
    tSource = m_pStreamFactory->GetStream();
  VRO::TStream tDestination;
  CStreamNodePtr dst = m_nDstStreamID != 0 ? pRepos->GetStreamNode(m_nDstStreamID) : CStreamNodePtr();
  if (CStreamNode* pDst = static_cast<CStreamNode*>(dst))
    if (pDst->GetStreamFactory() != nullptr)
      tDestination = pDst->GetStreamFactory()->GetStream();
  auto* pIntegration = new VRO::CIntegStateRemote(pState->GetConnection(), pState, false, VCM::CString());
  tMerge.pData = std::make_unique<CChangesetDlgSlowMergeData>(
    ChangeOf(*pState->refWorkspace.GetObject(), *pState), pMapping, pIntegration, tSource, tDestination);
  tMerge.pData->SetSaveFunctor(new CChangesetDlgSlowMergeFunctor(pRepos, tSource.nID, m_nDstStreamID,
                                                                tMerge.aRemaining, tMerge.bAutoMerge));
}

} // namespace VWX
} // namespace KOLVEX
