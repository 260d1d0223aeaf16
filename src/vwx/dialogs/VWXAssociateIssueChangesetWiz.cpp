/*
 * Drives the wizard from its first page to the request that Finish sends. Run makes the two pages
 * and links them, and the changes page then reads the stream and the node factory back through
 * this class. OnFinished takes the chosen changeset's ID from that page and sends it with the ID
 * of the stored history entry. The page pointers are null until Run has been called, so the
 * readers here check for that.
 */
#include "VWXAssociateIssueChangesetWiz.h"

#include "VROIssueHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXAssociateIssueChangesetWizChangesPg.h"
#include "VWXAssociateIssueChangesetWizStreamPg.h"
#include "VWXHelpDefsHelper.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 12;
const int HELP_SECTION = 7;
const EImageId WIZARD_ICON = static_cast<EImageId>(28);
const uint8_t STATUS_DONE = 0;
const uint8_t STATUS_DENIED = 4;

VCM::CString HelpLocation()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, VCM::CString());
}

} // namespace

const wchar_t CAssociateIssueChangesetWizard::PSZ_ACCESS_DENIED_MSG[] =
  L"Failed to associate changeset with issue action. Access was denied.";
const wchar_t CAssociateIssueChangesetWizard::PSZ_FAILED_MSG[] =
  L"Failed to associate changeset with issue action. Please check the event log.";
const wchar_t CAssociateIssueChangesetWizard::PSZ_OFFLINE_MSG[] =
  L"The changeset was not associated: the server is not connected.";

// The history entry is held by value, but the factory only as a pointer, so the factory must stay
// alive for as long as the wizard is in use.
CAssociateIssueChangesetWizard::CAssociateIssueChangesetWizard(wxWindow* pParent, CReposNodeFactory* pFactory,
                                                               const VRO::TIssueHistory& history)
  : CWizard(pParent, VCM::CString(L"Issue Changeset Wizard"), HelpLocation().wc_str(),
            VCM::CString(L"WizIssueChangesetAssoc"), WIZARD_ICON, CDlgConfig::eSizeMedium),
    m_pReposFactory(pFactory),
    m_tHistory(history),
    m_pStreamPage(nullptr),
    m_pChangesPage(nullptr)
{
}

bool CAssociateIssueChangesetWizard::Run()
{
  if (m_pStreamPage == nullptr)
    m_pStreamPage = new CAssociateIssueChangesetWizStreamPage(this);
  // The pages are linked in the branch that makes the second one, so running the same wizard again
  // neither makes new pages nor links them twice.
  if (m_pChangesPage == nullptr)
  {
    m_pChangesPage = new CAssociateIssueChangesetWizChangesPage(this);
    CWizardPage::Chain(m_pStreamPage, m_pChangesPage);
  }
  return CWizard::Run(m_pStreamPage);
}

unsigned int CAssociateIssueChangesetWizard::GetStreamID() const
{
  return m_pStreamPage != nullptr ? m_pStreamPage->GetStreamID() : 0;
}

void CAssociateIssueChangesetWizard::Warn(const wchar_t* pszText)
{
  wxGetApp().DisplayMessage(pszText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

// Without a connection Finish would seem to do nothing: the user is told,
// and the wizard stays for another try or Cancel.
bool CAssociateIssueChangesetWizard::OnFinished()
{
  VCM::CString strChangeID;
  // Returns without a message because the changes page's OnExit has its own warnings for a missing
  // or unusable selection.
  if (m_pChangesPage == nullptr || !m_pChangesPage->GetChangeID(strChangeID) || strChangeID.IsEmpty())
    return false;
  VRO::CReposViewProxy* pProxy = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  // Each missing link, be it the factory, the proxy, the online view or the history enum, ends as
  // an empty reference, so the single IsOk test below covers them all.
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRW::TObjectInvokeRef<VRO::CIssueHistoryEnum> history =
    view.IsOk() ? view->GetIssueHistoryEnum() : VRW::TObjectInvokeRef<VRO::CIssueHistoryEnum>();
  if (!history.IsOk())
  {
    Warn(PSZ_OFFLINE_MSG);
    return false;
  }
  // Status 0 accepts Finish, 4 gives the access message, and any other value, such as 1, gives the
  // general failure message.
  const uint8_t nStatus = history->AssociateChangeWithPerformedAction(m_tHistory.nId, strChangeID);
  if (nStatus == STATUS_DONE)
    return true;
  Warn(nStatus == STATUS_DENIED ? PSZ_ACCESS_DENIED_MSG : PSZ_FAILED_MSG);
  return false;
}

} // namespace VWX
} // namespace KOLVEX
