// A pending changeset's state is prepared for resolving as its window
// opens: the server's versions of the conflicts not kept yet are fetched
// and every local file is read, which for a large changeset held the GUI
// thread far longer than the event loop may wait. It runs on a worker over
// the repository's loader session, a connection of its own that is never
// put into the workspace, so that nothing on the GUI thread (the window's
// pages, the idle refresh, an update that opened the window) reads it
// meanwhile. The completion comes back to the GUI thread; with the window
// gone by then it is dropped, and the clean-up the window left runs there.

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VROIntegState.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgResolveData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXFrame.h"
#include "VWXLoaderSession.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXWindowTaskWorker.h"

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t PREPARE_FAILED[] = L"Failed to prepare the pending changeset for resolving.";

// The repository's view when its server may be asked without connecting
// again here: connected, or to be connected on the next call.
VRO::CReposViewProxy* AskableView(CMappingNodeFactory* pFactory)
{
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRM::IConnectionProxyBase* pProxy = pView != nullptr ? pView->GetProxy() : nullptr;
  return pProxy != nullptr && (pProxy->IsConnected() || pProxy->ShouldAutoConnect()) ? pView : nullptr;
}

} // namespace

// The worker writes the error and the flag only, before it ends; the owner
// is read and cleared on the GUI thread alone (the window's destructor, the
// completion), so none of them needs a lock.
struct CChangesetDlgResolveData::TPreparation
{
  // Null once the window went.
  CChangesetDlgResolveData* pOwner = nullptr;
  std::shared_ptr<VRO::CIntegState> pState;
  std::shared_ptr<CLoaderLease> pLease;
  // The worker was started: it holds the state until its completion.
  bool bStarted = false;
  // The session had no view of the repository: nothing was prepared.
  bool bNoView = false;
  VCM::CString strError;
};

bool CChangesetDlgResolveData::IsClientEnding()
{
  CFrame* pFrame = wxTheApp != nullptr ? wxGetApp().GetFrame() : nullptr;
  return pFrame == nullptr || pFrame->IsSessionEnding();
}

void CChangesetDlgResolveData::DoInitialise()
{
  CChangesetDlgWorkspaceData::DoInitialise();
  if (!m_pState)
    return;
  if (!MayPrepareOnWorker())
  {
    PrepareHere();
    return;
  }
  auto pPreparation = std::make_shared<TPreparation>();
  pPreparation->pOwner = this;
  pPreparation->pState = m_pState;
  m_pPreparation = pPreparation;
  // The worker reads and writes the workspace's database a great deal: it
  // starts at the loop's next turn rather than here, so that the reads the
  // window's making does before that turn do not wait behind it.
  wxTheApp->CallAfter([pPreparation] { StartPreparation(pPreparation); });
}

// An interactive merge's versions come over the merge object's own
// connection, and a workspace on a job's clone (an update still under way)
// is that job's: both are prepared here, as is a state whose server cannot
// be asked without connecting.
bool CChangesetDlgResolveData::MayPrepareOnWorker() const
{
  CMappingNodeFactory* pFactory = GetFactory();
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  const VRM::IConnectionProxyBase* pOwn = pFactory != nullptr ? pFactory->GetConnection() : nullptr;
  return PreparesOnWorker() && workspace.IsOk() && pOwn != nullptr && workspace->GetConnection() == pOwn &&
         AskableView(pFactory) != nullptr && CApplication::GetInstance() != nullptr;
}

