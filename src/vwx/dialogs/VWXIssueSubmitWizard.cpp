/*
 * Walks the user from chosen issues to actions, owners, a description and hours, then freezes the
 * answers for the submit. NextOf rebuilds each page's data from the answers before it:
 * m_aIssueActions follows from the chosen issues and m_aEndUsers from m_aIssueActions, while
 * PrevOf only reads both lists. An issue with exactly one possible action or owner takes it
 * without its page being asked, which ChosenAction and ChosenOwner settle. OnFinished must have
 * succeeded before GetDetails gives anything, and Run resets that state. Without a connection or a
 * table the lookups give empty results.
 */
#include "VWXIssueSubmitWizard.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VROGroup.h"
#include "VROGroupEnum.h"
#include "VROIssueActionEnum.h"
#include "VROIssueEnum.h"
#include "VROIssueState.h"
#include "VROIssueStateEnum.h"
#include "VROIssueType.h"
#include "VROIssueTypeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROUser.h"
#include "VROUserEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXHelpDefsHelper.h"
#include "VWXIssueNode.h"
#include "VWXIssueSubmitActionsPg.h"
#include "VWXIssueSubmitActiveIssuesPg.h"
#include "VWXIssueSubmitDescriptionPg.h"
#include "VWXIssueSubmitEndUsersPg.h"
#include "VWXIssueSubmitFarewellPg.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueActionMgr.h"
#include "VWXWndLaunchMode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 12;
const int HELP_SECTION = 10;
const EImageId WIZARD_ICON = static_cast<EImageId>(50);
const wchar_t NONE_NAME[] = L"[None]";
// The values of an action's tEndUserType that AddCandidates tells apart; a value that is neither
// of them lets only users own the issue.
const unsigned int END_USERS_AND_GROUPS = 0;
const unsigned int END_GROUPS = 1;

// Set on the GUI thread before a submit starts, read by its worker.
CIssueSubmitWizard::TDetailsHook s_fnDetailsHook;

} // namespace

void CIssueSubmitWizard::Tell(const wxString& strText)
{
  wxGetApp().DisplayMessage(strText.wc_str(), wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

void CIssueSubmitWizard::SetDetailsHook(TDetailsHook fnHook)
{
  s_fnDetailsHook = std::move(fnHook);
}

CIssueSubmitWizard::CIssueSubmitWizard(wxWindow* pParent, CMappingNodeFactory* pFactory,
                                       const VCM::CString& strDescription, bool bIssueRequired)
  : CWizard(
      pParent, VCM::CString(L"Submit Issues Wizard"),
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, VCM::CString())
        .wc_str(),
      VCM::CString(L"WizIssueSubmit"), WIZARD_ICON, CDlgConfig::eSizeMedium),
    m_pFactory(pFactory),
    m_strChangeDescription(strDescription),
    m_bIssueRequired(bIssueRequired),
    m_nRuns(0),
    m_pIssuesPage(nullptr),
    m_pActionsPage(nullptr),
    m_pEndUsersPage(nullptr),
    m_pDescriptionPage(nullptr),
    m_pFarewellPage(nullptr),
    m_bFinished(false)
{
  if (m_pFactory != nullptr)
    m_workspace = m_pFactory->GetWorkspace();
  // The dialog goes on the modal stack here, not in Run, and the destructor takes it off, so the
  // two calls pair up even when Run is not called.
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->RunModalDialog(this);
}

CIssueSubmitWizard::~CIssueSubmitWizard()
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->EndModalDialog(this);
}

CReposNodeFactory* CIssueSubmitWizard::GetReposFactory() const
{
  return m_pFactory != nullptr ? m_pFactory->GetReposFactory() : nullptr;
}

unsigned int CIssueSubmitWizard::GetWorkspaceID() const
{
  // 0 stands for no factory or no workspace.
  return m_pFactory != nullptr && m_pFactory->GetWorkspace().IsOk() ? m_pFactory->GetWorkspace()->GetWorkspaceID() : 0;
}

VRW::TObjectInvokeRef<VRM::CConnection> CIssueSubmitWizard::GetLiveConnection() const
{
  // A missing factory or proxy gives an empty reference, so callers test IsOk before they use it.
  // The methods here ask anew each time and do not keep the connection in a member.
  VRM::CConnectionProxy* pProxy = m_pFactory != nullptr ? m_pFactory->GetConnection() : nullptr;
  return pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
}

