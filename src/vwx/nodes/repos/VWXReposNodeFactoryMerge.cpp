// The merge of changesets from one stream into another: the question how,
// the worker that merges on the server changeset by changeset or loads the
// interactive merge, the window of that merge, and the refresh of what
// shows merge state. The worker keeps the server calls; what it needs of
// the node factories it asks on the GUI thread.

#include "VWXReposNodeFactory.h"

#include "KVXBaseException.h"
#include "VRMIConnectionProxyBase.h"
#include "VROQuickMergeState.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXAllPendingMergeChangesetsNode.h"
#include "VWXApplication.h"
#include "VWXFloatingFrame.h"
#include "VWXGuiThreadCall.h"
#include "VWXGuiThreadCheck.h"
#include "VWXIdleNodeRefreshOff.h"
#include "VWXMainFrame.h"
#include "VWXMergePathsNode.h"
#include "VWXMergeWorkerParams.h"
#include "VWXProjectsNode.h"
#include "VWXRefreshPass.h"
#include "VWXSlowMergeChangesetNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamPendingMergesNode.h"
#include "VWXWindowTaskWorker.h"

#include <wx/log.h>
#include <wx/msgdlg.h>

#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t MSG_SERVER_TOO_OLD[] =
  L"You can only merge changesets on the server with the 2008/4 Kolvex Server or later.";
const wchar_t MSG_AUTO_MERGE_MULTI[] = L"Are you sure you want to automatically merge these changes on the server?";
const wchar_t CAPTION_AUTO_MERGE_MULTI[] = L"Auto merge changesets on server";
const wchar_t NAME_AUTO_MERGE_MULTI[] = L"MsgAutoMergeMulti";
const wchar_t MSG_AUTO_MERGE_ONE[] =
  L"Do you want Kolvex to automatically merge this changeset? 'No' will launch the Resolve Tool so you can preview "
  L"and edit what changes get merged.";
// The text promises what the code does with the answer: Yes sets bAutomatic and merges one by one,
// No puts all the IDs into one interactive merge. Change both together.
const wchar_t MSG_AUTO_MERGE_SEVERAL[] =
  L"Do you want Kolvex to automatically merge these changesets? 'No' will launch the Resolve Tool so you can preview "
  L"and edit what changes get merged. 'No' will combine all the selected changesets and merge it as 1 changeset. "
  L"'Yes' will merge each changeset individually.";
const wchar_t CAPTION_AUTO_MERGE[] = L"Auto-Merge Changeset";
// Passed to DisplayMessage for the question about one changeset and for the one about several
// alike.
const wchar_t NAME_AUTO_MERGE[] = L"MsgAutoMergeSingle";
const wchar_t PROGRESS_MERGES[] = L"Performing Merges";
const wchar_t PROGRESS_CHANGESET[] = L"Processing Changeset %s";
const wchar_t FAILED_CHANGE[] = L"Failed to merge change '%s'.";
const wchar_t FAILED_CHANGES[] = L"Failed to merge changes.";
const wchar_t MERGE_ENDED[] = L"Merge ended: %s";
const int PROGRESS_RANGE = 100;

// Cancelled and unsupported are kept apart because MergeChangesets returns true for the first and
// false for the second.
enum TMergeAnswer
{
  ANSWER_MERGE,
  ANSWER_CANCELLED,
  ANSWER_UNSUPPORTED
};

// The overall progress of the merges, closed however the task ends.
class CMergesProgress
{
public:
  // Without a proxy both ends of the progress are skipped, so the merge itself needs no test for
  // it.
  CMergesProgress(VRM::IConnectionProxyBase* pProxy, int nSteps) : m_pProxy(pProxy)
  {
    if (m_pProxy != nullptr)
      m_pProxy->OnMultiProgressBegin(PROGRESS_MERGES, nSteps);
  }
  ~CMergesProgress()
  {
    if (m_pProxy != nullptr)
      m_pProxy->OnMultiProgressEnd();
  }
  // A copy would end the same progress a second time.
  CMergesProgress(const CMergesProgress&) = delete;
  CMergesProgress& operator=(const CMergesProgress&) = delete;

private:
  VRM::IConnectionProxyBase* m_pProxy;
};

