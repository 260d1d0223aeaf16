/*
 * Builds a tree of merge integrations once, when the page is made, and opens what a row names on
 * demand. The constructor walks the set depth first from change number 0, and each row keeps only
 * its number and text. Activating a row and the open command both end in one dispatch, which picks
 * the changeset or issue lookup by the number that is not zero. Each lookup asks for the live view
 * afresh, so a page built online opens nothing once that view is gone.
 */
#include "VWXChangesetDlgChangeIntegPg.h"

#include "VDBChangeIntegrations.h"
#include "VROChangeEnum.h"
#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXChangesetDlgAction.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXIssueNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamChangesetDlgNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsNode.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int IMG_ROOT = 27;
const int IMG_CHANGESET = 28;
const int IMG_ISSUE = 50;
// Below its scroll bars' least size GTK lays a tree out at a negative size
// (and warns) while the page is not yet shown.
const wxSize LEAST_SIZE(120, 80);

// Gives an empty reference when the factory or its view is missing. A caller that has found the
// result ok may therefore use the factory without testing it for null.
VRW::TObjectInvokeRef<VRO::CReposView> LiveView(CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
}

const wchar_t* Wholeness(bool bFull)
{
  return bFull ? L"full" : L"partial";
}

// The node is tested before the frame is made, so a failed lookup leaves no blank window behind.
void OpenInFloatingFrame(CNodePtr node)
{
  if (static_cast<CNode*>(node) != nullptr)
    (new CFloatingFrame(false))->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
}

} // namespace

wxBEGIN_EVENT_TABLE(CChangesetDlgChangeIntegPg, wxPanel)
  EVT_UPDATE_UI(CChangesetDlgChangeIntegPg::ID_OPEN, CChangesetDlgChangeIntegPg::OnUpdateOpen)
  EVT_MENU(CChangesetDlgChangeIntegPg::ID_OPEN, CChangesetDlgChangeIntegPg::OnOpenCommand)
  EVT_TREE_ITEM_ACTIVATED(CChangesetDlgChangeIntegPg::ID_TREE, CChangesetDlgChangeIntegPg::OnOpen)
wxEND_EVENT_TABLE()

CChangesetDlgChangeIntegPg::CChangesetDlgChangeIntegPg(wxWindow* pParent, CReposNodeFactory* pFactory,
                                                       VDB::CChangeIntegrations& integrations)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, LEAST_SIZE, wxTAB_TRAVERSAL | wxNO_BORDER),
    m_pReposFactory(pFactory), m_pTree(nullptr)
{
  m_pTree = new wxTreeCtrl(this, ID_TREE, wxDefaultPosition, LEAST_SIZE, wxTR_HAS_BUTTONS | wxTR_NO_LINES);
  m_pTree->SetMinSize(LEAST_SIZE);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pTree, 1, wxEXPAND, 0);
  SetSizer(pSizer);
  Layout();
  // SetImageList leaves ownership with the frame; AssignImageList would make the tree delete a
  // list that it only borrows.
  if (CFrame* pFrame = wxGetApp().GetFrame())
    m_pTree->SetImageList(pFrame->GetImageList());
  m_pTree->DeleteAllItems();
  // The root gets no item data, which is why opening it does nothing.
  const wxTreeItemId root = m_pTree->AddRoot(L"Changesets", IMG_ROOT);
  std::set<uint32_t> onBranch;
  ProcessChange(integrations, root, 0, onBranch);
  m_pTree->Expand(root);
}