// A server that cannot be reached leaves the tables as they were; the
// first page then refuses to go on. The connection's tables the pages look
// up are had here, so that moving over the pages asks the server for
// nothing but the issues themselves.
bool CIssueSubmitWizard::Run()
{
  ++m_nRuns;
  // Reset on each run, so that a second run the user cancels cannot hand GetDetails the answers of
  // the first.
  m_bFinished = false;
  try
  {
    VRW::TObjectInvokeRef<VRM::CConnection> connection = GetLiveConnection();
    if (connection.IsOk())
    {
      connection->UpdateUserIssueTypeTbl();
      connection->GetIssueTypeEnum();
      connection->GetIssueStateEnum();
      connection->GetIssueActionEnum();
      connection->GetIssueFieldEnum();
    }
  }
  catch (const EBaseException&)
  {
  }
  // Made on the first run that has a repository factory and then kept. While there is none,
  // ShowActionsPage still lists the chosen issues, but with no actions.
  if (!m_pActionMgr && GetReposFactory() != nullptr)
    m_pActionMgr = std::make_unique<CUserIssueActionMgr>(this, GetReposFactory());
  // One null test stands for all five pages, as they are made together. A later run finds them
  // again, and the flow methods compare against these same pointers.
  if (m_pIssuesPage == nullptr)
  {
    m_pIssuesPage = new CIssueSubmitActiveIssuesPage(this);
    m_pActionsPage = new CIssueSubmitActionsPage(this);
    m_pEndUsersPage = new CIssueSubmitEndUsersPage(this);
    m_pDescriptionPage = new CIssueSubmitDescriptionPage(this);
    m_pFarewellPage = new CIssueSubmitFarewellPage(this);
  }
  ShowIssuesPage(true);
  return CWizard::Run(m_pIssuesPage);
}

bool CIssueSubmitWizard::ShowIssuesPage(bool)
{
  return true;
}

// The actions of each chosen issue's state the user may perform: those
// reserved to the owner only when the user owns the issue or is in the
// owning group.
bool CIssueSubmitWizard::ShowActionsPage(bool bRecompute)
{
  // Rebuilding starts from the issues page's present choice, so this must run before
  // ShowEndUsersPage(true), which goes through m_aIssueActions. Without bRecompute the list stays
  // as the last forward step left it.
  if (bRecompute)
  {
    m_aIssueActions.clear();
    VRW::TObjectInvokeRef<VRM::CConnection> connection = GetLiveConnection();
    VRO::CIssueStateEnum* pStates = connection.IsOk() ? connection->GetIssueStateEnum() : nullptr;
    const std::vector<VRO::TIssue> aChosen =
      m_pIssuesPage != nullptr ? m_pIssuesPage->GetChosenIssues() : std::vector<VRO::TIssue>();
    for (const VRO::TIssue& issue : aChosen)
    {
      TIssueActions entry;
      entry.tIssue = issue;
      entry.strDescription = GetDisplayText(issue);
      // The entry is added below even when the state is unknown or there is no connection. It then
      // has no actions, which keeps the issue in the flow and makes the page show instead of
      // dropping the issue silently.
      VRO::TIssueState state;
      if (pStates != nullptr && m_pActionMgr && pStates->GetByID(issue.nStateId, state))
      {
        // Ownership is the same for all actions of one issue, so it is looked up once before the
        // loop.
        const bool bOwner = OwnsIssue(*connection.GetObject(), issue);
        for (int i = 0; i < state.anValidActions.GetCount(); ++i)
          if (m_pActionMgr->CanDoAction(connection->GetUserID(), state.anValidActions[i], bOwner))
            entry.aActionIDs.Add(state.anValidActions[i]);
      }
      m_aIssueActions.push_back(entry);
    }
  }
  // The page is needed as soon as one issue has no action or a choice of several. Action counts of
  // 1 and 1 skip it, 1 and 3 show it, and so do 1 and 0. With no issues the loop finds nothing and
  // the page is skipped.
  for (const TIssueActions& entry : m_aIssueActions)
    if (entry.aActionIDs.GetCount() != 1)
      return true;
  return false;
}

