/*
 * Runs the merge type, view and issues pages and, on Finish, merges the chosen issues into the
 * workspace. The pages share no data directly: they read stream, merge type and view through the
 * wizard's getters. OnFinished checks server and workspace, collects the IDs, lets Merge do the
 * work and then opens the result. Merge reports a failure as the text to show and success as null.
 */
#include "VWXMergeIssuesWizard.h"

#include "KVXBaseException.h"
#include "VCMArray.h"
#include "VROIssueEnum.h"
#include "VROMergeState.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXFloatingFrame.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergeIssuesWizIssuesPage.h"
#include "VWXMergeIssuesWizTypePage.h"
#include "VWXMergeIssuesWizViewPage.h"
#include "VWXMergeProgressGuard.h"
#include "VWXPendingChangesetNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 3;
const int HELP_SECTION = 1;
const EImageId WIZARD_ICON = static_cast<EImageId>(28);
const int PROGRESS_STEPS = 7;
const uint32_t MERGED_ISSUES_KIND = 1;

VCM::CString MergeIssuesHelp()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::ADMIN_GUIDE, HELP_CHAPTER, HELP_SECTION, VCM::CString());
}

// A missing factory, proxy or connection all end in an empty reference, so callers need only test
// IsOk.
VRW::TObjectInvokeRef<VRO::CReposView> OnlineView(CReposNodeFactory* pRepos)
{
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  return pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
}

} // namespace

const wchar_t CMergeIssuesWizard::PSZ_NOTHING_TO_MERGE_MSG[] = L"There are no issues to merge.";
const wchar_t CMergeIssuesWizard::PSZ_OFFLINE_MSG[] = L"Failed to merge issues. The server cannot be reached.";
const wchar_t CMergeIssuesWizard::PSZ_UPDATE_FAILED_MSG[] =
  L"Failed to merge issues. The workspace could not be updated to the latest changes.";
const wchar_t CMergeIssuesWizard::PSZ_BEGIN_FAILED_MSG[] = L"Failed to merge issues. The merge could not be started.";
const wchar_t CMergeIssuesWizard::PSZ_START_FAILED_MSG[] =
  L"Failed to merge issues. Please check the event log for more details.";

// A null factory leaves the workspace empty: GetStreamID then answers 0 and OnFinished stops with
// the offline message. The pages are not made here but in Run.
CMergeIssuesWizard::CMergeIssuesWizard(wxWindow* pParent, CMappingNodeFactory* pFactory)
  : CWizard(pParent, VCM::CString(L"Merge Issues Wizard"), MergeIssuesHelp().wc_str(), VCM::CString(L"WizMergeIssues"),
            WIZARD_ICON, CDlgConfig::eSizeMedium),
    m_pFactory(pFactory),
    m_tWorkspace(pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr()),
    m_pTypePage(nullptr),
    m_pViewPage(nullptr),
    m_pIssuesPage(nullptr)
{
}

// The pages are the dialog's children and go with it; the workspace's
// reference goes with the wizard.
CMergeIssuesWizard::~CMergeIssuesWizard() {}

CReposNodeFactory* CMergeIssuesWizard::GetReposFactory() const
{
  return m_pFactory != nullptr ? m_pFactory->GetReposFactory() : nullptr;
}

bool CMergeIssuesWizard::Run()
{
  // A second Run keeps the pages made by the first, and with them their controls.
  if (m_pTypePage == nullptr)
  {
    m_pTypePage = new CMergeIssuesWizTypePage(this);
    m_pViewPage = new CMergeIssuesWizViewPage(this);
    m_pIssuesPage = new CMergeIssuesWizIssuesPage(this);
    // The chain is the full route, used for a view merge. The type page's GetNext and the issues
    // page's GetPrev override it to leave out the view page.
    CWizardPage::Chain(m_pTypePage, m_pViewPage);
    CWizardPage::Chain(m_pViewPage, m_pIssuesPage);
    CWizardPage* const aPages[] = {m_pTypePage, m_pViewPage, m_pIssuesPage};
    // Every page asks for the room of the largest, so that none is
    // squeezed below what its controls need.
    wxSize tLargest;
    // IncTo raises width and height separately: best sizes of 300x200 and 250x260 give 300x260,
    // which may be larger than either page.
    for (CWizardPage* pPage : aPages)
      tLargest.IncTo(pPage->GetBestSize());
    for (CWizardPage* pPage : aPages)
      pPage->SetMinSize(tLargest);
  }
  return CWizard::Run(m_pTypePage);
}

int CMergeIssuesWizard::GetMergeType() const
{
  // Before Run has made the pages there is no choice to read, and MERGE_SELECTED stands in.
  return m_pTypePage != nullptr ? m_pTypePage->GetMergeType() : MERGE_SELECTED;
}

uint32_t CMergeIssuesWizard::GetStreamID() const
{
  return m_tWorkspace.IsOk() ? m_tWorkspace->GetStreamID() : 0;
}

uint32_t CMergeIssuesWizard::GetIssueViewID() const
{
  // The merge type decides, not the tree: a view picked before the user went back and chose
  // another type is ignored. The issues page passes the 0 on to its node.
  return GetMergeType() == MERGE_VIEW && m_pViewPage != nullptr ? m_pViewPage->GetIssueViewID() : 0;
}

