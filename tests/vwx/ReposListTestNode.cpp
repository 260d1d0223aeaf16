/*
 * Turns the repository views of a proxy into child nodes and keeps a log of what the node is told.
 * A refresh walks the views and looks each one up by repository ID in the map of children, so a
 * repository seen before gets its old node back. The column texts are found by searching the same
 * map for the child's address. A notification triggers another refresh, while replies and failures
 * only add a line to the log.
 */
#include "ReposListTestNode.h"

#include "VCMBuffer.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"

namespace KOLVEX {
namespace TEST {

CReposListTestNode::CReposListTestNode(VRM::CConnectionProxy* pProxy) : CTestNode(L"repositories"), m_pProxy(pProxy)
{
}

VCM::CString CReposListTestNode::GetListColHeader(int nColumn) const
{
  return nColumn == 0 ? VCM::CString(L"Name") : nColumn == 1 ? VCM::CString(L"Id") : VCM::CString();
}

VCM::CString CReposListTestNode::GetChildListColTxt(CNodePtr child, int nColumn)
{
  for (const auto& entry : m_mapChildren)
  {
    if (static_cast<CNode*>(child) != entry.second.pNode.get())
      continue;
    if (nColumn == 0)
      return child->GetName();
    if (nColumn == 1)
      return VCM::CString(std::to_wstring(entry.first));
  }
  return VCM::CString();
}

void CReposListTestNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  if (m_pProxy == nullptr || !m_pProxy->IsConnected())
  {
    SetOffline(true);
    return;
  }
  VRO::CReposViewProxy* pView = nullptr;
  unsigned int nPosition = 0;
  for (bool bMore = m_pProxy->GetFirstRepos(pView, nPosition); bMore; bMore = m_pProxy->GetNextRepos(pView, nPosition))
  {
    TRepos& tRepos = m_mapChildren[pView->GetReposID()];
    if (!tRepos.pNode)
    {
      tRepos.pNode = std::make_unique<CTestNode>(pView->GetReposName().wc_str());
      tRepos.nID = pView->GetReposID();
    }
    // The map keeps the node, also when a later walk no longer meets its repository.
    aChildren.Add(CNodePtr(tRepos.pNode.get()));
  }
}

void CReposListTestNode::OnNotifications(unsigned int nBits)
{
  aNotifications.push_back(nBits);
  Refresh(0, true, false);
}

void CReposListTestNode::OnAsyncMethodComplete(unsigned int nCallID, VCM::CBuffer& reply)
{
  // 0xff remains when the reply is empty, which is then logged as status 255.
  uint8_t nStatus = 0xff;
  if (reply.GetUnreadSize() >= 1)
    reply.Get(nStatus);
  aReplies.push_back("done " + std::to_string(nCallID) + " status " + std::to_string(nStatus));
}

void CReposListTestNode::OnAsyncMethodFailed(unsigned int nCallID)
{
  aReplies.push_back("failed " + std::to_string(nCallID));
}

} // namespace TEST
} // namespace KOLVEX
