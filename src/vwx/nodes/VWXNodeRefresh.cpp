// A node's refresh: rebuilding its children from their source, merging the
// new list into the old one, queueing refreshes for the frame's idle pass,
// and telling the windows and linked nodes that the node changed.

#include "VWXNode.h"

#include "KVXBaseException.h"
#include "KVXValueGuard.h"
#include "VCMDebugTrace.h"
#include "VRMServerDisconnected.h"
#include "VWXApplication.h"
#include "VWXChildListing.h"
#include "VWXFrame.h"
#include "VWXNodeIdSet.h"
#include "VWXRefreshPass.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace KOLVEX {
namespace VWX {

namespace {

// A refresh that failed while there was no frame to show it.
const uint32_t TRACE_NODE_REFRESH = 16;

// The frame that defers refreshes to its idle pass, or null when it does
// not now.
CFrame* DeferringFrame()
{
  CFrame* pFrame = CFrame::GetMainFrame();
  return pFrame != nullptr && pFrame->SupportIdleNodeRefresh() ? pFrame : nullptr;
}

// The hourglass while children are produced, on every way out; without a
// running toolkit (a tool without windows) there is no cursor to change.
class CRefreshCursor
{
public:
  CRefreshCursor() : m_bShown(wxTheApp != nullptr && wxTheApp->IsGUI())
  {
    if (m_bShown)
      wxBeginBusyCursor();
  }
  ~CRefreshCursor()
  {
    if (m_bShown)
      wxEndBusyCursor();
  }
  CRefreshCursor(const CRefreshCursor&) = delete;
  CRefreshCursor& operator=(const CRefreshCursor&) = delete;

private:
  bool m_bShown;
};


} // namespace

uint64_t CNode::s_nRefreshListedBefore = CNode::LISTED_ANY;

uint64_t CNode::NextListingTick()
{
  static uint64_t s_nTick = 0;
  return ++s_nTick;
}

// A subtree refresh queued to cover only the nodes listed before it was
// asked passes over a node first listed since (its listing is the newer)
// and goes on to its children.
void CNode::Refresh(int nDepth, bool bForce, bool bDeferred)
{
  const CRefreshPass::EWork eWork = CRefreshPass::Claim(this, nDepth);
  if (eWork == CRefreshPass::WORK_NONE)
    return;
  const bool bListedSinceAsked = m_bInitialised && m_nListedTick > s_nRefreshListedBefore;
  if (eWork == CRefreshPass::WORK_ALL && (bForce || !m_bInitialised) && !bListedSinceAsked)
    PerformRefresh(bDeferred);
  if (nDepth == 0 || nDepth < -1)
    return;
  if (nDepth > 0)
  {
    const VCM::CArray<CNodePtr> aChildren(m_aChildren);
    for (int i = 0; i < aChildren.GetCount(); ++i)
      aChildren[i]->Refresh(nDepth - 1, bForce, bDeferred);
    return;
  }
  if (bDeferred)
  {
    if (CFrame* pFrame = DeferringFrame())
    {
      pFrame->SetNodeNeedsRefresh(CNodePtr(this), true);
      return;
    }
  }
  const VCM::CArray<CNodePtr> aChildren(m_aChildren);
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    if (aChildren[i]->IsInitialised())
      aChildren[i]->Refresh(-1, bForce, bDeferred);
  }
  if (CFrame* pFrame = DeferringFrame())
    pFrame->FlagNodeHasBeenRefreshed(CNodePtr(this), true);
}

bool CNode::IsLeftToWindowListing()
{
  if (m_bInitialised)
    return false;
  IChildListing* pListing = dynamic_cast<IChildListing*>(this);
  return pListing != nullptr && pListing->WouldListOffThread();
}

void CNode::RefreshUnlessWindowLists(bool bForce)
{
  if (!IsLeftToWindowListing())
    Refresh(0, bForce, false);
}