void CMergeIssuesWizard::Tell(const wchar_t* pszText)
{
  wxGetApp().DisplayMessage(pszText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

bool CMergeIssuesWizard::CollectIssues(VCM::CArray<unsigned int>& aIssueIDs)
{
  // A view merge also reads the ticks: the view only narrows what the issues page lists, and the
  // user still chooses from that list.
  if (GetMergeType() != MERGE_ALL)
  {
    uint32_t nIssueID = 0;
    for (bool bMore = m_pIssuesPage->GetFirstSelectedIssueID(nIssueID); bMore;
         bMore = m_pIssuesPage->GetNextSelectedIssueID(nIssueID))
      aIssueIDs.Add(nIssueID);
    return true;
  }
  // For MERGE_ALL the issues page may never have been entered and its list never filled, so the
  // IDs come from the server.
  VRW::TObjectInvokeRef<VRO::CReposView> online = OnlineView(GetReposFactory());
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = online.IsOk()
                                                    ? online->GetMergedIssueEnum(GetStreamID(), 0, MERGED_ISSUES_KIND)
                                                    : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
  // False means that the server gave no list. An empty list answers true instead, and OnFinished
  // then says that there is nothing to merge.
  if (!issues.IsOk())
    return false;
  VRO::TIssue issue;
  unsigned int nPosition = 0;
  for (bool bMore = issues->GetFirst(issue, nPosition); bMore; bMore = issues->GetNext(issue, nPosition))
    aIssueIDs.Add(issue.nId);
  return true;
}

// A core exception stops the merge where it happened: the user reads its
// text and the wizard stays, so that Finish can be tried again.
bool CMergeIssuesWizard::OnFinished()
{
  try
  {
    // Checked before the issues are collected, because ticked issues can be read from the page
    // without any connection.
    VRW::TObjectInvokeRef<VRO::CReposView> online = OnlineView(GetReposFactory());
    if (!online.IsOk() || !m_tWorkspace.IsOk())
    {
      Tell(PSZ_OFFLINE_MSG);
      return false;
    }
    VCM::CArray<unsigned int> aIssueIDs;
    if (!CollectIssues(aIssueIDs))
    {
      Tell(PSZ_OFFLINE_MSG);
      return false;
    }
    // Nothing to merge is no merge: the workspace is not even updated.
    if (aIssueIDs.GetCount() == 0)
    {
      Tell(PSZ_NOTHING_TO_MERGE_MSG);
      return false;
    }
    const wchar_t* pszFailure = Merge(aIssueIDs);
    if (pszFailure != nullptr)
    {
      Tell(pszFailure);
      return false;
    }
    ShowMergeChangeset();
    return true;
  }
  catch (const EBaseException& e)
  {
    wxGetApp().DisplayMessage(e.GetErrorMessage(), wxOK | wxICON_ERROR, nullptr, VCM::CString(), VCM::CString());
    return false;
  }
}

const wchar_t* CMergeIssuesWizard::Merge(const VCM::CArray<unsigned int>& aIssueIDs)
{
  VRO::CReposViewProxy* pProxy = GetReposFactory() != nullptr ? GetReposFactory()->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> online = OnlineView(GetReposFactory());
  if (pProxy == nullptr || !online.IsOk())
    return PSZ_OFFLINE_MSG;
  // The named object lives until Merge returns, by whichever return or exception. As an unnamed
  // temporary it would end with this line.
  const CMergeProgressGuard progress(pProxy->GetProxy(), VCM::CString(L"Merging Issues"), PROGRESS_STEPS);
  VRO::COptionsConfig options;
  const int nIntegType = options.GetAutoMerge() ? 2 : 1;
  // A file changed on disk that the update could not bring up to date
  // would meet the merge's changes: the merge waits for the user.
  VCM::CArray<VCM::CString> aConflicts;
  // Both tests are needed, as conflicts stop the merge even when the update itself answers true.
  if (!online->UpdateToLatest(m_tWorkspace, nIntegType, aConflicts, true) || aConflicts.GetCount() != 0)
    return PSZ_UPDATE_FAILED_MSG;
  m_pFactory->ResetSynchronisedChangesetRef();
  VRW::TObjectInvokeRef<VRO::CMergeState> merge = online->BeginMerge(m_tWorkspace);
  if (!merge.IsOk())
    return PSZ_BEGIN_FAILED_MSG;
  // The issues are handed over between BeginMerge and Start, so that the merge knows them when it
  // starts. After Start one of two calls closes the merge state: Cleanup on failure, Finalise on
  // success.
  merge->ProcessIssues(aIssueIDs);
  if (!merge->Start())
  {
    merge->Cleanup();
    return PSZ_START_FAILED_MSG;
  }
  merge->Finalise();
  return nullptr;
}

// The merge left its changes as a pending changeset marked as a merge's:
// a window of its own shows it, from where it is integrated.
void CMergeIssuesWizard::ShowMergeChangeset()
{
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = m_tWorkspace->GetPendingChanges();
  // The merge is already done at this point. Having nothing to show only means that no window
  // opens, and the wizard still ends as finished.
  if (!pending.IsOk() || !pending->GetFirst())
    return;
  // Starts as false so that a changeset without the property counts as no merge and opens no
  // window.
  bool bMerge = false;
  pending->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_NEEDS_INTEGRATION, bMerge);
  if (!bMerge)
    return;
  CNodePtr node(m_pFactory->GetPendingChangesetNode(pending->GetChange(), nullptr, true));
  // The frame is kept nowhere because it is to outlive the wizard; a wxWidgets frame by default
  // destroys itself when the user closes it.
  if (node)
    (new CFloatingFrame(false))->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
}

} // namespace VWX
} // namespace KOLVEX
