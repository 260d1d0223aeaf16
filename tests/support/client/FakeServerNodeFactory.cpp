#include "FakeServerNodeFactory.h"

namespace KOLVEX {
namespace TEST {

void CFakeServerNodeFactory::SetConnectionNode(CFakeNode* pNode)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_pNode = pNode;
}

CFakeNode* CFakeServerNodeFactory::GetConnectionNode(const VRM::CServerInfo& info) const
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aAsked.push_back(info.GetConnectionID());
  return m_pNode;
}

std::vector<uint32_t> CFakeServerNodeFactory::GetAskedConnectionIDs() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aAsked;
}

} // namespace TEST
} // namespace KOLVEX