bool CIssueSubmitWizard::ShowEndUsersPage(bool bRecompute)
{
  // The candidates depend on the action chosen for each issue, so they are made again on every
  // forward step; a changed action would otherwise keep the owners of the old one.
  if (bRecompute)
  {
    m_aEndUsers.clear();
    VRW::TObjectInvokeRef<VRM::CConnection> connection = GetLiveConnection();
    for (const TIssueActions& entry : m_aIssueActions)
    {
      TIssueEndUsers users;
      users.tIssue = entry.tIssue;
      users.strDescription = entry.strDescription;
      // An issue without a chosen action, or without a connection, gets an entry with no
      // candidates. That counts as a reason to show the page, just as several candidates do.
      const unsigned int nActionID = ChosenAction(entry.tIssue.nId);
      if (connection.IsOk() && nActionID != 0)
        AddCandidates(*connection.GetObject(), entry.tIssue, GetAction(nActionID), users.aCandidates);
      m_aEndUsers.push_back(users);
    }
  }
  for (const TIssueEndUsers& users : m_aEndUsers)
    if (users.aCandidates.size() != 1)
      return true;
  return false;
}

bool CIssueSubmitWizard::ShowDescriptionPage(bool)
{
  // There is nothing to rebuild, so both values of the parameter give the same answer: a
  // description is asked for only when at least one issue goes along.
  return !m_aIssueActions.empty();
}

CWizardPage* CIssueSubmitWizard::NextOf(CWizardPage* pPage)
{
  // The blocks are tested in page order and a skipped page becomes the new starting point, so one
  // call can pass several pages. If every chosen issue has one action and one candidate, the
  // issues page leads straight to the description. If no issue is chosen, all three tests fail and
  // it leads to the farewell page. Changing the order of the blocks would break this.
  if (pPage == m_pIssuesPage)
  {
    if (ShowActionsPage(true))
      return m_pActionsPage;
    pPage = m_pActionsPage;
  }
  if (pPage == m_pActionsPage)
  {
    if (ShowEndUsersPage(true))
      return m_pEndUsersPage;
    pPage = m_pEndUsersPage;
  }
  if (pPage == m_pEndUsersPage)
  {
    if (ShowDescriptionPage(true))
      return m_pDescriptionPage;
    pPage = m_pDescriptionPage;
  }
  if (pPage == m_pDescriptionPage)
    return m_pFarewellPage;
  return nullptr;
}

CWizardPage* CIssueSubmitWizard::PrevOf(CWizardPage* pPage)
{
  // The mirror of NextOf, with the blocks in reverse order. It passes false throughout, so going
  // back judges the pages by the lists already made and rebuilds neither of them.
  if (pPage == m_pFarewellPage)
  {
    if (ShowDescriptionPage(false))
      return m_pDescriptionPage;
    pPage = m_pDescriptionPage;
  }
  if (pPage == m_pDescriptionPage)
  {
    if (ShowEndUsersPage(false))
      return m_pEndUsersPage;
    pPage = m_pEndUsersPage;
  }
  if (pPage == m_pEndUsersPage)
  {
    if (ShowActionsPage(false))
      return m_pActionsPage;
    pPage = m_pActionsPage;
  }
  if (pPage == m_pActionsPage)
    return m_pIssuesPage;
  return nullptr;
}

bool CIssueSubmitWizard::OwnsIssue(VRM::CConnection& connection, const VRO::TIssue& issue) const
{
  const unsigned int nUserID = connection.GetUserID();
  // The issue's nUserId can name a group as well as a user. After the direct match it is therefore
  // looked for among the groups of the connected user, and a user missing from the table owns
  // nothing this way.
  if (issue.nUserId == nUserID)
    return true;
  VRO::CUserEnum* pUsers = connection.GetUserEnum();
  VRO::TUser user;
  return pUsers != nullptr && pUsers->GetByID(nUserID, user) && user.aGroupIDs.Find(issue.nUserId);
}

