#include "VRMUpdateQueue.h"

#include <mutex>

namespace KOLVEX {
namespace VRM {

namespace {

std::mutex s_tInstanceLock;
CUpdateQueue* s_pInstance = nullptr;

} // namespace

CUpdateQueue* CUpdateQueue::GetInstance()
{
  std::lock_guard<std::mutex> lock(s_tInstanceLock);
  if (s_pInstance == nullptr)
    s_pInstance = new CUpdateQueue;
  return s_pInstance;
}

void CUpdateQueue::DeleteInstance()
{
  std::lock_guard<std::mutex> lock(s_tInstanceLock);
  delete s_pInstance;
  s_pInstance = nullptr;
}

bool CUpdateQueue::HasInstance()
{
  std::lock_guard<std::mutex> lock(s_tInstanceLock);
  return s_pInstance != nullptr;
}

} // namespace VRM
} // namespace KOLVEX