// A failed production keeps the children the node had: a list cut short
// by a passing fault would otherwise stand as complete, and a node never
// populated would never try again.
void CNode::PerformRefresh(bool bDeferred)
{
  if (bDeferred)
  {
    if (CFrame* pFrame = DeferringFrame())
    {
      pFrame->SetNodeNeedsRefresh(CNodePtr(this), false);
      return;
    }
  }
  {
    CRefreshCursor tBusy;
    const bool bWasInitialised = m_bInitialised;
    const bool bWasOffline = m_bOffline;
    VCM::CArray<CNodePtr> aNew(0);
    m_bOffline = false;
    m_bInitialised = true;
    m_strRefreshFailure.clear();
    bool bProduced = false;
    bool bLostConnection = false;
    try
    {
      if (!DoRefreshEx(aNew))
        DoRefresh(aNew);
      bProduced = true;
    }
    catch (const VRM::EServerDisconnected& e)
    {
      // The server went away while the children were produced: an ordinary
      // event, not a fault to report. The node is flagged offline, as a
      // refresh made offline leaves it, so that the next one with the
      // server back fills it; the children it had stay, as after any
      // failed production, and a caller that acts on them still learns
      // that the list was not read.
      m_strRefreshFailure = e.GetErrorMessage();
      m_bOffline = true;
      bLostConnection = true;
    }
    catch (const EBaseException& e)
    {
      ReportRefreshFailure(e.GetErrorMessage());
    }
    catch (...)
    {
      m_bInitialised = bWasInitialised;
      m_bOffline = bWasOffline;
      throw;
    }
    if (bProduced)
    {
      if (!bWasInitialised)
        m_nListedTick = NextListingTick();
      MergeChildren(aNew, bWasInitialised);
    }
    else if (!bLostConnection)
    {
      m_bInitialised = bWasInitialised;
      m_bOffline = bWasOffline;
    }
  }
  if (CFrame* pFrame = DeferringFrame())
    pFrame->FlagNodeHasBeenRefreshed(CNodePtr(this), false);
}

void CNode::ReportRefreshFailure(const VCM::CString& strError)
{
  m_strRefreshFailure = strError;
  VCM::CString strText;
  strText.DoFormatUnicode(L"Unhandled exception - %s", strError.wc_str());
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayErrorMsg(strText, false);
  else
    VCM::CDebugTrace(TRACE_NODE_REFRESH, __FILE__, __LINE__).Trace(L"%s", strText.wc_str());
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->EnableWindowsAfterYield(true);
}

bool CNode::HasEmptyEntry(const VCM::CArray<CNodePtr>& aNodes)
{
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    if (!aNodes[i])
      return true;
  }
  return false;
}

// Old children are looked up in the new list, and new ones in the old,
// through id sets built only when a pass first needs one: a list that
// changed at its end alone is walked without any.
void CNode::MergeChildren(const VCM::CArray<CNodePtr>& aProduced, bool bWasInitialised)
{
  // The produced list is taken as it is unless it holds an empty entry: a
  // refresh that finds its children again copies none of them.
  VCM::CArray<CNodePtr> aFiltered(0);
  const bool bHasEmpty = HasEmptyEntry(aProduced);
  if (bHasEmpty)
  {
    aFiltered.Reserve(aProduced.GetCount());
    for (int i = 0; i < aProduced.GetCount(); ++i)
    {
      if (aProduced[i])
        aFiltered.Add(aProduced[i]);
    }
  }
  const VCM::CArray<CNodePtr>& aNew = bHasEmpty ? aFiltered : aProduced;
  CFrame* pFrame = CFrame::GetMainFrame();
  const bool bRefreshAll = pFrame != nullptr && pFrame->IsRefreshingFrame();
  const VCM::CArray<CNodePtr> aOld(m_aChildren);
  const int nOld = aOld.GetCount();
  const int nNew = aNew.GetCount();
  std::vector<bool> aInPlace(static_cast<size_t>(nNew), false);
  CNodeIdSet tNewIDs, tOldIDs;
  int nRemoved = 0, nAdded = 0;
  bool bReordered = false;
  const CNodePtr self(this);
  for (int i = 0; i < nOld; ++i)
  {
    CNode* pOld = aOld[i];
    if (i < nNew && static_cast<CNode*>(aNew[i]) == pOld)
    {
      aInPlace[static_cast<size_t>(i)] = true;
      continue;
    }
    if (!tNewIDs.IsBuilt())
      tNewIDs.Build(aNew);
    if (tNewIDs.Contains(pOld->GetNodeID()))
    {
      bReordered = true;
      continue;
    }
    pOld->RemoveParent(self);
    if (pOld->m_aParents.GetCount() == 0)
      pOld->Empty();
    ++nRemoved;
  }
  if (nNew > nOld - nRemoved)
  {
    for (int i = 0; i < nNew; ++i)
    {
      if (aInPlace[static_cast<size_t>(i)])
        continue;
      if (!tOldIDs.IsBuilt())
        tOldIDs.Build(aOld);
      if (tOldIDs.Contains(aNew[i]->GetNodeID()))
        continue;
      aNew[i]->AddParent(self);
      ++nAdded;
    }
  }
  if (nAdded == 0 && nRemoved == 0 && !bReordered && bWasInitialised && !bRefreshAll)
    return;
  m_aChildren = aNew;
  if (OnlyDisplayedWithChildren())
    SetParentsDirty(false);
  SetDirty(false);
}