void CChangesetDlgResolveData::StartPreparation(const std::shared_ptr<TPreparation>& pPreparation)
{
  CChangesetDlgResolveData* pOwner = pPreparation->pOwner;
  // The window went first: its destructor cleaned the state up.
  if (pOwner == nullptr)
    return;
  // The window goes at the end of this pass: its destructor cleans up.
  if (pOwner->m_pDlg != nullptr && IsGoneOrGoing(pOwner->m_pDlg))
  {
    pOwner->m_pPreparation.reset();
    return;
  }
  // The workspace went on a job's clone, or its server offline, meanwhile.
  if (!pOwner->MayPrepareOnWorker())
  {
    pOwner->m_pPreparation.reset();
    pOwner->PrepareHere();
    pOwner->OnPrepared(VCM::CString());
    return;
  }
  CMappingNodeFactory* pFactory = pOwner->GetFactory();
  const VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
  pPreparation->bStarted = true;
  pPreparation->pLease = pFactory->GetReposFactory()->GetLoaderSession().Take(AskableView(pFactory));
  const uint32_t nChangeID = pOwner->m_tChange.nID;
  // The completion is not tied to the window: a window gone meanwhile still
  // leaves the state's clean-up, which belongs on the GUI thread.
  RunTask(
    nullptr, [pPreparation, workspace, nChangeID] { Prepare(*pPreparation, workspace, nChangeID); },
    [pPreparation] { EndPreparation(*pPreparation); });
}

// The view is let go and the session ended before the completion: both
// call over the session, which only this thread uses.
void CChangesetDlgResolveData::Prepare(TPreparation& tPreparation, const VRW::CWorkspacePtr& workspace,
                                       uint32_t nChangeID)
{
  VRO::CIntegState& tState = *tPreparation.pState;
  try
  {
    VRO::CReposViewProxy* pView = tPreparation.pLease->GetView();
    VRW::TObjectInvokeRef<VRO::CReposView> view =
      pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
    tPreparation.bNoView = !view.IsOk();
    if (view.IsOk())
    {
      tState.UseView(view);
      if (!tState.PrepareResolve(true, nChangeID))
        tPreparation.strError = PREPARE_FAILED;
    }
  }
  catch (const EBaseException& e)
  {
    tPreparation.strError = e.GetErrorMessage();
  }
  catch (...)
  {
    // Whatever else failed, the lease is ended and the thread's database
    // closed below: a lease left held keeps the repository's session from
    // every later load.
    tPreparation.strError = PREPARE_FAILED;
  }
  // The state calls over the workspace's own view again, on the GUI thread.
  tState.UseView(VRW::TObjectInvokeRef<VRO::CReposView>());
  tPreparation.pLease->End();
  workspace->CloseThreadDB();
}

void CChangesetDlgResolveData::PrepareHere()
{
  try
  {
    if (!m_pState->PrepareResolve(true, m_tChange.nID))
      ReportError(PREPARE_FAILED);
  }
  catch (const EBaseException& e)
  {
    ReportError(e.GetErrorMessage().wc_str());
  }
}

void CChangesetDlgResolveData::EndPreparation(TPreparation& tPreparation)
{
  CChangesetDlgResolveData* pOwner = tPreparation.pOwner;
  if (pOwner == nullptr)
  {
    CleanUpAbandoned(tPreparation);
    return;
  }
  // The closure holds the record on: letting the window's hold go is safe.
  pOwner->m_pPreparation.reset();
  // A window waiting for deletion cleans the state up as it goes.
  if (IsGoneOrGoing(pOwner->m_pDlg))
    return;
  // The session could not reach the repository: the workspace's own view
  // may still.
  if (tPreparation.bNoView)
    pOwner->PrepareHere();
  pOwner->OnPrepared(tPreparation.strError);
}

bool CChangesetDlgResolveData::LeavePreparation()
{
  if (!IsPreparing())
    return false;
  m_pPreparation->pOwner = nullptr;
  return m_pPreparation->bStarted;
}

// What the window's destructor would have done, had the worker not held the
// state then.
void CChangesetDlgResolveData::CleanUpAbandoned(TPreparation& tPreparation)
{
  if (!tPreparation.pState || IsClientEnding())
    return;
  try
  {
    tPreparation.pState->Cleanup();
  }
  catch (const EBaseException&)
  {
  }
}

void CChangesetDlgResolveData::OnPrepared(const VCM::CString& strError)
{
  if (!strError.IsEmpty())
    ReportError(strError.wc_str());
  // What each item knew of its conflict before is stale: they sort anew.
  ++m_nResolved;
  if (m_pDlg != nullptr && m_pDlg->GetTopPane() != nullptr)
    m_pDlg->GetTopPane()->Relist();
  ReshowSelected();
}

} // namespace VWX
} // namespace KOLVEX