// One changeset's progress, and its quick merge let go after it.
class CQuickMergeScope
{
public:
  // tState must be valid, since the destructor calls Release on it untested; MergeOnServer checks
  // IsOk before making the scope. The proxy may be null.
  CQuickMergeScope(VRW::TObjectInvokeRef<VRO::CQuickMergeState> tState, VRM::IConnectionProxyBase* pProxy,
                   const VCM::CString& strChangeID)
    : m_tState(tState), m_pProxy(pProxy)
  {
    if (m_pProxy == nullptr)
      return;
    VCM::CString strText;
    strText.DoFormatUnicode(PROGRESS_CHANGESET, strChangeID.wc_str());
    m_pProxy->OnProgressBegin(strText.wc_str(), PROGRESS_RANGE, false, false);
  }
  // Runs after success, a failed Start or an exception alike, so the progress is ended and the
  // quick merge released on each way out.
  ~CQuickMergeScope()
  {
    if (m_pProxy != nullptr)
      m_pProxy->OnProgressEnd();
    try
    {
      m_tState->Release();
    }
    catch (...)
    {
      // The line is gone, or its reply could not be read: the server drops
      // the merge with the session. Whatever it was must not leave the
      // destructor, which would end the process from the merge's thread.
    }
  }
  CQuickMergeScope(const CQuickMergeScope&) = delete;
  CQuickMergeScope& operator=(const CQuickMergeScope&) = delete;

private:
  VRW::TObjectInvokeRef<VRO::CQuickMergeState> m_tState;
  VRM::IConnectionProxyBase* m_pProxy;
};

// The format must contain exactly one %s, which takes the changeset ID.
VCM::CString FormatChange(const wchar_t* pszFormat, const VCM::CString& strChangeID)
{
  VCM::CString strText;
  strText.DoFormatUnicode(pszFormat, strChangeID.wc_str());
  return strText;
}

int AskUser(const wchar_t* pszMessage, long nStyle, const wchar_t* pszCaption, const wchar_t* pszName)
{
  return wxGetApp().DisplayMessage(VCM::CString(pszMessage), nStyle, nullptr, VCM::CString(pszCaption),
                                   VCM::CString(pszName));
}

// How to merge, as the server's version and the user's answer decide.
TMergeAnswer AskHowToMerge(VRM::IConnectionProxyBase& tProxy, int nChanges, bool& bAutomatic, bool& bInteractive)
{
  // Three levels follow from the version. Below 2008.4 nothing is merged. From there up to 2009.2,
  // several changesets can only be merged automatically. With a single changeset, or from 2009.2
  // on, the user chooses between automatic and interactive.
  if (!tProxy.IsServerVersionAtLeast(2008, 4, true))
  {
    AskUser(MSG_SERVER_TOO_OLD, wxOK | wxICON_EXCLAMATION, L"", L"");
    return ANSWER_UNSUPPORTED;
  }
  if (nChanges != 1 && !tProxy.IsServerVersionAtLeast(2009, 2, true))
  {
    if (AskUser(MSG_AUTO_MERGE_MULTI, wxOK | wxCANCEL | wxICON_QUESTION, CAPTION_AUTO_MERGE_MULTI,
                NAME_AUTO_MERGE_MULTI) != wxID_OK)
      return ANSWER_CANCELLED;
    bAutomatic = true;
    // With no interactive merge to fall back on, MergeOnServer reports the changeset that fails
    // and stops. Three changesets on a 2008.4 server take this way.
    bInteractive = false;
    return ANSWER_MERGE;
  }
  const int nAnswer = AskUser(nChanges == 1 ? MSG_AUTO_MERGE_ONE : MSG_AUTO_MERGE_SEVERAL,
                              wxYES | wxNO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION, CAPTION_AUTO_MERGE,
                              NAME_AUTO_MERGE);
  // Any result other than Yes or No counts as a cancel, so nothing is merged without a clear
  // answer.
  if (nAnswer != wxID_YES && nAnswer != wxID_NO)
    return ANSWER_CANCELLED;
  bAutomatic = nAnswer == wxID_YES;
  // Stays true after Yes as well, so that a changeset that does not merge automatically can go on
  // in the interactive merge.
  bInteractive = true;
  return ANSWER_MERGE;
}