// A child left with this node as its only parent forgets its own children
// first; then every child forgets this node, which may soon be gone. The
// list is let go of before the children are emptied, so a chain that leads
// back here ends.
void CNode::Empty()
{
  const VCM::CArray<CNodePtr> aChildren(m_aChildren);
  m_aChildren.RemoveAll(true);
  m_bInitialised = false;
  const CNodePtr self(this);
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    CNode* pChild = aChildren[i];
    if (pChild == nullptr)
      continue;
    if (pChild->m_aParents.GetCount() == 1)
      pChild->Empty();
    pChild->RemoveParent(self);
  }
}

// Links may form a ring: a node already passing the change on passes it
// on no further.
void CNode::SetDirty(bool bFlag)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->RefreshNodeWindows(CNodePtr(this), bFlag);
  if (m_bPassingDirty)
    return;
  TValueGuard tGuard(m_bPassingDirty, true);
  const VCM::CArray<CNode*> aDirty(m_aDirtyLinks);
  for (int i = 0; i < aDirty.GetCount(); ++i)
    aDirty[i]->SetDirty(false);
  const VCM::CArray<CNode*> aRefresh(m_aRefreshLinks);
  for (int i = 0; i < aRefresh.GetCount(); ++i)
    aRefresh[i]->Refresh(0, true, true);
}

void CNode::SetParentsDirty(bool bFlag)
{
  const VCM::CArray<CNodePtr> aParents(m_aParents);
  for (int i = 0; i < aParents.GetCount(); ++i)
  {
    if (CNode* pParent = aParents[i])
      pParent->SetDirty(bFlag);
  }
}

// The copy of the parents guards against parents that change this node's
// parent list while they refresh; a ring of links without parents ends at
// the node it started from.
void CNode::RefreshParents(int nDepth, bool bForce, bool bDeferred)
{
  const VCM::CArray<CNodePtr> aParents(m_aParents);
  if (aParents.GetCount() > 0)
  {
    for (int i = 0; i < aParents.GetCount(); ++i)
      aParents[i]->Refresh(nDepth, bForce, bDeferred);
    return;
  }
  if (m_bRefreshingParents)
    return;
  TValueGuard tGuard(m_bRefreshingParents, true);
  const VCM::CArray<CNode*> aDirty(m_aDirtyLinks);
  for (int i = 0; i < aDirty.GetCount(); ++i)
    aDirty[i]->RefreshParents(-1, bForce, bDeferred);
  const VCM::CArray<CNode*> aRefresh(m_aRefreshLinks);
  for (int i = 0; i < aRefresh.GetCount(); ++i)
    aRefresh[i]->RefreshParents(-1, bForce, bDeferred);
}

} // namespace VWX
} // namespace KOLVEX
