// The pages of the workspace controller: made on demand, forgotten when
// their tab closes, filled when first shown.

#include "VWXWsPspCtrler.h"

#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNotebookBase.h"
#include "VWXReposNodeFactory.h"
#include "VWXTreeView.h"
#include "VWXWorkspaceChangesNode.h"
#include "VWXWorkspaceIssuesNode.h"
#include "VWXWsPsp.h"

#include "KVXBaseException.h"
#include "VROReposViewProxy.h"

#include <wx/aui/auibook.h>
#include <wx/imaglist.h>

namespace KOLVEX {
namespace VWX {

namespace {

const long GROUP_PAGE_STYLE = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_NONE;
const long STREAM_PAGE_STYLE = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_NONE;
const int STREAM_PAGE_IMAGE = 31;

wxBitmap FrameImage(int nImage)
{
  CFrameBase* pFrame = GetMainFrameBase();
  wxImageList* pList = pFrame != nullptr ? pFrame->GetImageList() : nullptr;
  if (pList == nullptr || nImage < 0 || nImage >= pList->GetImageCount())
    return wxNullBitmap;
  return pList->GetBitmap(nImage);
}

CMappingNodeFactory* FactoryOf(CWsPsp* pOwner)
{
  CMappingFolderNode* pNode = pOwner != nullptr ? pOwner->GetWorkspace().operator->() : nullptr;
  return pNode != nullptr ? pNode->GetMappingFactory() : nullptr;
}

// False when the server cannot be reached.
bool IsServerReachable(VRO::CReposViewProxy& tView)
{
  try
  {
    return tView.GetReposViewOnline().IsOk();
  }
  catch (const EBaseException&)
  {
    return false;
  }
}

} // namespace

wxWindow* CWsPspCtrler::PageAt(int nIndex) const
{
  if (m_pNotebook == nullptr || nIndex < 0 || static_cast<size_t>(nIndex) >= m_pNotebook->GetPageCount())
    return nullptr;
  return m_pNotebook->GetPage(static_cast<size_t>(nIndex));
}

void CWsPspCtrler::SelectPage(CTreeView* pPage)
{
  const int nIndex = m_pNotebook != nullptr ? m_pNotebook->GetPageIndex(pPage) : wxNOT_FOUND;
  if (nIndex != wxNOT_FOUND)
    m_pNotebook->SetSelection(static_cast<size_t>(nIndex));
}

// The field is set before the page is added, so that the change of page
// adding it selects finds it; a page selected without an event (the first
// of a notebook) is shown for the first time here.
void CWsPspCtrler::AddPage(CTreeView*& pField, CNode* pRoot, const wchar_t* pszText, bool bSelect, int nImage)
{
  pField = new CTreeView(m_pNotebook, GetPerspective(), CNodePtr(pRoot),
                         pRoot->GetType() == NODE_TYPE_STREAM ? STREAM_PAGE_STYLE : GROUP_PAGE_STYLE);
  CTreeView* pPage = pField;
  m_pNotebook->AddPage(pPage, pszText, bSelect, FrameImage(nImage));
  m_pNotebook->SetPageToolTip(m_pNotebook->GetPageCount() - 1, pRoot->GetToolTipTxt());
  if (PageAt(m_pNotebook->GetSelection()) == pPage)
    OnPageShown(pPage);
}

// An open page is only selected when asked; a missing one is made.
bool CWsPspCtrler::SelectIfOpen(CTreeView* pPage, bool bSelect)
{
  if (pPage != nullptr && bSelect)
    SelectPage(pPage);
  return pPage != nullptr;
}

void CWsPspCtrler::ShowGroupPage(CTreeView*& pField, CNode* pRoot, const wchar_t* pszText, bool bSelect)
{
  if (!SelectIfOpen(pField, bSelect) && pRoot != nullptr && m_pNotebook != nullptr)
    AddPage(pField, pRoot, pszText, bSelect, pRoot->GetTreeImage(false));
}

void CWsPspCtrler::ShowChangesPage(bool bSelect)
{
  CMappingNodeFactory* pFactory = FactoryOf(m_pOwner);
  ShowGroupPage(m_pChangesPage, pFactory != nullptr ? pFactory->GetWorkspaceChangesNode().operator->() : nullptr,
                L"Changesets", bSelect);
}

void CWsPspCtrler::ShowIssuesPage(bool bSelect)
{
  CMappingNodeFactory* pFactory = FactoryOf(m_pOwner);
  ShowGroupPage(m_pIssuesPage, pFactory != nullptr ? pFactory->GetWorkspaceIssuesNode().operator->() : nullptr,
                L"Issues", bSelect);
}

// An offline server is said in the info row; the next request tries again.
void CWsPspCtrler::ShowStreamPage(bool bSelect)
{
  if (SelectIfOpen(m_pStreamPage, bSelect))
    return;
  CMappingNodeFactory* pFactory = FactoryOf(m_pOwner);
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (pView == nullptr || m_pNotebook == nullptr)
    return;
  if (!IsServerReachable(*pView))
  {
    if (CFrameBase* pFrame = GetMainFrameBase())
      pFrame->DisplayInfoMsg(L"Failed to connect to server");
    return;
  }
  CNodePtr stream = pFactory->GetWorkspaceStreamNode();
  if (CNode* pStream = static_cast<CNode*>(stream))
    AddPage(m_pStreamPage, pStream, L"Stream", bSelect, STREAM_PAGE_IMAGE);
}

// ---- The notebook's events ------------------------------------------------------------------

void CWsPspCtrler::OnPageChanged(wxAuiNotebookEvent& event)
{
  event.Skip();
  if (event.GetEventObject() == m_pNotebook)
    OnPageShown(PageAt(event.GetSelection()));
}

void CWsPspCtrler::OnPageShown(wxWindow* pPage)
{
  if (pPage == nullptr)
    return;
  if (pPage == m_pStreamPage)
    m_pStreamPage->PopulateIfNecessary(true);
  else if (pPage == m_pChangesPage)
    ExpandOnFirstShow(m_pChangesPage, NODE_TYPE_MY_CHANGESETS);
  else if (pPage == m_pIssuesPage)
    ExpandOnFirstShow(m_pIssuesPage, NODE_TYPE_ACTIVE_ISSUES);
}

// The node to open is the page root's child of the type: the local
// changesets or the active issues, which the root lists only where the
// repository has them.
void CWsPspCtrler::ExpandOnFirstShow(CTreeView* pPage, TNodeType nType)
{
  const bool bWasPopulated = pPage->IsPopulated();
  pPage->PopulateIfNecessary(true);
  CNode* pRoot = static_cast<CNode*>(pPage->GetNode());
  if (bWasPopulated || pRoot == nullptr)
    return;
  CNode* pNode = nullptr;
  for (int i = 0; i < pRoot->GetChildren().GetCount() && pNode == nullptr; ++i)
  {
    if (pRoot->GetChildren()[i].GetType() == nType)
      pNode = static_cast<CNode*>(pRoot->GetChildren()[i]);
  }
  if (pNode == nullptr)
    return;
  pNode->Refresh(0, false, false);
  if (pNode->GetChildCount() > 0)
    pPage->ExpandNode(CNodePtr(pNode));
}

void CWsPspCtrler::OnPageClose(wxAuiNotebookEvent& event)
{
  event.Skip();
  wxWindow* pPage = event.GetEventObject() == m_pNotebook ? PageAt(event.GetSelection()) : nullptr;
  if (pPage == nullptr)
    return;
  if (pPage == m_pChangesPage)
    m_pChangesPage = nullptr;
  else if (pPage == m_pIssuesPage)
    m_pIssuesPage = nullptr;
  else if (pPage == m_pStreamPage)
    m_pStreamPage = nullptr;
}

} // namespace VWX
} // namespace KOLVEX
