#include "VWXStreamTreeCtrl.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXStreamItemData.h"

#include <wx/treectrl.h>
#include <wx/wupdlock.h>

#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

const int IMAGE_REPOSITORY = 4;
const int IMAGE_FOLDER = 20;
const int IMAGE_STREAM = 31;
const long NOTEBOOK_STYLE = wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_WINDOWLIST_BUTTON;
const long PAGE_STYLE = wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxBORDER_NONE;
// OK with a warning sign, centred.
const long WARNING_STYLE = wxOK | wxICON_EXCLAMATION | wxCENTRE;

bool Holds(const VCM::CArray<unsigned int>& aIDs, unsigned int nID)
{
  for (int n = 0; n < aIDs.GetCount(); ++n)
    if (aIDs[n] == nID)
      return true;
  return false;
}

// The streams made from the stream directly, in its descendant list's
// order; a descendant whose record cannot be fetched is left out.
std::vector<VRO::TStream> MadeFrom(VRO::CStreamEnum& streams, const VRO::TStream& stream)
{
  std::vector<VRO::TStream> aChildren;
  VRO::TStream child;
  for (int n = 0; n < stream.aDescendantIDs.GetCount(); ++n)
    if (streams.GetByID(stream.aDescendantIDs[n], child) && child.aAncestorIDs.GetCount() > 0 &&
        child.aAncestorIDs[0] == stream.nID)
      aChildren.push_back(child);
  return aChildren;
}

} // namespace

CStreamTreeCtrl::CStreamTreeCtrl(wxWindow* pParent, VRO::CReposViewProxy* pProxy, unsigned int nBaseStreamID,
                                 TMode nMode, long nStyle)
  : CNotebookBase(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, NOTEBOOK_STYLE), m_nMode(nMode),
    m_pProxy(pProxy), m_nBaseStreamID(nBaseStreamID), m_nStyle(nStyle)
{
  RebuildPages();
}

void CStreamTreeCtrl::RebuildPages()
{
  // A tree that is not frozen lays out all its items again on every
  // expansion, which made a build of many streams quadratic; frozen, the
  // pages (made now or before) are laid out once when thawed.
  wxWindowUpdateLocker tFrozen(this);
  switch (m_nMode)
  {
  case MODE_FOLDER:
    RefreshFolders();
    break;
  case MODE_RELATED:
    RefreshTree();
    RefreshHierarchy();
    RefreshAncestors();
    RefreshChildren();
    SetSelection(0);
    break;
  case MODE_STREAM:
    RefreshTree();
    RefreshHierarchy();
    SetSelection(0);
    break;
  }
}

void CStreamTreeCtrl::SetImageList(wxImageList*) {}

// ---- Pages ---------------------------------------------------------------------------------

wxTreeCtrl* CStreamTreeCtrl::CreatePage(const wchar_t* pszCaption, const wchar_t* pszToolTip)
{
  wxTreeCtrl* pTree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, PAGE_STYLE);
  if (CFrameBase* pFrame = GetMainFrameBase())
    pTree->SetImageList(pFrame->GetImageList());
  AddPage(pTree, pszCaption, false);
  SetPageToolTip(GetPageCount() - 1, pszToolTip);
  return pTree;
}

wxTreeItemId CStreamTreeCtrl::StartPage(wxTreeCtrl*& pTree, const wchar_t* pszCaption, const wchar_t* pszToolTip)
{
  if (pTree == nullptr)
    pTree = CreatePage(pszCaption, pszToolTip);
  pTree->DeleteAllItems();
  m_setVisited.clear();
  const VCM::CString strRepos = m_pProxy != nullptr ? m_pProxy->GetReposName() : VCM::CString();
  // A single-selection tree selects its new root.
  return pTree->AddRoot(strRepos, IMAGE_REPOSITORY);
}

// An offline repository disables the control; a build that finds it online
// again gives the control back to the user.
VRO::CStreamEnum* CStreamTreeCtrl::PageStreams()
{
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    m_pProxy != nullptr ? m_pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  Enable(view.IsOk());
  return view.IsOk() ? view->GetStreamEnum() : nullptr;
}