void CIssueSubmitWizard::AddOwner(VRM::CConnection& connection, unsigned int nID,
                                  std::vector<TIssueEndUser>& aOut) const
{
  VRO::CUserEnum* pUsers = connection.GetUserEnum();
  VRO::CGroupEnum* pGroups = connection.GetGroupEnum();
  VRO::TUser user;
  VRO::TGroup group;
  // Users are tried first, then groups, and bGroup records which table knew the ID. An ID in
  // neither adds nothing, which can leave an issue without candidates.
  if (pUsers != nullptr && pUsers->GetByID(nID, user))
    aOut.push_back(TIssueEndUser{nID, false, user.strName});
  else if (pGroups != nullptr && pGroups->GetByID(nID, group))
    aOut.push_back(TIssueEndUser{nID, true, group.strName});
}

// A group gives itself unless only users may own, then its members unless
// only groups may; the pseudo users are the submitting user, the issue's
// owner and no owner.
void CIssueSubmitWizard::AddCandidates(VRM::CConnection& connection, const VRO::TIssue& issue,
                                       const VRO::TIssueAction& action, std::vector<TIssueEndUser>& aOut) const
{
  VRO::CUserEnum* pUsers = connection.GetUserEnum();
  VRO::CGroupEnum* pGroups = connection.GetGroupEnum();
  // END_USERS_AND_GROUPS sets both flags, END_GROUPS only bGroups, and other values only bUsers.
  const bool bGroups = action.tEndUserType == END_USERS_AND_GROUPS || action.tEndUserType == END_GROUPS;
  const bool bUsers = action.tEndUserType != END_GROUPS;
  for (int i = 0; i < action.anValidEndUsers.GetCount(); ++i)
  {
    const unsigned int nID = action.anValidEndUsers[i];
    VRO::TGroup group;
    VRO::TUser user;
    // The pseudo IDs are tested before the tables, as they stand for someone else or for nobody.
    // No owner is entered with bGroup set, so the farewell text calls it group '[None]'.
    if (nID == VRO::N_NONE_USER_ID)
      aOut.push_back(TIssueEndUser{nID, true, NONE_NAME});
    else if (nID == VRO::N_ISSUE_OPERATOR_USER_ID)
      AddOwner(connection, connection.GetUserID(), aOut);
    else if (nID == VRO::N_ISSUE_OWNER_USER_ID)
    {
      // An nUserId of 0 means the issue has no owner to offer.
      if (issue.nUserId != 0)
        AddOwner(connection, issue.nUserId, aOut);
    }
    else if (pUsers != nullptr && pUsers->GetByID(nID, user))
    {
      if (bUsers)
        aOut.push_back(TIssueEndUser{nID, false, user.strName});
    }
    else if (pGroups != nullptr && pGroups->GetByID(nID, group))
    {
      if (bGroups)
        aOut.push_back(TIssueEndUser{nID, true, group.strName});
      // Members follow their group, and those the user table does not know are left out. A group
      // with three known members gives four candidates when both kinds may own, one when only
      // groups may, and three when only users may.
      for (int j = 0; bUsers && j < group.aMemberIDs.GetCount(); ++j)
        if (pUsers != nullptr && pUsers->GetByID(group.aMemberIDs[j], user))
          aOut.push_back(TIssueEndUser{user.nID, false, user.strName});
    }
  }
}

unsigned int CIssueSubmitWizard::ChosenAction(unsigned int nIssueID) const
{
  for (const TIssueActions& entry : m_aIssueActions)
    if (entry.tIssue.nId == nIssueID)
    {
      // A single action is taken without asking the page, which may have been skipped and then
      // holds no choice for this issue.
      if (entry.aActionIDs.GetCount() == 1)
        return entry.aActionIDs[0];
      // The page's answer is signed; zero and negative values, such as the -1 used when there is
      // no page, all become 0, which callers read as no action.
      const int nChosen = m_pActionsPage != nullptr ? m_pActionsPage->GetSelectedIssueAction(nIssueID) : -1;
      return nChosen > 0 ? static_cast<unsigned int>(nChosen) : 0;
    }
  return 0;
}

bool CIssueSubmitWizard::ChosenOwner(unsigned int nIssueID, TIssueEndUser& owner) const
{
  for (const TIssueEndUsers& users : m_aEndUsers)
    if (users.tIssue.nId == nIssueID)
    {
      // As in ChosenAction, the only candidate wins without the page. An issue that is not in
      // m_aEndUsers gives false and leaves owner as the caller made it.
      if (users.aCandidates.size() == 1)
      {
        owner = users.aCandidates[0];
        return true;
      }
      return m_pEndUsersPage != nullptr && m_pEndUsersPage->GetIssueEndUser(nIssueID, owner);
    }
  return false;
}

