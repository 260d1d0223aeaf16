#include "VWXChangesetDlgSubmitGuard.h"

#include "KVXBaseException.h"
#include "VRWWorkspace.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgWorkspaceData.h"

namespace KOLVEX {
namespace VWX {

CChangesetDlgSubmitGuard::CChangesetDlgSubmitGuard(CChangesetDlg* pDlg, CChangesetDlgWorkspaceData* pData)
  : m_pRefreshOff(new CIdleNodeRefreshOff), m_tDlg(pDlg), m_pData(pData), m_bRestored(false)
{
}

CChangesetDlgSubmitGuard::~CChangesetDlgSubmitGuard()
{
  Restore();
}

// The clone's going offline may meet a connection already gone: the
// workspace is on its own view again all the same.
void CChangesetDlgSubmitGuard::Restore()
{
  if (m_bRestored)
    return;
  m_bRestored = true;
  if (m_tParams.pPreviousView != nullptr && m_tParams.workspace.IsOk())
    m_tParams.workspace->SetReposViewProxy(m_tParams.pPreviousView, m_tParams.pPreviousConnection);
  if (m_tParams.submitConnection.IsOk())
  {
    try
    {
      m_tParams.submitConnection->GoOffline();
    }
    catch (const EBaseException&)
    {
    }
  }
  m_pRefreshOff.reset();
  if (wxWindow* pWizard = m_tWizard.get())
    pWizard->Destroy();
  if (m_tDlg.get() != nullptr && m_pData != nullptr)
    m_pData->EndSubmitting();
}

} // namespace VWX
} // namespace KOLVEX
