/*
 * Passes an operation's progress on to the server connection, with flags recording what was begun
 * so that it is ended only once.
 */
#include "VWXFileOpProgress.h"

#include "VRMIConnectionProxyBase.h"

namespace KOLVEX {
namespace VWX {

CFileOpProgress::CFileOpProgress(VRM::IConnectionProxyBase* pConnection) : m_pConnection(pConnection) {}

CFileOpProgress::~CFileOpProgress()
{
  // The step lies inside the multi-step progress and ends first; End does not end it.
  EndStep();
  End();
}

void CFileOpProgress::Begin(const wchar_t* pszTitle, int nSteps, const wchar_t* pszStep, int nRange)
{
  // m_bShown is never reset, so an object begins one progress at most.
  if (m_pConnection == nullptr || m_bShown)
    return;
  m_pConnection->OnMultiProgressBegin(pszTitle, nSteps);
  m_pConnection->OnProgressBegin(pszStep, nRange, false, false);
  m_bShown = true;
  m_bInStep = true;
}

void CFileOpProgress::Update(int nPosition)
{
  if (m_bInStep)
    m_pConnection->OnProgressUpdate(nPosition, nullptr);
}

void CFileOpProgress::EndStep()
{
  if (!m_bInStep)
    return;
  m_bInStep = false;
  m_pConnection->OnProgressEnd();
}

void CFileOpProgress::End()
{
  // A progress another operation began around this one is its own to end.
  if (!m_bShown || m_bEnded)
    return;
  m_bEnded = true;
  m_pConnection->OnMultiProgressEnd();
}

} // namespace VWX
} // namespace KOLVEX
