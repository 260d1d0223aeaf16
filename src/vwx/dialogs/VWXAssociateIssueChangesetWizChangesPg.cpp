/*
 * Fills a list with the archived changesets of the stream picked on the previous page and hands
 * the selected one's ID to the wizard. Entering the page forward calls Fill, which walks from the
 * wizard's factory and stream ID to the stream's node and on to its archived changesets node. On
 * Finish, OnExit checks the selection and warns the user; the wizard's OnFinished then calls
 * GetChangeID for the value to send. The list is made in the constructor, so the other methods use
 * it without a null check.
 */
#include "VWXAssociateIssueChangesetWizChangesPg.h"

#include "VCMArray.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXArchivedChangesetsNode.h"
#include "VWXAssociateIssueChangesetWiz.h"
#include "VWXChangesetNode.h"
#include "VWXListView.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWindow.h"

namespace KOLVEX {
namespace VWX {

namespace {

const long LIST_STYLE = wxLC_REPORT | wxLC_SINGLE_SEL;

void Warn(const wchar_t* pszText)
{
  wxGetApp().DisplayMessage(pszText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

const wchar_t CAssociateIssueChangesetWizChangesPage::PSZ_NO_CHANGESET_MSG[] = L"You must select a changeset.";
const wchar_t CAssociateIssueChangesetWizChangesPage::PSZ_INVALID_CHANGESET_MSG[] =
  L"You must select a valid changeset.";

CAssociateIssueChangesetWizChangesPage::CAssociateIssueChangesetWizChangesPage(CAssociateIssueChangesetWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"IssueChangeMapChangesPg"), VCM::CString(L"Changeset"),
                VCM::CString(L"Which changeset do you want to associate with the issue action?")),
    m_pWizard(pWizard),
    m_pListView(nullptr)
{
  // The single-selection style keeps the choice to one row, which is what OnExit demands and why
  // GetChangeID may look at the first selected node only.
  m_pListView = new CListView(this, CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY, LIST_STYLE,
                              CListView::OPTION_POOLED);
  m_pListView->m_bNodeSelectionMode = false;
  m_pListView->m_bCheckBoxes = false;
  m_pListView->Initialise();
  CWindow::AttachCtrl(L"lstChangesets", m_pListView);
}

// The History node outlives the page: it must not keep pointing at it.
CAssociateIssueChangesetWizChangesPage::~CAssociateIssueChangesetWizChangesPage()
{
  m_pListView->OnNavigateAway(true);
}

bool CAssociateIssueChangesetWizChangesPage::OnEnter(CWizard::TDirection nDirection)
{
  // In the other directions the rows stay as they are, since only a forward step can follow a new
  // choice of stream.
  if (nDirection == CWizard::DIR_FORWARD)
    Fill();
  return true;
}

// Where the stream or its History cannot be had, the list keeps what it
// showed.
void CAssociateIssueChangesetWizChangesPage::Fill()
{
  CReposNodeFactory* pRepos = m_pWizard->GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  VRO::TStream stream;
  // The ID is 0 when no stream is chosen. A non-null pStreams also proves that pRepos is not null,
  // so the lines after this test use pRepos unchecked.
  if (pStreams == nullptr || !pStreams->GetByID(m_pWizard->GetStreamID(), stream))
    return;
  // The raw pointers below are taken from the locals streamNode and history, which have to stay in
  // scope until the list has its node.
  CStreamNodePtr streamNode = pRepos->GetStreamNode(stream);
  CStreamNode* pStream = static_cast<CStreamNode*>(streamNode);
  CStreamNodeFactory* pStreamFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  CArchivedChangesetsNodePtr history =
    pStreamFactory != nullptr ? pStreamFactory->GetArchivedChangesetsNode() : CArchivedChangesetsNodePtr();
  CArchivedChangesetsNode* pHistory = static_cast<CArchivedChangesetsNode*>(history);
  if (pHistory == nullptr)
    return;
  // The list lets go of the node it showed before the next one is refreshed and set; populating
  // comes last because it works on the node just set.
  m_pListView->OnNavigateAway(false);
  pHistory->Refresh(0, true, false);
  m_pListView->SetNode(CNodePtr(pHistory));
  m_pListView->PopulateIfNecessary(true);
}

bool CAssociateIssueChangesetWizChangesPage::GetChangeID(VCM::CString& strID) const
{
  VCM::CArray<CNodePtr> aSelected;
  m_pListView->GetSelectedNodes(aSelected);
  if (aSelected.GetCount() == 0)
    return false;
  CNode* pNode = static_cast<CNode*>(aSelected[0]);
  // The type test has to come before the cast to CChangesetNode below, as a selected row may hold
  // another kind of node.
  if (pNode == nullptr || pNode->GetType() != NODE_TYPE_CHANGESET)
    return false;
  strID = static_cast<CChangesetNode*>(pNode)->GetChange().pszID;
  return true;
}

bool CAssociateIssueChangesetWizChangesPage::OnExit(CWizard::TDirection nDirection)
{
  // Going back or leaving in any way other than Finish needs no selection.
  if (nDirection != CWizard::DIR_FINISH)
    return true;
  VCM::CArray<CNodePtr> aSelected;
  m_pListView->GetSelectedNodes(aSelected);
  // An empty selection gets the first message. One selected row that is no changeset, or whose ID
  // is empty, passes this test and gets the second message below.
  if (aSelected.GetCount() != 1)
  {
    Warn(PSZ_NO_CHANGESET_MSG);
    return false;
  }
  VCM::CString strID;
  if (!GetChangeID(strID) || strID.IsEmpty())
  {
    Warn(PSZ_INVALID_CHANGESET_MSG);
    return false;
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX
