/*
 * Carries one issue through a paged sheet. The constructor reads the issue, turns the stored forms
 * of its type into pages and looks up the action that creates such issues; RunPropertySheet
 * refuses to open when that preparation came up short. OK merges the values of the form pages,
 * sends them, and commits attachments last because they need an issue ID. m_tIssue.nId steers all
 * of this: 0 means the issue is yet to be created, and SendValues sets it after a successful
 * creation, so from then on the same sheet modifies that issue.
 */
#include "VWXUserIssuePropSheet.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueActionEnum.h"
#include "VROIssueEnum.h"
#include "VROIssueFormEnum.h"
#include "VROIssueStateEnum.h"
#include "VROIssueType.h"
#include "VROIssueTypeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXHelpDefsHelper.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueActionMgr.h"
#include "VWXUserIssueFilesPg.h"
#include "VWXUserIssueHistoryPg.h"
#include "VWXUserIssuePropSheetPg.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 12;
const int HELP_SECTION = 11;
const EImageId IMG_ISSUE_SHEET = static_cast<EImageId>(33);

typedef VRW::TObjectInvokeRef<VRM::CConnection> TConnection;
typedef VRW::TObjectInvokeRef<VRO::CReposView> TReposView;

// A null anywhere between the factory and the proxy gives an empty reference, so callers test
// IsOk() before using the result. OnlineView follows the same rule.
TConnection OnlineConnection(CReposNodeFactory* pFactory)
{
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  return pProxy != nullptr ? pProxy->GetConnectionOnline() : TConnection();
}

TReposView OnlineView(CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pView != nullptr ? pView->GetReposViewOnline() : TReposView();
}

void Tell(const wxString& strText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(strText), wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

// The issue as the server holds it; false when it cannot be read.
bool ReadIssue(CReposNodeFactory* pFactory, unsigned int nIssueID, VRO::TIssue& issue)
{
  TReposView view = OnlineView(pFactory);
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
    view.IsOk() ? view->GetIssueEnum(nIssueID) : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
  if (!issues.IsOk())
    return false;
  // The result is kept so that the enumerator is released whether or not the issue was found.
  const bool bRead = issues->GetByID(nIssueID, issue);
  issues->Release();
  return bRead;
}

// Walks past equal orders too, so forms of the same order keep the sequence they arrive in: with
// 1, 2, 2, 5 present, another 2 lands just before the 5.
void InsertInOrder(std::vector<VRO::TIssueForm>& aForms, const VRO::TIssueForm& form)
{
  auto it = aForms.begin();
  while (it != aForms.end() && it->nOrder <= form.nOrder)
    ++it;
  aForms.insert(it, form);
}

} // namespace

CUserIssuePropSheet::CUserIssuePropSheet(wxWindow* pParent, const wxString& strTitle, CReposNodeFactory* pFactory,
                                         unsigned int nIssueTypeID, unsigned int nUserID, unsigned int nIssueID,
                                         bool bReadOnly)
  : CTreeBookPropertySheet(
      pParent, strTitle.wc_str(),
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, VCM::CString())
        .wc_str(),
      VCM::CString(L"UserIssuePropSheet"), IMG_ISSUE_SHEET, CDlgConfig::eSizeMedium),
    m_pFactory(pFactory),
    m_pFilesPage(nullptr),
    m_pHistoryPage(nullptr),
    m_nIssueTypeID(nIssueTypeID),
    m_nUserID(nUserID),
    m_bReadOnly(bReadOnly)
{
  // BuildPages uses this ID to tell a new issue from an existing one, so it has to be set first.
  m_tIssue.nId = nIssueID;
  BuildPages();
}

CUserIssuePropSheet::~CUserIssuePropSheet() = default;

// Makes a single pass over the server's forms. Suppose they arrive as an ordinary form of order 3,
// a new-issue-only form of order 1 and an ordinary form of order 2: an existing issue gets orders
// 2 and 3, a new one gets order 1 alone.
std::vector<VRO::TIssueForm> CUserIssuePropSheet::CollectForms(VRO::CIssueFormEnum& forms, unsigned int nIssueTypeID,
                                                               unsigned int nIssueID)
{
  std::vector<VRO::TIssueForm> aForms;
  bool bNewOnly = false;
  VRO::TIssueForm form;
  unsigned int nPosition = 0;
  for (bool bMore = forms.GetFirst(nIssueTypeID, form, nPosition); bMore;
       bMore = forms.GetNext(nIssueTypeID, form, nPosition))
  {
    if (!form.bNewIssueOnly)
    {
      if (!bNewOnly)
        InsertInOrder(aForms, form);
      continue;
    }
    if (nIssueID != 0)
      continue;
    if (!bNewOnly)
    {
      // The first new-issue-only form throws out the ordinary ones gathered so far, and the flag
      // keeps later ordinary ones out, so the outcome does not depend on which kind arrives first.
      aForms.clear();
      bNewOnly = true;
    }
    InsertInOrder(aForms, form);
  }
  return aForms;
}

