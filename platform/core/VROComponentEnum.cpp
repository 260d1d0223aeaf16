#include "VROComponentEnum.h"

#include <map>
#include <mutex>

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CComponentEnum, VRM::CMsgTarget);

namespace {

std::mutex g_forcedMutex;
std::map<uint32_t, std::vector<TComponent>> g_forced;

} // namespace

CComponentEnum::CComponentEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

bool CComponentEnum::GetFirst(TComponent& component)
{
  m_aComponents.clear();
  m_nAt = 0;
  {
    std::lock_guard<std::mutex> lock(g_forcedMutex);
    for (const auto& entry : g_forced)
      if (m_nStreamID == 0 || entry.first == m_nStreamID)
        m_aComponents.insert(m_aComponents.end(), entry.second.begin(), entry.second.end());
  }
  return GetNext(component);
}

bool CComponentEnum::GetNext(TComponent& component)
{
  if (m_nAt >= m_aComponents.size())
    return false;
  component = m_aComponents[m_nAt++];
  return true;
}

void CComponentEnum::ForceComponents(uint32_t nStreamID, const std::vector<TComponent>& aComponents)
{
  std::lock_guard<std::mutex> lock(g_forcedMutex);
  g_forced[nStreamID] = aComponents;
}

void CComponentEnum::ClearForcedComponents()
{
  std::lock_guard<std::mutex> lock(g_forcedMutex);
  g_forced.clear();
}

} // namespace VRO
} // namespace KOLVEX
