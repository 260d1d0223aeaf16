// A perspective's navigation history and the commands that walk it. Back
// and Forward move the position only when the node they asked for was shown
// here: a node that gives no window, or opens elsewhere, leaves the history
// as it was and the next ordinary open recorded.

#include "VWXPerspective.h"

#include "VROReposViewProxy.h"
#include "VRMIConnectionProxyBase.h"
#include "VWXCommandIDs.h"
#include "VWXFrame.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <wx/event.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

// An empty node (an editor's or diff's tab) can never be shown again, so it
// is not recorded and leaves a pending navigation pending.
void CPerspective::SetDisplayNode(CNodePtr node)
{
  m_tDisplayNode = node;
  if (!node)
    return;
  if (m_bNavigating)
  {
    m_bNavigating = false;
    return;
  }
  AddHistoryEntry(node);
  m_nHistoryPos = static_cast<unsigned int>(m_aHistory.GetCount() - 1);
}

void CPerspective::AddHistoryEntry(CNodePtr node)
{
  m_aHistory.Add(node);
  ++m_mapHistoryCounts[static_cast<CNode*>(node)];
  m_tHistoryBits.set(HistoryBit(node));
}

bool CPerspective::HandleCmd(int nCommand)
{
  return HandleBaseCmd(nCommand);
}

void CPerspective::HandleUpdateUI(wxUpdateUIEvent& event)
{
  event.Enable(HandleBaseUpdateUI(static_cast<unsigned int>(event.GetId())));
}

bool CPerspective::HandleBaseCmd(int nCommand)
{
  switch (nCommand)
  {
  case CMD_BACK:
    if (m_nHistoryPos > 0)
      Navigate(m_nHistoryPos - 1);
    return true;
  case CMD_FORWARD:
    if (m_nHistoryPos + 1 < static_cast<unsigned int>(m_aHistory.GetCount()))
      Navigate(m_nHistoryPos + 1);
    return true;
  case CMD_UP:
    NavigateUp();
    return true;
  default:
    return false;
  }
}

void CPerspective::Navigate(unsigned int nTarget)
{
  m_bNavigating = true;
  SelectNode(m_aHistory[static_cast<int>(nTarget)]);
  if (m_bNavigating)
  {
    m_bNavigating = false;
    return;
  }
  // A deletion while the node opened may have shortened the history.
  const unsigned int nCount = static_cast<unsigned int>(m_aHistory.GetCount());
  m_nHistoryPos = nCount == 0 ? 0 : std::min(nTarget, nCount - 1);
}

void CPerspective::NavigateUp()
{
  if (!m_tDisplayNode)
    return;
  CNodePtr parent;
  unsigned int nCursor = 0;
  if (!m_tDisplayNode->GetFirstParent(parent, nCursor) || !parent)
    return;
  m_bNavigating = true;
  SelectNode(parent);
  m_bNavigating = false;
}

bool CPerspective::HandleBaseUpdateUI(unsigned int nCommand)
{
  const unsigned int nCount = static_cast<unsigned int>(m_aHistory.GetCount());
  switch (nCommand)
  {
  case CMD_BACK:
    return m_nHistoryPos != 0 && nCount > 0;
  case CMD_FORWARD:
    return nCount > 0 && m_nHistoryPos < nCount - 1;
  case CMD_UP:
  {
    if (!m_tDisplayNode)
      return false;
    CNodePtr parent;
    unsigned int nCursor = 0;
    return m_tDisplayNode->GetFirstParent(parent, nCursor) && parent;
  }
  case CMD_CONNECT_DISCONNECT:
  {
    CFrame* pFrame = CFrame::GetMainFrame();
    if (pFrame == nullptr)
      return false;
    CReposNodePtr repos = pFrame->GetReposContext();
    CReposNode* pRepos = repos.operator->();
    CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
    VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
    VRM::IConnectionProxyBase* pProxy = pView != nullptr ? pView->GetProxy() : nullptr;
    return pProxy != nullptr && pProxy->IsConnected();
  }
  default:
    return false;
  }
}

// ---- Deleted nodes ------------------------------------------------------------------

void CPerspective::PurgeRememberedNode(const CNode* pNode)
{
  if (static_cast<const CNode*>(m_tDisplayNode) == pNode)
    m_tDisplayNode = CNodePtr();
  if (m_mapHistoryCounts.count(pNode) != 0)
    RemoveHistoryEntries(pNode);
}

// A kept current entry moves down by the entries removed before it; a
// removed current entry gives way to the one before it.
void CPerspective::RemoveHistoryEntries(const CNode* pNode)
{
  m_mapHistoryCounts.erase(pNode);
  const int nPosition = static_cast<int>(m_nHistoryPos);
  int nRemovedBefore = 0;
  bool bCurrentRemoved = false;
  VCM::CArray<CNodePtr> aKept(m_aHistory.GetCount());
  for (int i = 0; i < m_aHistory.GetCount(); ++i)
  {
    if (static_cast<const CNode*>(m_aHistory[i]) != pNode)
    {
      aKept.Add(m_aHistory[i]);
      continue;
    }
    if (i < nPosition)
      ++nRemovedBefore;
    else if (i == nPosition)
      bCurrentRemoved = true;
  }
  m_aHistory = aKept;
  m_tHistoryBits.reset();
  for (const auto& tEntry : m_mapHistoryCounts)
    m_tHistoryBits.set(HistoryBit(tEntry.first));
  const int nNew = bCurrentRemoved ? nPosition - nRemovedBefore - 1 : nPosition - nRemovedBefore;
  m_nHistoryPos = m_aHistory.GetCount() == 0 ? 0 : static_cast<unsigned int>(std::max(nNew, 0));
}

} // namespace VWX
} // namespace KOLVEX
