// The server side of a stream's interactive merge: the slow merge begun,
// its change references sent and its start, for the window that shows it.
// It may run on a merge worker's thread; what it needs of the factories,
// the view and the node's own state it takes on the GUI thread.

#include "VWXSlowMergeChangesetNode.h"

#include "KVXBaseException.h"
#include "VCMFilePath.h"
#include "VRMIConnectionProxyBase.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXGuiThreadCall.h"
#include "VWXReposNodeFactory.h"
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
    if (m_pState == nullptr)
      return;
    try
    {
      m_pState->Release();
    }
    catch (const EBaseException&)
    {
      // The line went: the server ends the merge with the session.
    }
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
  return RunOnGuiThread([this, &pLoaded] { KeepLoadedMerge(std::move(pLoaded)); });
}

} // namespace VWX
} // namespace KOLVEX
