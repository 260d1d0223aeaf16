/*
 * Gives the same node for whatever registration is asked about, and logs the id even when that
 * node is null; the lock lets threads ask while a test changes the node.
 */
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

void CServerNodeFactory::SetConnectionNode(CConnectionNode* pNode)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_pNode = pNode;
}

CConnectionNodePtr CServerNodeFactory::GetConnectionNode(const VRM::CServerInfo& info) const
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aAsked.push_back(info.GetConnectionID());
  return CConnectionNodePtr(m_pNode);
}

std::vector<uint32_t> CServerNodeFactory::GetAskedConnectionIDs() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aAsked;
}

} // namespace VWX
} // namespace KOLVEX
