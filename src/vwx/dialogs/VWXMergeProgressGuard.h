#pragma once
// The multi-step progress of a merge into a workspace, begun on the
// connection at construction and ended once at destruction, on every way
// out of the merge, an exception included.

#include "VCMString.h"

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VWX {

class CMergeProgressGuard
{
public:
  // Null: no progress at all.
  CMergeProgressGuard(VRM::IConnectionProxyBase* pConnection, const VCM::CString& strText, int nSteps);
  ~CMergeProgressGuard();
  CMergeProgressGuard(const CMergeProgressGuard&) = delete;
  CMergeProgressGuard& operator=(const CMergeProgressGuard&) = delete;

private:
  VRM::IConnectionProxyBase* m_pConnection;
};

} // namespace VWX
} // namespace KOLVEX