VRO::CStreamEnum* CStreamTreeCtrl::OnlineStreams() const
{
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    m_pProxy != nullptr ? m_pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  return view.IsOk() ? view->GetStreamEnum() : nullptr;
}

wxTreeItemId CStreamTreeCtrl::AppendStream(wxTreeCtrl* pTree, const wxTreeItemId& parent, const VCM::CString& strText,
                                           const VRO::TStream& stream, int nImage)
{
  return pTree->AppendItem(parent, strText, nImage, -1, new TStreamItemData(stream.nID, stream.bFolder));
}

wxTreeItemId CStreamTreeCtrl::AppendPathItem(wxTreeCtrl* pTree, VRO::CStreamEnum& streams, const wxTreeItemId& parent,
                                             const VRO::TStream& stream)
{
  if (!FirstVisit(stream.nID))
    return wxTreeItemId();
  return AppendStream(pTree, parent, streams.GetPathFromID(stream.nID, false), stream, IMAGE_STREAM);
}

void CStreamTreeCtrl::ShowSelection(wxTreeCtrl* pTree)
{
  const wxTreeItemId selected = pTree->GetSelection();
  if (selected.IsOk())
    pTree->EnsureVisible(selected);
}

// ---- Normal: by stream folder ----------------------------------------------------------------

void CStreamTreeCtrl::RefreshTree()
{
  const wxTreeItemId root = StartPage(m_pNormal, L"Normal", L"Normal folder based view of the Streams");
  if (VRO::CStreamEnum* pStreams = PageStreams())
  {
    VRO::TStream stream;
    unsigned int nAt = 0;
    for (bool bMore = pStreams->GetFirst(nAt, 0, stream); bMore; bMore = pStreams->GetNext(nAt, 0, stream))
      ProcessTreeStream(*pStreams, root, stream);
  }
  m_pNormal->Expand(root);
  ShowSelection(m_pNormal);
}

void CStreamTreeCtrl::ProcessTreeStream(VRO::CStreamEnum& streams, const wxTreeItemId& parent,
                                        const VRO::TStream& stream)
{
  if (!FirstVisit(stream.nID))
    return;
  const wxTreeItemId item =
    AppendStream(m_pNormal, parent, stream.strName, stream, stream.bFolder ? IMAGE_FOLDER : IMAGE_STREAM);
  if (!stream.bFolder)
  {
    bool bSelect = false;
    if (m_nMode == MODE_STREAM)
      bSelect = m_nBaseStreamID == 0 || m_nBaseStreamID == stream.nID;
    else if (m_nMode == MODE_RELATED)
      bSelect = Holds(stream.aAncestorIDs, m_nBaseStreamID) || Holds(stream.aDescendantIDs, m_nBaseStreamID);
    if (!m_bInitialSelection && bSelect)
    {
      m_pNormal->SelectItem(item);
      m_bInitialSelection = true;
    }
    return;
  }
  VRO::TStream child;
  unsigned int nAt = 0;
  for (bool bMore = streams.GetFirst(nAt, stream.nID, child); bMore; bMore = streams.GetNext(nAt, stream.nID, child))
    ProcessTreeStream(streams, item, child);
  m_pNormal->Expand(item);
}

// ---- Hierarchy: by what each stream was made from ---------------------------------------------

void CStreamTreeCtrl::RefreshHierarchy()
{
  const wxTreeItemId root = StartPage(m_pHierarchy, L"Hierarchy", L"Hierarchical View of the Streams");
  m_pHierarchy->Expand(root);
  if (VRO::CStreamEnum* pStreams = PageStreams())
  {
    VRO::TStream stream;
    unsigned int nAt = 0;
    const uint32_t nAll = VRO::CStreamEnum::ALL_ENTRIES;
    for (bool bMore = pStreams->GetFirst(nAt, nAll, stream); bMore; bMore = pStreams->GetNext(nAt, nAll, stream))
      if (!stream.bFolder && stream.aAncestorIDs.GetCount() == 0)
        ProcessHierarchyStream(*pStreams, root, stream);
  }
  // A tree expands only an item that has children: the root is expanded
  // again now that it has them, or the page would show the root alone.
  m_pHierarchy->Expand(root);
  ShowSelection(m_pHierarchy);
}