// An error of the toolkit's log, also from a completion, which runs while
// the workers keep the GUI thread's logging off.
void LogMergeEnded(const EBaseException& e)
{
  const VCM::CString strMessage = e.GetErrorMessage();
  // Switched on only on the main thread, where the former state is remembered; a worker thread's
  // logging is left as it is.
  const bool bWasLogging = wxIsMainThread() ? wxLog::EnableLogging(true) : true;
  wxLogError(MERGE_ENDED, strMessage.wc_str());
  if (wxIsMainThread())
  {
    // Flushed before the former state is put back, so the message is shown now and not at some
    // later idle time.
    wxLog::FlushActive();
    wxLog::EnableLogging(bWasLogging);
  }
}

// Without a main frame the text is dropped.
void DisplayWarning(const VCM::CString& strText)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayWarningMsg(strText);
}

} // namespace

// Settles how to merge, copies all the worker needs into its parameters and starts it, so the
// return comes without the outcome of the merge. True means that the worker was started or the
// user cancelled; false means that there was no usable view or the server is too old. Without a
// preset choice, the user's answer replaces bAutomatic.
bool CReposNodeFactory::MergeChangesets(const unsigned int& nSrcStreamID, const unsigned int& nDstStreamID,
                                        VCM::CArray<VRO::TChange>& aChanges, bool bChoicePreset, bool bAutomatic,
                                        bool bMergeOption)
{
  AssertGuiThread();
  VRM::IConnectionProxyBase* pProxy = m_tReposView.IsOk() ? m_tReposView->GetProxy() : nullptr;
  // Holds for a preset choice too: an automatic merge that fails may then still turn interactive.
  bool bInteractive = true;
  if (!bChoicePreset)
  {
    if (pProxy == nullptr)
      return false;
    const TMergeAnswer nAnswer = AskHowToMerge(*pProxy, aChanges.GetCount(), bAutomatic, bInteractive);
    if (nAnswer != ANSWER_MERGE)
      return nAnswer == ANSWER_CANCELLED;
  }
  CIdleNodeRefreshOff tRefreshOff;
  std::unique_ptr<TMergeWorkerParams> pParams(new TMergeWorkerParams);
  if (m_tReposView.IsOk())
    pParams->tReposView = m_tReposView->GetReposViewOnline();
  if (!pParams->tReposView.IsOk())
    return false;
  pParams->aChanges = aChanges;
  // The copy is sorted, so the caller's array keeps its order. MergeOnServer follows this order
  // and stops at the first failure, so it decides which changesets are merged and which are left
  // over.
  pParams->aChanges.FlagSortRequired(true);
  pParams->aChanges.Sort(&SortChanges);
  pParams->bAutomatic = bAutomatic;
  pParams->bInteractiveAllowed = bInteractive;
  pParams->bChoicePreset = bChoicePreset;
  pParams->bMergeOption = bMergeOption;
  pParams->nDstStreamID = nDstStreamID;
  pParams->nSrcStreamID = nSrcStreamID;
  typedef CWindowTaskWorker::TMethod TMethod;
  // The parameters are given up to the worker here and must not be used afterwards;
  // OnMergeWorkerCompleted takes them back and deletes them.
  new CWindowTaskWorker(wxGetApp().GetVisibleFrame(), this, static_cast<TMethod>(&CReposNodeFactory::OnMergeWorker),
                        static_cast<TMethod>(&CReposNodeFactory::OnMergeWorkerCompleted), pParams.release(),
                        CWindowTaskWorker::Deleting<TMergeWorkerParams>());
  return true;
}