// Every row goes in first below its parent: the set's order reads
// backwards, newest first, and a parent's issues stand above its
// changesets.
void CChangesetDlgChangeIntegPg::ProcessChange(VDB::CChangeIntegrations& integrations, const wxTreeItemId& parent,
                                               uint32_t nChangeNumber, std::set<uint32_t>& onBranch)
{
  // Names are resolved before the walk below, as the labels read each change's stream name.
  // Without a view the labels use what the set already holds.
  VRW::TObjectInvokeRef<VRO::CReposView> view = LiveView(m_pReposFactory);
  if (view.IsOk())
    integrations.ResolveStreamNames(view->GetStreamEnum());
  // Holds only the numbers from the root down to here, as each call erases its own at the end.
  // With 5 over 7 over 5 the inner 5 is skipped, yet 7 may still appear under two different
  // parents.
  onBranch.insert(nChangeNumber);
  bool bExpanded = false;
  VDB::TChangeInteg change;
  // The cursor and the record are local to each call, so the recursion over the same set does not
  // disturb this walk.
  for (int nCursor = 0; integrations.GetNextChildOf(nChangeNumber, nCursor, change);)
  {
    if (onBranch.count(change.nID) != 0)
      continue;
    VCM::CString strLabel;
    strLabel.DoFormatUnicode(L"%s (%s) (%s)", change.strName.wc_str(), change.strStream.wc_str(),
                             Wholeness(change.bFull));
    // The tree owns the data once the row is inserted and deletes it with the row.
    TChangeItemData* pData = new TChangeItemData;
    pData->nChangeNumber = change.nID;
    pData->strChangeText = change.strName;
    // The invalid previous item puts the row first: changesets read as 3, 5, 9 stand as 9, 5, 3.
    const wxTreeItemId row =
      m_pTree->InsertItem(parent, wxTreeItemId(), strLabel.wc_str(), IMG_CHANGESET, -1, pData);
    ProcessChange(integrations, row, change.nID, onBranch);
    if (!bExpanded)
    {
      // Waits for the first child, since an item without children cannot be expanded.
      m_pTree->Expand(parent);
      bExpanded = true;
    }
  }
  // This loop must stay second: rows inserted later land on top, which puts the issues above the
  // changesets.
  VDB::TIssueInteg issue;
  for (int nCursor = 0; integrations.GetNextChildOf(nChangeNumber, nCursor, issue);)
  {
    VCM::CString strLabel;
    strLabel.DoFormatUnicode(L"%s (%s)", issue.strName.wc_str(), Wholeness(issue.bFull));
    TChangeItemData* pData = new TChangeItemData;
    pData->nIssueNumber = issue.nID;
    pData->strIssueText = issue.strName;
    m_pTree->InsertItem(parent, wxTreeItemId(), strLabel.wc_str(), IMG_ISSUE, -1, pData);
    if (!bExpanded)
    {
      m_pTree->Expand(parent);
      bExpanded = true;
    }
  }
  onBranch.erase(nChangeNumber);
}

void CChangesetDlgChangeIntegPg::OpenItem(const wxTreeItemId& item)
{
  // The validity test comes first because GetItemData needs a valid item.
  const TChangeItemData* pData =
    item.IsOk() ? dynamic_cast<const TChangeItemData*>(m_pTree->GetItemData(item)) : nullptr;
  if (pData == nullptr)
    return;
  if (pData->nChangeNumber != 0)
    OpenChangeset(pData->nChangeNumber);
  else if (pData->nIssueNumber != 0)
    OpenIssue(pData->nIssueNumber);
}

void CChangesetDlgChangeIntegPg::OpenChangeset(uint32_t nNumber)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = LiveView(m_pReposFactory);
  if (!view.IsOk())
    return;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->EnumSubmittedChange(0, nNumber, VCM::CString());
  if (!changes.IsOk())
    return;
  VRO::TChange change;
  unsigned int nPosition = 0;
  const bool bFound = changes->GetFirst(change, nPosition);
  // Released before the result is tested, so the enumeration is let go whether or not a changeset
  // was found.
  changes->Release();
  if (!bFound)
    return;
  // The node pointers stay in locals so that the raw pointers taken from them are used while the
  // nodes are still held.
  CStreamsNodePtr streams = m_pReposFactory->GetStreamsNode();
  CStreamsNode* pStreams = static_cast<CStreamsNode*>(streams);
  CStreamNodePtr stream = pStreams != nullptr ? pStreams->FindStreamNode(change.nStreamID) : CStreamNodePtr();
  CStreamNode* pStream = static_cast<CStreamNode*>(stream);
  CStreamNodeFactory* pStreamFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  if (pStreamFactory != nullptr)
    OpenInFloatingFrame(CNodePtr(pStreamFactory->GetStreamChangesetDlgNode(change, CHANGESET_DLG_VIEW)));
}

void CChangesetDlgChangeIntegPg::OpenIssue(uint32_t nNumber)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = LiveView(m_pReposFactory);
  if (!view.IsOk())
    return;
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum(nNumber);
  if (!issues.IsOk())
    return;
  VRO::TIssue issue;
  unsigned int nPosition = 0;
  const bool bFound = issues->GetFirst(issue, nPosition);
  issues->Release();
  // An issue needs no stream lookup: its node comes straight from the repository's factory.
  if (bFound)
    OpenInFloatingFrame(CNodePtr(m_pReposFactory->GetIssueNode(issue)));
}

void CChangesetDlgChangeIntegPg::OnOpen(wxTreeEvent& event)
{
  // The event is not skipped, so the generic tree does not also fold or unfold the row on a double
  // click.
  OpenItem(event.GetItem());
}

void CChangesetDlgChangeIntegPg::OnOpenCommand(wxCommandEvent&)
{
  // With nothing selected this passes an invalid item, which opens nothing.
  OpenItem(m_pTree->GetSelection());
}

void CChangesetDlgChangeIntegPg::OnUpdateOpen(wxUpdateUIEvent& event)
{
  event.Enable(true);
}

} // namespace VWX
} // namespace KOLVEX