void CStreamTreeCtrl::ProcessHierarchyStream(VRO::CStreamEnum& streams, const wxTreeItemId& parent,
                                             const VRO::TStream& stream)
{
  const wxTreeItemId item = AppendPathItem(m_pHierarchy, streams, parent, stream);
  if (!item.IsOk())
    return;
  if (m_nMode == MODE_RELATED && !m_bInitialSelection && stream.nID == m_nBaseStreamID)
  {
    // The base stream's own parent; under the root nothing is picked.
    if (parent != m_pHierarchy->GetRootItem())
    {
      m_pHierarchy->SelectItem(parent);
      m_bInitialSelection = true;
    }
  }
  else if (m_nMode == MODE_STREAM && !m_bInitialSelection &&
           (m_nBaseStreamID == 0 || m_nBaseStreamID == stream.nID))
  {
    m_pHierarchy->SelectItem(item);
    m_bInitialSelection = true;
  }
  for (const VRO::TStream& child : MadeFrom(streams, stream))
    ProcessHierarchyStream(streams, item, child);
  m_pHierarchy->Expand(item);
}

// ---- Ancestors and children of the base stream ---------------------------------------------------

void CStreamTreeCtrl::RefreshAncestors()
{
  const wxTreeItemId root = StartPage(m_pAncestors, L"Ancestors", L"View of a Streams Ancestors");
  VRO::TStream base;
  VRO::TStream top;
  VRO::CStreamEnum* pStreams = PageStreams();
  if (pStreams != nullptr && pStreams->GetByID(m_nBaseStreamID, base) && base.aAncestorIDs.GetCount() > 0 &&
      pStreams->GetByID(base.aAncestorIDs[base.aAncestorIDs.GetCount() - 1], top))
    ProcessAncestorStream(*pStreams, root, top);
  m_pAncestors->Expand(root);
  ShowSelection(m_pAncestors);
}

// The whole tree below the top-most ancestor except the base stream's own
// subtree; the base stream's parent is picked on every fill.
void CStreamTreeCtrl::ProcessAncestorStream(VRO::CStreamEnum& streams, const wxTreeItemId& parent,
                                            const VRO::TStream& stream)
{
  const wxTreeItemId item = AppendPathItem(m_pAncestors, streams, parent, stream);
  if (!item.IsOk())
    return;
  if (stream.nID == m_nBaseStreamID)
  {
    m_pAncestors->EnsureVisible(item);
    m_pAncestors->SelectItem(parent);
    m_bInitialSelection = true;
    return;
  }
  for (const VRO::TStream& child : MadeFrom(streams, stream))
    ProcessAncestorStream(streams, item, child);
}

void CStreamTreeCtrl::RefreshChildren()
{
  const wxTreeItemId root = StartPage(m_pChildren, L"Children", L"View of the Children of the base Stream");
  VRO::TStream base;
  VRO::CStreamEnum* pStreams = PageStreams();
  if (pStreams != nullptr && pStreams->GetByID(m_nBaseStreamID, base))
    ProcessChildrenStream(*pStreams, root, base);
  ShowSelection(m_pChildren);
  m_pChildren->Expand(root);
}

void CStreamTreeCtrl::ProcessChildrenStream(VRO::CStreamEnum& streams, const wxTreeItemId& parent,
                                            const VRO::TStream& stream)
{
  const wxTreeItemId item = AppendPathItem(m_pChildren, streams, parent, stream);
  if (!item.IsOk())
    return;
  if (!m_bInitialSelection && stream.nID != m_nBaseStreamID)
  {
    m_pChildren->SelectItem(item);
    m_bInitialSelection = true;
  }
  for (const VRO::TStream& child : MadeFrom(streams, stream))
    ProcessChildrenStream(streams, item, child);
  m_pChildren->Expand(item);
}

// ---- Folders -----------------------------------------------------------------------------------

