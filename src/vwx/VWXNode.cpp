/*
 * Keeps nodes in a graph linked both ways, so each parent-child link is stored in two arrays that
 * must change together. Refresh decides how far down to go, and PerformRefresh either queues the
 * node with the main frame or fills it through PopulateChildren at once. Delete hands the node to
 * the application when there is one, and DoDelete later cuts its child links, passes on the
 * orphans and frees it.
 */
#include "VWXNode.h"

#include "KVXBaseException.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXNodePtr.h"

#include <wx/utils.h>

namespace KOLVEX {
namespace VWX {

uint32_t s_tNextNodeID = 1;

CNode::CNode()
  : m_nNodeID(s_tNextNodeID++), m_bInitialised(false), m_bSinkRegistered(false), m_bQueuedAlone(false), m_aChildren(0), m_aParents(0)
{
}

CNode::~CNode()
{
  DeregisterNotificationSink();
  // After DoDelete the child array is already empty; this loop serves a node destroyed directly.
  for (int i = 0; i < m_aChildren.GetCount(); ++i)
  {
    const int nIndex = m_aChildren[i]->m_aParents.FindIdx(this);
    if (nIndex >= 0)
      m_aChildren[i]->m_aParents.RemoveAt(nIndex, 1);
  }
  for (int i = 0; i < m_aParents.GetCount(); ++i)
  {
    const int nIndex = m_aParents[i]->m_aChildren.FindIdx(this);
    if (nIndex >= 0)
      m_aParents[i]->m_aChildren.RemoveAt(nIndex, 1);
  }
  // Handles do not count, so none of them notices that the node is gone; the frame has to be told.
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->PurgeNode(this);
}

void CNode::SetDirty(bool bFlag)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->RefreshNodeWindows(CNodePtr(this), bFlag);
}

namespace {

// The frame that defers refreshes to its idle pass, or null when it does
// not now.
CFrame* DeferringFrame()
{
  CFrame* pFrame = CFrame::GetMainFrame();
  return pFrame != nullptr && pFrame->SupportIdleNodeRefresh() ? pFrame : nullptr;
}

} // namespace

void CNode::Refresh(int nDepth, bool bForce, bool bDeferred)
{
  // An unforced refresh still fills a node that has never been filled.
  if (bForce || !m_bInitialised)
    PerformRefresh(bDeferred);
  if (nDepth == 0)
    return;
  // The idle pass takes over the whole subtree, so the children are not walked here.
  if (nDepth < 0 && bDeferred)
  {
    if (CFrame* pFrame = DeferringFrame())
    {
      pFrame->SetNodeNeedsRefresh(CNodePtr(this), true);
      return;
    }
  }
  for (int i = 0; i < m_aChildren.GetCount(); ++i)
  {
    CNode* pChild = m_aChildren[i];
    // With depth 2 the children get 1 and the grandchildren 0, which ends the walk. A negative
    // depth enters only children already filled, so it does not load unopened branches.
    if (nDepth > 0)
      pChild->Refresh(nDepth - 1, bForce, bDeferred);
    else if (pChild->IsInitialised())
      pChild->Refresh(-1, bForce, bDeferred);
  }
  if (nDepth < 0)
  {
    if (CFrame* pFrame = DeferringFrame())
      pFrame->FlagNodeHasBeenRefreshed(CNodePtr(this), true);
  }
}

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
    wxBusyCursor tBusy;
    try
    {
      PopulateChildren();
      // Set only after success: if the first fill throws, the node stays uninitialised and the
      // next Refresh tries again.
      m_bInitialised = true;
    }
    catch (const EBaseException& e)
    {
      if (CFrame* pFrame = CFrame::GetMainFrame())
      {
        VCM::CString strText;
        strText.DoFormatUnicode(L"Unhandled exception - %s", VCM::CString(e.GetErrorMessage()).wc_str());
        pFrame->DisplayErrorMsg(strText, false);
      }
    }
  }
  // Also reached after a caught exception.
  if (CFrame* pFrame = DeferringFrame())
    pFrame->FlagNodeHasBeenRefreshed(CNodePtr(this), false);
}

