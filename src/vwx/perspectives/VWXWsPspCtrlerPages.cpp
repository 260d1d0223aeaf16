// The pages of the workspace controller: tabs added on demand, forgotten
// when they close, their trees made and filled when first shown.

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
#include <wx/panel.h>
#include <wx/sizer.h>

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

void CWsPspCtrler::SelectPage(const TPage& tPage)
{
  const int nIndex = m_pNotebook != nullptr ? m_pNotebook->GetPageIndex(tPage.pTab) : wxNOT_FOUND;
  if (nIndex != wxNOT_FOUND)
    m_pNotebook->SetSelection(static_cast<size_t>(nIndex));
}

CWsPspCtrler::TPage* CWsPspCtrler::PageOfTab(wxWindow* pTab)
{
  if (pTab == nullptr)
    return nullptr;
  for (TPage* pPage : {&m_tChanges, &m_tIssues, &m_tStream})
  {
    if (pPage->pTab == pTab)
      return pPage;
  }
  return nullptr;
}

// The tab holds a plain window until it is first shown: a tree the user
// has not looked at costs as much to make as the folder tree above it.
// The page is recorded before it is added, so that the change of page
// adding it selects finds it; a page selected without an event (the first
// of a notebook) is shown for the first time here.
void CWsPspCtrler::AddPage(TPage& tPage, CNode* pRoot, const wchar_t* pszText, bool bSelect, int nImage)
{
  wxPanel* pTab = new wxPanel(m_pNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  pTab->SetSizer(new wxBoxSizer(wxVERTICAL));
  tPage.pTab = pTab;
  tPage.pTree = nullptr;
  m_pNotebook->AddPage(pTab, pszText, bSelect, FrameImage(nImage));
  m_pNotebook->SetPageToolTip(m_pNotebook->GetPageCount() - 1, pRoot->GetToolTipTxt());
  if (PageAt(m_pNotebook->GetSelection()) == pTab)
    OnPageShown(pTab);
}

CNode* CWsPspCtrler::RootOf(const TPage& tPage) const
{
  CMappingNodeFactory* pFactory = FactoryOf(m_pOwner);
  if (pFactory == nullptr)
    return nullptr;
  if (&tPage == &m_tChanges)
    return pFactory->GetWorkspaceChangesNode().operator->();
  if (&tPage == &m_tIssues)
    return pFactory->GetWorkspaceIssuesNode().operator->();
  if (&tPage == &m_tStream)
    return static_cast<CNode*>(pFactory->GetWorkspaceStreamNode());
  return nullptr;
}

void CWsPspCtrler::MakeTree(TPage& tPage)
{
  if (tPage.pTree != nullptr || tPage.pTab == nullptr)
    return;
  CNode* pRoot = RootOf(tPage);
  if (pRoot == nullptr)
    return;
  tPage.pTree = new CTreeView(tPage.pTab, GetPerspective(), CNodePtr(pRoot),
                              pRoot->GetType() == NODE_TYPE_STREAM ? STREAM_PAGE_STYLE : GROUP_PAGE_STYLE);
  tPage.pTab->GetSizer()->Add(tPage.pTree, 1, wxEXPAND, 0);
  tPage.pTab->Layout();
}

// An open page is only selected when asked; a missing one is made.
bool CWsPspCtrler::SelectIfOpen(const TPage& tPage, bool bSelect)
{
  if (tPage.pTab != nullptr && bSelect)
    SelectPage(tPage);
  return tPage.pTab != nullptr;
}

void CWsPspCtrler::ShowGroupPage(TPage& tPage, CNode* pRoot, const wchar_t* pszText, bool bSelect)
{
  if (!SelectIfOpen(tPage, bSelect) && pRoot != nullptr && m_pNotebook != nullptr)
    AddPage(tPage, pRoot, pszText, bSelect, pRoot->GetTreeImage(false));
}

void CWsPspCtrler::ShowChangesPage(bool bSelect)
{
  ShowGroupPage(m_tChanges, RootOf(m_tChanges), L"Changesets", bSelect);
}

void CWsPspCtrler::ShowIssuesPage(bool bSelect)
{
  ShowGroupPage(m_tIssues, RootOf(m_tIssues), L"Issues", bSelect);
}

// An offline server is said in the info row; the next request tries again.
void CWsPspCtrler::ShowStreamPage(bool bSelect)
{
  if (SelectIfOpen(m_tStream, bSelect))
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
  if (CNode* pStream = RootOf(m_tStream))
    AddPage(m_tStream, pStream, L"Stream", bSelect, STREAM_PAGE_IMAGE);
}

// ---- The notebook's events ------------------------------------------------------------------

void CWsPspCtrler::OnPageChanged(wxAuiNotebookEvent& event)
{
  event.Skip();
  if (event.GetEventObject() == m_pNotebook)
    OnPageShown(PageAt(event.GetSelection()));
}

void CWsPspCtrler::OnPageShown(wxWindow* pTab)
{
  TPage* pPage = PageOfTab(pTab);
  if (pPage == nullptr)
    return;
  MakeTree(*pPage);
  if (pPage->pTree == nullptr)
    return;
  if (pPage == &m_tStream)
    m_tStream.pTree->PopulateIfNecessary(true);
  else if (pPage == &m_tChanges)
    ExpandOnFirstShow(m_tChanges.pTree, NODE_TYPE_MY_CHANGESETS);
  else if (pPage == &m_tIssues)
    ExpandOnFirstShow(m_tIssues.pTree, NODE_TYPE_ACTIVE_ISSUES);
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
  TPage* pPage = PageOfTab(event.GetEventObject() == m_pNotebook ? PageAt(event.GetSelection()) : nullptr);
  if (pPage != nullptr)
    *pPage = TPage();
}

} // namespace VWX
} // namespace KOLVEX