void CStreamTreeCtrl::RefreshFolders()
{
  const wxTreeItemId root = StartPage(m_pFolders, L"Folders", L"View of all Stream Folders");
  // The top level is itself a valid pick, online or not.
  m_pFolders->Expand(root);
  m_pFolders->SelectItem(root);
  m_pFolders->SetItemData(root, new TStreamItemData(0, true));
  if (VRO::CStreamEnum* pStreams = PageStreams())
  {
    VRO::TStream stream;
    unsigned int nAt = 0;
    for (bool bMore = pStreams->GetFirstFolder(nAt, 0, stream); bMore; bMore = pStreams->GetNextFolder(nAt, 0, stream))
      ProcessFolderStream(*pStreams, root, stream);
  }
  ShowSelection(m_pFolders);
  m_pFolders->Expand(root);
}

// Streams are left out with all below them (the walk meets folders only);
// the base folder is picked on every fill.
void CStreamTreeCtrl::ProcessFolderStream(VRO::CStreamEnum& streams, const wxTreeItemId& parent,
                                          const VRO::TStream& stream)
{
  if (!stream.bFolder || !FirstVisit(stream.nID))
    return;
  const wxTreeItemId item = AppendStream(m_pFolders, parent, stream.strName, stream, IMAGE_FOLDER);
  VRO::TStream child;
  unsigned int nAt = 0;
  for (bool bMore = streams.GetFirstFolder(nAt, stream.nID, child); bMore;
       bMore = streams.GetNextFolder(nAt, stream.nID, child))
    ProcessFolderStream(streams, item, child);
  if (stream.nID == m_nBaseStreamID)
  {
    m_pFolders->SelectItem(item);
    m_bInitialSelection = true;
  }
}

// ---- Picks ---------------------------------------------------------------------------------------

const TStreamItemData* CStreamTreeCtrl::SelectedData() const
{
  const wxTreeCtrl* pTree = wxDynamicCast(GetCurrentPage(), wxTreeCtrl);
  if (pTree == nullptr)
    return nullptr;
  const wxTreeItemId selected = pTree->GetSelection();
  return selected.IsOk() ? static_cast<const TStreamItemData*>(pTree->GetItemData(selected)) : nullptr;
}

unsigned int CStreamTreeCtrl::GetStreamID() const
{
  const TStreamItemData* pData = SelectedData();
  return pData != nullptr ? pData->nStreamID : 0;
}

bool CStreamTreeCtrl::IsStreamFolder() const
{
  const TStreamItemData* pData = SelectedData();
  return pData != nullptr && pData->bFolder;
}

VCM::CString CStreamTreeCtrl::GetStreamPath() const
{
  const TStreamItemData* pData = SelectedData();
  VRO::CStreamEnum* pStreams = pData != nullptr ? OnlineStreams() : nullptr;
  return pStreams != nullptr ? pStreams->GetPathFromID(pData->nStreamID, false) : VCM::CString();
}

VCM::CString CStreamTreeCtrl::GetStreamName() const
{
  return GetStreamPath();
}

void CStreamTreeCtrl::Warn(const wchar_t* pszText)
{
  wxGetApp().DisplayMessage(pszText, WARNING_STYLE, nullptr, VCM::CString(), VCM::CString());
}

bool CStreamTreeCtrl::ValidateAndWarnUser(bool bAllowBaseStream)
{
  if (GetCurrentPage() == nullptr || (m_nMode != MODE_STREAM && m_nMode != MODE_FOLDER && m_nMode != MODE_RELATED))
    return false;
  const TStreamItemData* pData = SelectedData();
  const wchar_t* pszProblem = nullptr;
  if (m_nMode == MODE_FOLDER)
  {
    if (pData == nullptr || !pData->bFolder)
      pszProblem = L"You must select a stream folder for this operation";
  }
  else if (pData == nullptr)
    pszProblem = L"You must select a stream for this operation";
  else if (pData->bFolder)
    pszProblem = L"A stream folder is not valid for this operation";
  else if (m_nMode == MODE_RELATED && !bAllowBaseStream && pData->nStreamID == m_nBaseStreamID)
    pszProblem = L"The source stream must not be the destination stream";
  if (pszProblem == nullptr)
    return true;
  Warn(pszProblem);
  return false;
}

} // namespace VWX
} // namespace KOLVEX
