/*
 * Forwards progress to the connection only between Begin and End, with m_bStarted as the switch.
 */
#include "VRMProgressBarAuto.h"

#include "VRMIConnectionProxyBase.h"

namespace KOLVEX {
namespace VRM {

void CProgressBarAuto::Begin(const wchar_t* pszText, int nRange)
{
  if (m_pConnection == nullptr || m_bStarted)
    return;
  m_pConnection->OnProgressBegin(pszText, nRange, false, false);
  m_bStarted = true;
}

void CProgressBarAuto::Update(int nPosition)
{
  if (m_bStarted)
    m_pConnection->OnProgressUpdate(nPosition, nullptr);
}

void CProgressBarAuto::End()
{
  if (!m_bStarted)
    return;
  // Cleared first, so a repeated End stays silent even if OnProgressEnd throws.
  m_bStarted = false;
  m_pConnection->OnProgressEnd();
}

} // namespace VRM
} // namespace KOLVEX