// Leaves its results in the parameters for OnMergeWorkerCompleted. An EBaseException ends the
// work, but what was noted before it stays: bAnyMerged still tells of changesets already merged.
void CReposNodeFactory::OnMergeWorker(void* pData)
{
  TMergeWorkerParams& tParams = *static_cast<TMergeWorkerParams*>(pData);
  try
  {
    VCM::CArray<VRO::TChange> aRemaining;
    if (tParams.bAutomatic)
      MergeOnServer(tParams, aRemaining);
    else if (tParams.bInteractiveAllowed)
    {
      // Here all the IDs form one combined merge, and aRemaining stays empty. After an automatic
      // attempt only the failed changeset's ID is listed.
      for (int i = 0; i < tParams.aChanges.GetCount(); ++i)
        tParams.astrChangeIDs.Add(tParams.aChanges[i].pszID);
    }
    // Also reached when the server merged everything; no IDs are listed then, and the call returns
    // at once.
    LoadInteractiveMerge(tParams, aRemaining);
  }
  catch (const EBaseException& e)
  {
    LogMergeEnded(e);
  }
}

// Changeset by changeset until the first that does not merge; that one and
// the later ones go to the interactive merge, or are reported.
void CReposNodeFactory::MergeOnServer(TMergeWorkerParams& tParams, VCM::CArray<VRO::TChange>& aRemaining)
{
  // Needs a valid view, which MergeChangesets has checked before starting the worker.
  VRO::CReposView& tView = *tParams.tReposView.GetObject();
  tParams.bChangeMerged = false;
  CMergesProgress tProgress(tView.GetProxy(), tParams.aChanges.GetCount());
  for (int i = 0; i < tParams.aChanges.GetCount(); ++i)
  {
    const VRO::TChange& change = tParams.aChanges[i];
    // Reset for each changeset, since the success of the one before would otherwise hide a quick
    // merge that could not begin.
    tParams.bChangeMerged = false;
    VRW::TObjectInvokeRef<VRO::CQuickMergeState> tState = tView.BeginQuickMerge();
    if (tState.IsOk())
    {
      // Bound to this block, so the quick merge is released before the result is looked at and
      // before any interactive merge begins.
      CQuickMergeScope tScope(tState, tView.GetProxy(), change.pszID);
      // The source is the changeset's own stream; nSrcStreamID is used only for the interactive
      // merge. A changeset counts as merged only if Start succeeds and Finalise then returns 0.
      if (tState->Start(change.nStreamID, change.pszID, tParams.nDstStreamID, change.pszDescription,
                        tParams.bMergeOption ? 1 : 0))
        tParams.bChangeMerged = tState->Finalise() == 0;
    }
    if (tParams.bChangeMerged)
    {
      tParams.bAnyMerged = true;
      continue;
    }
    if (tParams.bInteractiveAllowed)
    {
      // If the third of five changesets fails, the first two stay merged, the third's ID is listed
      // for the interactive merge, and the fourth and fifth go to aRemaining.
      tParams.astrChangeIDs.Add(change.pszID);
      for (int j = i + 1; j < tParams.aChanges.GetCount(); ++j)
        aRemaining.Add(tParams.aChanges[j]);
    }
    else
      DisplayWarning(FormatChange(FAILED_CHANGE, change.pszID));
    tParams.bMergeLoaded = false;
    return;
  }
}

