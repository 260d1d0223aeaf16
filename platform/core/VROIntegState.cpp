#include "VROIntegState.h"

namespace KOLVEX {
namespace VRO {

CIntegState::CIntegState(VRM::IConnectionProxyBase* pConnection, VRW::CWorkspacePtr workspace, bool bCreateNew,
                         const VCM::CString& strText)
  : m_pConnection(pConnection), m_workspace(workspace), m_bCreateNew(bCreateNew), m_strText(strText)
{
}

CIntegState::~CIntegState() {}

bool CIntegState::Start(int /*nIntegType*/, bool /*bFlag*/, uint32_t /*nChangeID*/)
{
  return false;
}

bool CIntegState::Finalise()
{
  return false;
}

void CIntegState::Cleanup()
{
  m_aItems.clear();
  m_bStarted = false;
}

} // namespace VRO
} // namespace KOLVEX
