#include "VWXChangesetDlgSubmitGuard.h"

#include "VRWWorkspace.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXWorkspaceClone.h"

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
  CWorkspaceClone::GiveBack(m_tParams.workspace.GetObject(), m_tParams.pPreviousView,
                            m_tParams.pPreviousConnection, m_tParams.submitConnection);
  m_pRefreshOff.reset();
  if (wxWindow* pWizard = m_tWizard.get())
    pWizard->Destroy();
  if (m_tDlg.get() != nullptr && m_pData != nullptr)
    m_pData->EndSubmitting();
}

} // namespace VWX
} // namespace KOLVEX