// Finds the node of the merge and loads it on the worker's thread. If it returns early with IDs
// listed, bMergeLoaded is not set, and the completion reports those changesets as failed.
void CReposNodeFactory::LoadInteractiveMerge(TMergeWorkerParams& tParams, const VCM::CArray<VRO::TChange>& aRemaining)
{
  if (!tParams.bInteractiveAllowed || tParams.astrChangeIDs.GetCount() == 0)
    return;
  VRO::CStreamEnum* pStreams = tParams.tReposView->GetStreamEnum();
  VRO::TStream stream;
  if (pStreams == nullptr || !pStreams->GetByID(tParams.nSrcStreamID, stream))
    return;
  // The factories' caches change on the GUI thread only: the node is looked
  // up there, and kept from other merges while it loads here.
  tParams.tMergeNode = CallOnGuiThread<CSlowMergeChangesetNodePtr>([this, &stream, &tParams] {
    // Locals are captured by reference, which holds because the worker waits for the result of
    // this call before it goes on.
    CStreamNode* pStream = static_cast<CStreamNode*>(GetStreamNode(stream));
    if (pStream == nullptr || pStream->GetStreamFactory() == nullptr)
      return CSlowMergeChangesetNodePtr();
    CSlowMergeChangesetNodePtr node =
      pStream->GetStreamFactory()->GetSlowMergeChangesetNode(tParams.nDstStreamID, tParams.astrChangeIDs);
    // Marked within the same GUI thread call as the lookup, so no other work on that thread can
    // pick up the node in between.
    if (CSlowMergeChangesetNode* pNode = static_cast<CSlowMergeChangesetNode*>(node))
      pNode->MarkLoading();
    return node;
  });
  CSlowMergeChangesetNode* pNode = static_cast<CSlowMergeChangesetNode*>(tParams.tMergeNode);
  if (pNode == nullptr)
    return;
  // A merge whose choice was made before goes on with changesets chosen
  // together with an earlier one.
  const bool bContinue = tParams.bChoicePreset ? true : tParams.bMergeOption;
  tParams.bMergeLoaded = pNode->LoadMerge(bContinue, aRemaining, tParams.bAutomatic);
}

// Owns the parameters from here on, so they are freed on every path, an exception included. It
// first shows how the merge ended and then refreshes.
void CReposNodeFactory::OnMergeWorkerCompleted(void* pData)
{
  std::unique_ptr<TMergeWorkerParams> pParams(static_cast<TMergeWorkerParams*>(pData));
  try
  {
    CSlowMergeChangesetNode* pNode = static_cast<CSlowMergeChangesetNode*>(pParams->tMergeNode);
    const int nReferences = pParams->astrChangeIDs.GetCount();
    // Opens the window only for a merge that was loaded. Listed IDs without one give a warning,
    // which names the changeset if it is the only one. With no IDs, nothing needs to be shown.
    if (nReferences > 0 && pNode != nullptr && pParams->bMergeLoaded)
    {
      CFloatingFrame* pFrame = new CFloatingFrame(true);
      pFrame->OpenWindow(CNodePtr(pNode), WND_LAUNCH_DEFAULT, 0);
    }
    else if (nReferences == 1)
      DisplayWarning(FormatChange(FAILED_CHANGE, pParams->astrChangeIDs[0]));
    else if (nReferences > 1)
      DisplayWarning(VCM::CString(FAILED_CHANGES));
    // Independent of the outcome above: if two changesets merged and the third went to the
    // interactive merge, the views are already out of date.
    if (pParams->bAnyMerged)
      RefreshAfterMerge(pParams->nDstStreamID);
  }
  catch (const EBaseException& e)
  {
    LogMergeEnded(e);
  }
}

// Refreshes only nodes that exist. The destination stream's factory is looked up directly, as
// GetStreamNode could ask the server and make a new one.
void CReposNodeFactory::RefreshAfterMerge(unsigned int nDstStreamID)
{
  AssertGuiThread();
  // Lives until the method returns, so all the refreshes below, those in RefreshPendingMerges
  // included, run while it exists.
  CRefreshPass tOnce;
  if (m_pMergePathsNode != nullptr)
    m_pMergePathsNode->Refresh(-1, true, true);
  if (m_pAllPendingMergesNode != nullptr)
    m_pAllPendingMergesNode->Refresh(-1, true, true);
  CStreamNodeFactory* pStreamFactory = nullptr;
  if (m_mapStreamFactories.GetAt(nDstStreamID, pStreamFactory) && pStreamFactory != nullptr)
  {
    if (CStreamPendingMergesNode* pPending =
          static_cast<CStreamPendingMergesNode*>(pStreamFactory->GetStreamPendingMergesNode()))
      pPending->Refresh(0, true, true);
  }
  RefreshPendingMerges();
  if (m_pProjectsNode != nullptr)
    m_pProjectsNode->Refresh(-1, true, true);
}

} // namespace VWX
} // namespace KOLVEX