// Without the server the sheet has no page and no action: it refuses to
// open.
void CUserIssuePropSheet::BuildPages()
{
  TConnection connection = OnlineConnection(m_pFactory);
  TReposView view = OnlineView(m_pFactory);
  if (!connection.IsOk() || !view.IsOk())
    return;
  if (m_tIssue.nId != 0)
  {
    // ReadIssue is given m_tIssue itself to fill, so the ID is saved and put back after a failed
    // read. Otherwise the sheet could take an existing issue for a new one.
    const unsigned int nIssueID = m_tIssue.nId;
    if (!ReadIssue(m_pFactory, nIssueID, m_tIssue))
      m_tIssue.nId = nIssueID;
  }
  VRO::CIssueFormEnum* pForms = connection->GetIssueFormEnum();
  if (pForms != nullptr)
  {
    for (const VRO::TIssueForm& form : CollectForms(*pForms, m_nIssueTypeID, m_tIssue.nId))
    {
      CUserIssuePropSheetPg* pPage = new CUserIssuePropSheetPg(this, m_pFactory, form, m_tIssue, m_bReadOnly);
      m_aFormPages.push_back(pPage);
      // The size is 1 just after the first form page was stored, so the last argument is true for
      // that page alone.
      AddPage(pPage, form.strName, m_aFormPages.size() == 1);
    }
  }
  m_pFilesPage = new CUserIssueFilesPg(this);
  AddPage(m_pFilesPage, L"Files", false);
  if (m_tIssue.nId != 0)
  {
    m_pHistoryPage = new CUserIssueHistoryPg(this, CPerspectivePtr(), m_pFactory, m_tIssue);
    AddPage(m_pHistoryPage, L"History", false);
  }
  ReadCreationAction();
}

// Follows a chain from the type to its creation action to that action's end state, stopping at the
// first link that cannot be read. The result matters for a new issue: RunPropertySheet wants both
// IDs non-zero, and SendValues performs m_tAction.
void CUserIssuePropSheet::ReadCreationAction()
{
  TConnection connection = OnlineConnection(m_pFactory);
  VRO::CIssueTypeEnum* pTypes = connection.IsOk() ? connection->GetIssueTypeEnum() : nullptr;
  VRO::TIssueType type;
  if (pTypes == nullptr || !pTypes->GetByID(m_nIssueTypeID, type) || type.nCreationAction == 0)
    return;
  VRO::CIssueActionEnum* pActions = connection->GetIssueActionEnum();
  if (pActions == nullptr || !pActions->GetByID(type.nCreationAction, m_tAction) || m_tAction.nId == 0)
    return;
  VRO::CIssueStateEnum* pStates = connection->GetIssueStateEnum();
  if (pStates != nullptr)
    pStates->GetByID(m_tAction.nEndState, m_tState);
}

int CUserIssuePropSheet::RunPropertySheet()
{
  // An existing issue needs no creation action and skips this test. If the server was out of reach
  // it is still refused below, because BuildPages then added no form page.
  if (m_tIssue.nId == 0 && (m_tAction.nId == 0 || m_tState.nId == 0))
  {
    Tell(L"Unable to launch the issue property sheet because the issue data is not correct.\n"
         L"Please consult your issue setup manager.");
    return RESULT_REFUSED;
  }
  if (m_aFormPages.empty())
  {
    Tell(L"Unable to launch the issue property sheet because no forms have been defined.\n"
         L"Please consult your issue setup manager.");
    return RESULT_REFUSED;
  }
  return CTreeBookPropertySheet::RunPropertySheet();
}

// Pages stand in the order CollectForms gave them, so for a field on forms of order 1 and 2 the
// value from order 2 is kept.
VCM::CProperties CUserIssuePropSheet::CollectValues() const
{
  VCM::CProperties values;
  for (const CUserIssuePropSheetPg* pPage : m_aFormPages)
  {
    const VCM::CMap<unsigned int, wxString>& mapValues = pPage->GetValues();
    for (int i = 0; i < mapValues.GetCount(); ++i)
      values.SetString(static_cast<uint16_t>(mapValues.GetKeyAt(i)), VCM::CString(mapValues.GetValueAt(i)));
  }
  return values;
}

bool CUserIssuePropSheet::SendValues(const VCM::CProperties& values)
{
  if (m_tIssue.nId != 0)
  {
    // The property set is replaced as a whole, not merged with the fields read earlier.
    m_tIssue.propFields = values;
    TReposView view = OnlineView(m_pFactory);
    VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
      view.IsOk() ? view->GetIssueEnum() : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
    if (!issues.IsOk())
      return true;
    const bool bFailed = issues->ModifyIssueFieldValues(m_tIssue) != 0;
    issues->Release();
    if (bFailed)
    {
      Tell(wxString::Format(
        L"An unexpected error occurred when attempting to update issue %d.\nPlease consult your issue setup manager.",
        static_cast<int>(m_tIssue.nId)));
      return false;
    }
    return true;
  }
  CUserIssueActionMgr manager(this, m_pFactory);
  unsigned int nIssueID = 0;
  // DoAction takes a pointer to modifiable properties, so it gets a copy of the const values. It
  // also fills nIssueID, which is used only after success.
  VCM::CProperties sent = values;
  if (!manager.DoAction(m_nUserID, m_nIssueTypeID, m_tAction.nId, nIssueID, CUserIssueActionMgr::ACTION_ALONE, &sent))
    return false;
  // A later OK (after the attachments were refused) changes this issue
  // rather than making another.
  if (!ReadIssue(m_pFactory, nIssueID, m_tIssue))
    m_tIssue.nId = nIssueID;
  return true;
}

// The attachments go after the issue, under its ID. A refusal keeps them
// and the sheet: the issue exists, so the next OK changes it and commits
// them again.
bool CUserIssuePropSheet::OnOk()
{
  // The base class goes first: when it refuses, nothing has been sent yet.
  if (!CTreeBookPropertySheet::OnOk())
    return false;
  if (!SendValues(CollectValues()))
    return false;
  // A files page the user did not open is skipped. For an issue created a moment ago, SendValues
  // has already put the new ID in m_tIssue.
  if (m_pFilesPage != nullptr && m_pFilesPage->HasBeenSelected() && !m_pFilesPage->CommitPending(m_tIssue.nId))
  {
    Tell(L"Failed to commit issue file changes");
    return false;
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX
