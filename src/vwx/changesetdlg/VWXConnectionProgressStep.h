#pragma once
// One progress step on a connection, when there is one, ended however the
// step is left. The connection forwards its progress to the GUI thread, so
// a step may run on a thread of its own.

#include "VRMIConnectionProxyBase.h"

namespace KOLVEX {
namespace VWX {

class CConnectionProgressStep
{
public:
  CConnectionProgressStep(VRM::IConnectionProxyBase* pProxy, const wchar_t* pszText, bool bShowNow) : m_pProxy(pProxy)
  {
    if (m_pProxy != nullptr)
      m_pProxy->OnProgressBegin(pszText, 100, false, bShowNow);
  }
  ~CConnectionProgressStep()
  {
    if (m_pProxy != nullptr)
      m_pProxy->OnProgressEnd();
  }
  CConnectionProgressStep(const CConnectionProgressStep&) = delete;
  CConnectionProgressStep& operator=(const CConnectionProgressStep&) = delete;

private:
  VRM::IConnectionProxyBase* m_pProxy;
};

} // namespace VWX
} // namespace KOLVEX
