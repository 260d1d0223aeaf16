/*
 * Asks for a name on a single page and has the server add a repository of that name when the
 * wizard finishes. Run clears m_bAdded and hands the page to the base wizard; OnFinished reads the
 * name, goes online, sends the request and records the outcome in m_bAdded, which Run then
 * reports.
 */
#include "VWXWizardRepos.h"

#include "VRMConnectionImpl.h"
#include "VRMConnectionProxy.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMainFrame.h"
#include "VWXWizardReposNamePage.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The administration guide's chapter on repositories.
const int HELP_CHAPTER = 4;

} // namespace

CWizardRepos::CWizardRepos(wxWindow* pParent, VRM::CConnectionProxy* pProxy)
  : CWizard(pParent, VCM::CString(L"Create Repository"),
            CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::ADMIN_GUIDE, HELP_CHAPTER, 1, VCM::CString()).wc_str(),
            VCM::CString(L"WizardRepos"), IMG_APPLICATION, CDlgConfig::eSizeSmall),
    m_pProxy(pProxy), m_pNamePage(nullptr), m_bAdded(false)
{
  m_pNamePage = new CWizardReposNamePage(this);
}

bool CWizardRepos::Run()
{
  m_bAdded = false;
  // A wizard that ends well is not enough: the server must have answered with status 0 too.
  return CWizard::Run(m_pNamePage) && m_bAdded;
}

// A refusal keeps the wizard open, with the server's answer in the log.
bool CWizardRepos::OnFinished()
{
  // Stored before anything can fail, so GetReposName gives the last name tried even after a
  // refusal.
  m_strReposName = m_pNamePage->GetReposName();
  if (m_strReposName.empty() || m_pProxy == nullptr)
    return false;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = m_pProxy->GetConnectionOnline();
  if (!connection.IsOk())
    return false;
  // The cast is unchecked and relies on the online connection being a CConnectionImpl.
  const unsigned char nStatus =
    static_cast<VRM::CConnectionImpl*>(connection.GetObject())->AddRepository(m_strReposName, VCM::CString());
  m_bAdded = nStatus == 0;
  if (!m_bAdded)
  {
    VCM::CString strText;
    strText.DoFormatUnicode(L"The server did not create the repository '%s' (status %d).", m_strReposName.wc_str(),
                            static_cast<int>(nStatus));
    if (CFrameBase* pFrame = GetMainFrameBase())
      pFrame->DisplayErrorMsg(strText, false);
  }
  return m_bAdded;
}

} // namespace VWX
} // namespace KOLVEX