bool CIssueSubmitWizard::ReadIssue(unsigned int nIssueID, VRO::TIssue& issue)
{
  CReposNodeFactory* pRepos = GetReposFactory();
  return ReadIssueFrom(pRepos != nullptr ? pRepos->GetReposView() : nullptr, nIssueID, issue);
}

bool CIssueSubmitWizard::ReadIssueOfWorkspace(unsigned int nIssueID, VRO::TIssue& issue) const
{
  // Goes through m_workspace and not the factory, since GetDetails calls this from the worker.
  return ReadIssueFrom(m_workspace.IsOk() ? m_workspace->GetReposViewProxy() : nullptr, nIssueID, issue);
}

bool CIssueSubmitWizard::ReadIssueFrom(VRO::CReposViewProxy* pProxy, unsigned int nIssueID, VRO::TIssue& issue)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return false;
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum(nIssueID);
  if (!issues.IsOk())
    return false;
  // The result is kept in a local so that the enum is released whether or not the issue was found.
  const bool bFound = issues->GetByID(nIssueID, issue);
  issues->Release();
  return bFound;
}

VRO::TIssueAction CIssueSubmitWizard::GetAction(unsigned int nActionID)
{
  VRO::TIssueAction action;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = GetLiveConnection();
  VRO::CIssueActionEnum* pActions = connection.IsOk() ? connection->GetIssueActionEnum() : nullptr;
  // A failed lookup returns a newly made action, so nothing a failed GetByID may have written
  // reaches the caller.
  if (pActions == nullptr || !pActions->GetByID(nActionID, action))
    return VRO::TIssueAction();
  return action;
}

unsigned int CIssueSubmitWizard::GetDefaultSubmissionAction(unsigned int nTypeID)
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection = GetLiveConnection();
  VRO::CIssueTypeEnum* pTypes = connection.IsOk() ? connection->GetIssueTypeEnum() : nullptr;
  VRO::TIssueType type;
  return pTypes != nullptr && pTypes->GetByID(nTypeID, type) ? type.nDefaultSubmissionAction : 0;
}

VCM::CString CIssueSubmitWizard::GetDisplayText(const VRO::TIssue& issue)
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection = GetLiveConnection();
  VRO::CIssueTypeEnum* pTypes = connection.IsOk() ? connection->GetIssueTypeEnum() : nullptr;
  VRO::TIssueType type;
  VCM::CString strText;
  // The type decides which field is shown. Without a connection or a known type the text stays
  // empty.
  if (pTypes != nullptr && pTypes->GetByID(issue.nTypeId, type))
    issue.GetFieldValue(type.nDisplayField, strText, true);
  return strText;
}

bool CIssueSubmitWizard::CheckMandatoryFields(const VRO::TIssue& issue, unsigned int nActionID)
{
  // The check runs on the copy read now and not on the issue passed in, so fields saved since the
  // page was filled count.
  VRO::TIssue stored;
  if (!ReadIssue(issue.nId, stored))
  {
    Tell(wxString::Format(L"Failed to find issue '%s'", wxString(issue.strRef)));
    return false;
  }
  return m_pActionMgr && m_pActionMgr->CheckMandatoryFields(GetAction(nActionID), stored);
}

void CIssueSubmitWizard::OpenIssue(const VRO::TIssue& issue)
{
  CReposNodeFactory* pRepos = GetReposFactory();
  if (pRepos == nullptr || !GetLiveConnection().IsOk())
    return;
  CNodePtr node(pRepos->GetIssueNode(issue));
  // The frame is made only once there is a node to show, so a failed lookup opens no empty window.
  if (static_cast<CNode*>(node) != nullptr)
    (new CFloatingFrame(false))->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
}

