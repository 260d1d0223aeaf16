/*
 * Runs the questions for one action on its own copies of the issue, type and action.
 * RunPropertySheet builds the page, then decides whether a new issue can go ahead without the
 * sheet being shown. On OK the sheet demands an owner, refreshes an existing issue from the server
 * and checks its mandatory fields, opening the issue's window when one is missing. The caller
 * reads the answers through the getters after the run, and these pass the request on to the page.
 */
#include "VWXUserIssueActionPropSheet.h"

#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXFloatingFrame.h"
#include "VWXHelpDefsHelper.h"
#include "VWXIssueNode.h"
#include "VWXKitHost.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueActionGenPage.h"
#include "VWXUserIssueActionMgr.h"
#include "VWXWndDetail.h"

#include <wx/bookctrl.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId ISSUE_ACTION_IMAGE = static_cast<EImageId>(37);
const wchar_t SETTINGS_NAME[] = L"UserIssueActionPropSheet";

VCM::CString HelpFile()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 12, 2, VCM::CString());
}

wxString SheetTitle(const VRO::TIssueType& type, const VRO::TIssue& issue, const VRO::TIssueAction& action)
{
  // An ID of 0 marks an issue not yet created, which has no reference to show. An action named
  // "Close" on issue "A-12" gives "Close 'A-12'", while "Create" with type "Bug" gives "Create new
  // Bug".
  if (issue.nId != 0)
    return wxString::Format(L"%s '%s'", wxString(action.strName), wxString(issue.strRef));
  return wxString::Format(L"%s new %s", wxString(action.strName), wxString(type.strName));
}

} // namespace

CUserIssueActionPropSheet::CUserIssueActionPropSheet(wxWindow* pParent, CUserIssueActionMgr* pManager,
                                                     unsigned int nCurrentUserID, const VRO::TIssueType& type,
                                                     const VRO::TIssue& issue, const VRO::TIssueAction& action)
  : CPropertySheetBase(pParent, L"", HelpFile().wc_str(), VCM::CString(SETTINGS_NAME), ISSUE_ACTION_IMAGE,
                       CDlgConfig::eSizeMedium),
    m_nCurrentUserID(nCurrentUserID), m_tType(type), m_tIssue(issue), m_tAction(action), m_pManager(pManager),
    m_pGeneralPage(nullptr)
{
  SetTitle(SheetTitle(type, issue, action));
}

CUserIssueActionPropSheet::~CUserIssueActionPropSheet() = default;

void CUserIssueActionPropSheet::CreateNotebook()
{
  // A second call keeps the existing book, and with it the pages already added.
  if (m_pBookCtrl == nullptr)
    m_pBookCtrl = CKitHost::CreateNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, true);
}

int CUserIssueActionPropSheet::RunPropertySheet()
{
  // The page is made on the first run and reused by later ones, so the sheet holds a single
  // General page.
  if (m_pGeneralPage == nullptr)
  {
    m_pGeneralPage = new CUserIssueActionGenPage(this);
    AddPage(m_pGeneralPage, L"General", true);
  }
  // An existing issue is shown in every case, and its mandatory fields are checked in OnOk, where
  // the user can still fill them in.
  if (m_tIssue.nId != 0)
    return CPropertySheetBase::RunPropertySheet();
  // The creating form has filled the fields in already.
  if (m_pManager != nullptr && !m_pManager->CheckMandatoryFields(m_tAction, m_tIssue))
    return ID_REFUSED_BEFORE_SHOWN;
  // Answering OK unshown leaves the page's preselected row as the owner, which GetEndUserID then
  // returns. That works because NeedsShowing is false only with exactly one row.
  if (!m_pGeneralPage->NeedsShowing())
    return wxID_OK;
  return CPropertySheetBase::RunPropertySheet();
}

unsigned int CUserIssueActionPropSheet::GetEndUserID() const
{
  // Before the first run there is no page: the owner is then 0, and the description and the hours
  // are empty.
  return m_pGeneralPage != nullptr ? m_pGeneralPage->GetEndUserGroup() : 0;
}

VCM::CString CUserIssueActionPropSheet::GetDescription() const
{
  return m_pGeneralPage != nullptr ? m_pGeneralPage->GetDescription() : VCM::CString();
}

VCM::CString CUserIssueActionPropSheet::GetTime() const
{
  return m_pGeneralPage != nullptr ? m_pGeneralPage->GetTime() : VCM::CString();
}

CReposNodeFactory* CUserIssueActionPropSheet::GetReposFactory() const
{
  return m_pManager != nullptr ? m_pManager->GetReposFactory() : nullptr;
}

void CUserIssueActionPropSheet::ReadIssueAgain()
{
  CReposNodeFactory* pFactory = GetReposFactory();
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  // Offline, or when a later step fails, the sheet keeps the copy it has and OnOk checks that one.
  if (pProxy == nullptr || !pProxy->IsOnline())
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = pProxy->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
    view.IsOk() ? view->GetIssueEnum(m_tIssue.nId) : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
  if (!issues.IsOk())
    return;
  VRO::TIssue issue;
  if (issues->GetByID(m_tIssue.nId, issue))
  {
    m_tIssue = issue;
    pFactory->GetIssueNode(m_tIssue);
  }
  issues->Release();
}

bool CUserIssueActionPropSheet::OnOk()
{
  if (GetEndUserID() == 0)
  {
    if (CApplication* pApp = CApplication::GetInstance())
      pApp->DisplayMessage(VCM::CString(L"Please specify a valid end user/group"), wxOK | wxICON_EXCLAMATION,
                           nullptr, VCM::CString(), VCM::CString());
    return false;
  }
  // The user may have filled in fields in the issue's own window since the sheet opened, so the
  // check below must see the stored values. A new issue has no stored copy to read.
  if (m_tIssue.nId != 0)
    ReadIssueAgain();
  // Without a manager there is nothing to check the fields with, and OK goes straight to the base
  // class.
  if (m_pManager == nullptr || m_pManager->CheckMandatoryFields(m_tAction, m_tIssue))
    return CPropertySheetBase::OnOk();
  // CheckMandatoryFields has already named a missing field. Returning false refuses this OK; after
  // the issue is completed and saved, the next OK reads it again.
  OpenIssueWindow(GetReposFactory(), m_tIssue);
  return false;
}

bool CUserIssueActionPropSheet::HasIssueWindow(CReposNodeFactory* pFactory, const VRO::TIssue& issue)
{
  // The page uses this same test to enable its Edit button, so the button and OpenIssueWindow
  // agree on when a window exists.
  CIssueNode* pNode = pFactory != nullptr ? static_cast<CIssueNode*>(pFactory->GetIssueNode(issue)) : nullptr;
  return pNode != nullptr && pNode->GetDisplayWndType() == IWndDetail::WND_TYPE_ISSUE;
}

// Until the issue node shows the issue's form, its window would be an empty
// list of children: nothing opens then.
bool CUserIssueActionPropSheet::OpenIssueWindow(CReposNodeFactory* pFactory, const VRO::TIssue& issue)
{
  // This also covers a null factory, which the line below would otherwise dereference.
  if (!HasIssueWindow(pFactory, issue))
    return false;
  (new CFloatingFrame(false))->OpenWindow(static_cast<CNodePtr>(pFactory->GetIssueNode(issue)), WND_LAUNCH_DEFAULT, 0);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
