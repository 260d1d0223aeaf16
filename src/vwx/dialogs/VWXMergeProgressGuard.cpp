/*
 * Ties a connection's multi-step progress to the lifetime of one object; with a null connection
 * both calls are skipped, otherwise the connection must outlive the guard.
 */
#include "VWXMergeProgressGuard.h"

#include "VRMIConnectionProxyBase.h"

namespace KOLVEX {
namespace VWX {

CMergeProgressGuard::CMergeProgressGuard(VRM::IConnectionProxyBase* pConnection, const VCM::CString& strText,
                                         int nSteps)
  : m_pConnection(pConnection)
{
  if (m_pConnection != nullptr)
    m_pConnection->OnMultiProgressBegin(strText.wc_str(), nSteps);
}

CMergeProgressGuard::~CMergeProgressGuard()
{
  if (m_pConnection != nullptr)
    m_pConnection->OnMultiProgressEnd();
}

} // namespace VWX
} // namespace KOLVEX