// Every chosen issue needs an action; the choices are copied so that
// GetDetails touches no control.
bool CIssueSubmitWizard::OnFinished()
{
  // The three lists are parallel: index i means the same issue in each. They are emptied first
  // because an earlier attempt may have stopped halfway, and starting over must not add the same
  // issues again.
  m_aDoneIssues.RemoveAll(false);
  m_aDoneActions.RemoveAll(false);
  m_aDoneOwners.RemoveAll(false);
  if (m_bIssueRequired && m_aIssueActions.empty())
  {
    Tell(L"You must submit one or more active issue");
    return false;
  }
  for (const TIssueActions& entry : m_aIssueActions)
  {
    const unsigned int nActionID = ChosenAction(entry.tIssue.nId);
    if (nActionID == 0)
    {
      Tell(wxString::Format(L"You must select an action to perform for issue '%s'.", wxString(entry.tIssue.strRef)));
      return false;
    }
    // With no owner chosen the struct keeps its nID of 0, and that is added too, so the owners
    // stay in step with the issues.
    TIssueEndUser owner;
    ChosenOwner(entry.tIssue.nId, owner);
    m_aDoneIssues.Add(entry.tIssue);
    m_aDoneActions.Add(nActionID);
    m_aDoneOwners.Add(owner.nID);
  }
  if (m_aIssueActions.empty())
  {
    // Without issues the description page was skipped, so the changeset's own description is used
    // and no hours are given.
    m_strDoneDescription = m_strChangeDescription;
    m_strDoneHours.clear();
  }
  else if (m_pDescriptionPage != nullptr)
  {
    m_strDoneDescription = m_pDescriptionPage->GetDescription();
    m_strDoneHours = m_pDescriptionPage->GetHoursForServer();
  }
  // Set last, after every early return, so that GetDetails cannot see half-copied answers.
  m_bFinished = true;
  return true;
}

bool CIssueSubmitWizard::GetDetails(VCM::CArray<VRO::TIssue>& aIssues, VCM::CArray<unsigned int>& aActions,
                                    VCM::CArray<unsigned int>& aOwners, VCM::CString& strDescription,
                                    VCM::CString& strHours)
{
  if (!m_bFinished)
    return false;
  // The issues are read again by ID, as the copies in m_aDoneIssues date from the pages. If one is
  // not found, aIssues may already hold those before it, while the other results are still
  // untouched; callers must not use aIssues after false.
  aIssues.RemoveAll(false);
  for (int i = 0; i < m_aDoneIssues.GetCount(); ++i)
  {
    VRO::TIssue issue;
    if (!ReadIssueOfWorkspace(m_aDoneIssues[i].nId, issue))
      return false;
    aIssues.Add(issue);
  }
  aActions = m_aDoneActions;
  aOwners = m_aDoneOwners;
  strDescription = m_strDoneDescription;
  strHours = m_strDoneHours;
  // Runs after all results are filled, so the hook sees and may change the final lists.
  if (s_fnDetailsHook)
    s_fnDetailsHook(aIssues, aActions, aOwners);
  return true;
}

VCM::CString CIssueSubmitWizard::GetFarewellText()
{
  if (m_aIssueActions.empty())
    return VCM::CString(L"No issues will be submitted with this changeset");
  wxString strText;
  for (const TIssueActions& entry : m_aIssueActions)
  {
    const VRO::TIssueAction action = GetAction(ChosenAction(entry.tIssue.nId));
    TIssueEndUser owner;
    ChosenOwner(entry.tIssue.nId, owner);
    // The text so far goes in as the first argument and comes back with one more paragraph pair,
    // so issues appear in list order. An issue without an owner gives the word "user" and an empty
    // name, from the struct's defaults.
    strText = wxString::Format(L"%sThe action '%s' will be performed on issue '%s'.\n\nAfter the action has been "
                               L"performed the owner will be %s '%s'.\n\n",
                               strText, wxString(action.strName), wxString(entry.tIssue.strRef),
                               owner.bGroup ? L"group" : L"user", wxString(owner.strName));
  }
  if (m_pDescriptionPage != nullptr && ShowDescriptionPage(false))
    strText = wxString::Format(L"%sThe description for the actions will be:\n\n%s\n\nThe actions took %s hours to "
                               L"complete.",
                               strText, wxString(m_pDescriptionPage->GetDescription()),
                               wxString(m_pDescriptionPage->GetHoursText()));
  return VCM::CString(strText.wc_str());
}

} // namespace VWX
} // namespace KOLVEX
