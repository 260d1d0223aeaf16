/*
 * Lets the user tick the changesets to merge, with the ticks held by a repository node and not by
 * the list control. Fill points that node at the wizard's source and destination, reloads it and
 * clears the ticks; the selection methods later read them back from the node. Finish needs at
 * least one tick, and for a merge into a workspace two or more bring up a further question.
 */
#include "VWXMergeWizChangesPage.h"

#include "VROChange.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXChangesetNode.h"
#include "VWXListView.h"
#include "VWXMergeChangesetsNode.h"
#include "VWXMergeWizard.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXWindow.h"

namespace KOLVEX {
namespace VWX {

const wchar_t CMergeWizChangesPage::PSZ_NONE_CHECKED_MSG[] = L"You must check one or more changesets.";

CMergeWizChangesPage::CMergeWizChangesPage(CMergeWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"MergeChangesPg"), VCM::CString(L"Changesets"),
                VCM::CString(L"Which changesets would you like to include in the merge?")),
    m_pWizard(pWizard), m_pListView(nullptr), m_nLastSrcStreamID(0), m_nLastDstStreamID(0), m_nLastMergeType(0),
    m_nChildPos(0)
{
  // Without a repository factory the node stays null. Fill then leaves the list empty and the
  // selection methods find nothing ticked, so Finish is refused.
  if (CReposNodeFactory* pRepos = m_pWizard->GetReposFactory())
    m_ptrMergeChangesetsNode = pRepos->GetMergeChangesetsNode();
  m_pListView = new CListView(this, CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY, wxLC_REPORT,
                              CListView::OPTION_POOLED);
  m_pListView->m_bCheckBoxes = true;
  m_pListView->m_bNodeSelectionMode = false;
  m_pListView->Initialise();
  CWindow::AttachCtrl(L"lstChangesets", m_pListView);
}

CMergeWizChangesPage::~CMergeWizChangesPage()
{
  m_ptrMergeChangesetsNode = CMergeChangesetsNodePtr();
}

bool CMergeWizChangesPage::OnEnter(CWizard::TDirection nDirection)
{
  // The source, destination and type pages all come before this one in the chain, so only a
  // forward entry can bring new values.
  if (nDirection == CWizard::DIR_FORWARD)
    Fill();
  return true;
}

// The destination belongs to the key too: the Status column tells the
// integration towards it, so another destination needs other rows.
void CMergeWizChangesPage::Fill()
{
  const unsigned int nSource = m_pWizard->GetSrcStreamID();
  const unsigned int nDest = m_pWizard->GetDstStreamID();
  const int nType = m_pWizard->GetMergeType();
  if (nSource == m_nLastSrcStreamID && nDest == m_nLastDstStreamID && nType == m_nLastMergeType)
    return;
  m_nLastSrcStreamID = nSource;
  m_nLastDstStreamID = nDest;
  m_nLastMergeType = nType;
  CReposNodeFactory* pRepos = m_pWizard->GetReposFactory();
  CMergeChangesetsNode* pNode = static_cast<CMergeChangesetsNode*>(m_ptrMergeChangesetsNode);
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (pNode == nullptr || pProxy == nullptr)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> online = pProxy->GetReposViewOnline();
  VRO::CStreamEnum* pStreams = online.IsOk() ? online->GetStreamEnum() : nullptr;
  VRO::TStream stream;
  if (pStreams == nullptr || !pStreams->GetByID(nSource, stream))
    return;
  CStreamNodePtr source = pRepos->GetStreamNode(stream);
  if (static_cast<CStreamNode*>(source) == nullptr)
    return;
  // The same node is reconfigured in place: the list is told to leave its content before the
  // parameters change, and gets the node back only after the refresh.
  m_pListView->OnNavigateAway(false);
  pNode->SetParams(nDest, source, nType == CMergeWizard::MERGE_REMERGE);
  pNode->Refresh(0, true, false);
  // Ticks made for the former source, destination or type must not count for the new rows.
  pNode->SetChildrenChecked(false);
  m_pListView->SetNode(CNodePtr(pNode));
  m_pListView->PopulateIfNecessary(true);
}

bool CMergeWizChangesPage::OnExit(CWizard::TDirection nDirection)
{
  if (nDirection != CWizard::DIR_FINISH)
    return true;
  VRO::TChange change;
  if (!GetFirstSelectedChange(change))
  {
    wxGetApp().DisplayMessage(PSZ_NONE_CHECKED_MSG, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(),
                              VCM::CString());
    return false;
  }
  // The first ticked changeset was already fetched above, so another hit means at least two: with
  // one tick no question comes. A merge between streams has no mapping factory and is not asked
  // here.
  if (m_pWizard->GetMappingFactory() != nullptr && GetNextSelectedChange(change))
    return CMergeWizard::ConfirmMultipleMerge();
  return true;
}

// The walk of the node's children from its start (the first child walk
// starts at position 0).
bool CMergeWizChangesPage::GetFirstSelectedChange(VRO::TChange& change)
{
  m_nChildPos = 0;
  return GetNextSelectedChange(change);
}

// Continues from m_nChildPos and returns false at the end of the ticks or without a node. Call
// GetFirstSelectedChange before a new walk, because OnExit leaves the position wherever its own
// walk stopped.
bool CMergeWizChangesPage::GetNextSelectedChange(VRO::TChange& change)
{
  CMergeChangesetsNode* pNode = static_cast<CMergeChangesetsNode*>(m_ptrMergeChangesetsNode);
  return pNode != nullptr && pNode->GetNextCheckedChange(change, m_nChildPos);
}

// Leaves m_nChildPos alone, so a walk in progress is not disturbed. Without a node the array stays
// as it was.
void CMergeWizChangesPage::CollectSelectedChanges(VCM::CArray<VRO::TChange>& aChanges)
{
  if (CMergeChangesetsNode* pNode = static_cast<CMergeChangesetsNode*>(m_ptrMergeChangesetsNode))
    pNode->CollectCheckedChanges(aChanges);
}

} // namespace VWX
} // namespace KOLVEX
