/*
 * Pairs Attach with Detach on one pointer, so that leaving the scope by an exception detaches too.
 */
#include "VRMConnectDBAutoAttach.h"

#include "VRMConnectDB.h"

namespace KOLVEX {
namespace VRM {

CConnectDBAutoAttach::CConnectDBAutoAttach(CConnectDB* pDB) : m_pDB(pDB)
{
  if (m_pDB != nullptr)
    m_pDB->Attach();
}

CConnectDBAutoAttach::~CConnectDBAutoAttach()
{
  if (m_pDB != nullptr)
    m_pDB->Detach();
}

} // namespace VRM
} // namespace KOLVEX