bool CNode::IsChildOf(const CNodePtr& node, int nLevels) const
{
  // The falling level count also ends the walk when parents form a cycle.
  if (nLevels <= 0 || !node)
    return false;
  for (int i = 0; i < m_aParents.GetCount(); ++i)
  {
    if (CNodePtr(m_aParents[i]) == node || m_aParents[i]->IsChildOf(node, nLevels - 1))
      return true;
  }
  return false;
}

bool CNode::GetFirstParent(CNodePtr& parent, unsigned int& nCursor) const
{
  nCursor = 0;
  return GetNextParent(parent, nCursor);
}

bool CNode::GetNextParent(CNodePtr& parent, unsigned int& nCursor) const
{
  // The cursor is the index of the next parent; at the end the caller's handle keeps its old
  // value.
  if (nCursor >= static_cast<unsigned int>(m_aParents.GetCount()))
    return false;
  parent = m_aParents[static_cast<int>(nCursor++)];
  return true;
}

void CNode::AddChild(CNode* pChild)
{
  if (pChild == nullptr || m_aChildren.Find(pChild))
    return;
  m_aChildren.Add(pChild);
  pChild->m_aParents.Add(this);
}

void CNode::Delete()
{
  // Without an application the node is already freed when this returns.
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->AddDeferredNodeDelete(CNodePtr(this));
  else
    DoDelete();
}

// The children keep no pointer to this node once it is gone: a child that
// another parent holds stays with that parent alone. Node factories take
// their nodes back with the repository views; until then a node is its
// own to delete.
void CNode::DoDelete()
{
  VCM::CArray<CNode*> aOrphans(0);
  for (int i = 0; i < m_aChildren.GetCount(); ++i)
  {
    CNode* pChild = m_aChildren[i];
    // Counted before this node's link is cut, so below 2 means no other parent. A child of this
    // node alone is deleted; one with a second parent stays.
    if (pChild->m_aParents.GetCount() < 2)
      aOrphans.Add(pChild);
    const int nIndex = pChild->m_aParents.FindIdx(this);
    if (nIndex >= 0)
      pChild->m_aParents.RemoveAt(nIndex, 1);
  }
  // Emptied before the orphans are deleted, since Delete may free them at once and leave dangling
  // pointers here.
  m_aChildren.RemoveAll(true);
  for (int i = 0; i < aOrphans.GetCount(); ++i)
    aOrphans[i]->Delete();
  delete this;
}

VCM::CString CNode::GetStatusText() const
{
  VCM::CString strText;
  strText.DoFormatUnicode(L"%d Items", m_aChildren.GetCount());
  return strText;
}

void CNode::RegisterNotificationSink(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nMask,
                                     unsigned int nSecondKey)
{
  if (m_bSinkRegistered)
    return;
  if (CFrame* pFrame = CFrame::GetMainFrame())
  {
    pFrame->RegisterNotificationSink(pProxy, this, nFirstKey, nMask, nSecondKey);
    // Set only once a frame took the registration, so a call made without a frame can be repeated
    // later.
    m_bSinkRegistered = true;
  }
}

void CNode::DeregisterNotificationSink()
{
  if (!m_bSinkRegistered)
    return;
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DeregisterNotificationSink(this);
  m_bSinkRegistered = false;
}

void CNode::RegisterWaitingForAsyncMethodCall(VRM::CConnectionProxyBase* pProxy, unsigned int nCallID)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->RegisterWaitingForAsyncMethodCall(this, pProxy, nCallID);
}

bool CNode::OnChildTreeUpdateUI(unsigned int nCommand, CNodePtr child)
{
  return child && child->OnTreeUpdateUI(nCommand);
}

bool CNode::OnChildListUpdateUI(unsigned int nCommand, CNodePtr child)
{
  return child && child->OnListUpdateUI(nCommand);
}

} // namespace VWX
} // namespace KOLVEX
