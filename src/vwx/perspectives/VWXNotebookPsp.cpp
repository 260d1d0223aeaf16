#include "VWXNotebookPsp.h"

#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFloatingFrame.h"
#include "VWXNotebook.h"
#include "VWXPspCtrler.h"
#include "VWXPspRouting.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSplitPspSplitter.h"
#include "VWXTreeView.h"

#include <wx/panel.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

bool CNotebookPsp::s_bProcessingEvents = false;

CNotebookPsp::CNotebookPsp(TPspType nType, const VCM::CString& strName, EImageId nImage, CReposNodePtr repository,
                           CMappingFolderNodePtr workspace, unsigned int nOptionFlags)
  : CSplitPerspective(nType, strName, nImage, nOptionFlags), m_pCtrler(nullptr), m_tRepository(repository),
    m_tWorkspace(workspace)
{
}

CNotebookPsp::~CNotebookPsp() {}

CPspCtrler* CNotebookPsp::CreateCtrler(wxWindow*)
{
  return nullptr;
}

// The controller's window lives in the controller panel.
CPspCtrler* CNotebookPsp::GetCtrler() const
{
  return m_pCtrlerPanel != nullptr ? m_pCtrler : nullptr;
}

void CNotebookPsp::OnInitialize()
{
  if (CPspCtrler* pCtrler = GetCtrler())
    pCtrler->OnInitialize();
}

void CNotebookPsp::Populate()
{
  CPerspective::Populate();
  if (CPspCtrler* pCtrler = GetCtrler())
    pCtrler->Populate();
}

// The tree follows the node shown.
void CNotebookPsp::SetDisplayNode(CNodePtr node)
{
  CSplitPerspective::SetDisplayNode(node);
  if (CPspCtrler* pCtrler = GetCtrler())
    pCtrler->SetDisplayNode(node);
}

// ---- The window -----------------------------------------------------------------------------

// Made once; every later call lays the same windows out again.
void CNotebookPsp::RefreshWnd()
{
  CPerspective::RefreshWnd();
  wxWindow* pWindow = GetWxWnd();
  if (pWindow == nullptr)
    return;
  // The notebook holds the windows here: the base's panel stays out of the
  // layout.
  if (wxWindow* pContainer = GetContainerPanel())
    pContainer->Hide();
  if (GetSplitter() == nullptr)
    CreateSplitter(pWindow);
  if (m_pNotebook == nullptr)
    BuildNotebook();
  if (m_pCtrlerPanel == nullptr)
    BuildCtrler();
  wxSizer* pSizer = pWindow->GetSizer();
  if (pSizer != nullptr)
    pSizer->Clear(false);
  else
    pSizer = new wxBoxSizer(wxVERTICAL);
  CSplitPspSplitter* pSplitter = GetSplitter();
  if (!pSplitter->IsSplit())
    pSplitter->SplitVertically(m_pCtrlerPanel, m_pRightPanel, 0);
  pSizer->Add(pSplitter, 1, wxEXPAND, 0);
  pWindow->SetSizer(pSizer, false);
  pWindow->Layout();
  // The tools come after the layout: a perspective being made is laid out
  // at a stand-in size, and a toolbar already full of tools would be
  // measured for it, then measured again once the list's filter joins it
  // and the frame shows the perspective at its real size.
  RefreshToolbar();
}

void CNotebookPsp::BuildNotebook()
{
  wxPanel* pPanel = new wxPanel(GetSplitter(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxBORDER_SIMPLE);
  m_pRightPanel = pPanel;
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  if ((GetCreationFlags() & FILTER_TOOLBAR) != 0)
    CreateFilterTB(pPanel, pSizer);
  CNotebook* pNotebook = new CNotebook(pPanel, CPerspectivePtr(this));
  m_pNotebook = pNotebook;
  pSizer->Add(pNotebook, 1, wxEXPAND, 0);
  pPanel->SetSizer(pSizer);
}

// Without a controller the panel stays empty.
void CNotebookPsp::BuildCtrler()
{
  wxPanel* pPanel = new wxPanel(GetSplitter(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxBORDER_SIMPLE);
  m_pCtrlerPanel = pPanel;
  pPanel->SetBackgroundColour(*wxWHITE);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  if (static_cast<CReposNode*>(m_tRepository) != nullptr)
    CreateReposTB(pPanel, pSizer);
  m_pCtrler = CreateCtrler(pPanel);
  if (m_pCtrler != nullptr && m_pCtrler->GetWxWnd() != nullptr)
    pSizer->Add(m_pCtrler->GetWxWnd(), 1, wxEXPAND | wxTOP, 5);
  pPanel->SetSizer(pSizer);
}

wxWindow* CNotebookPsp::GetContainingWnd()
{
  if (m_pNotebook != nullptr && m_pNotebook->IsShown())
    return m_pNotebook;
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetVisibleFrame() : nullptr;
}

// ---- Opening --------------------------------------------------------------------------------

void CNotebookPsp::OpenWindow(CNodePtr node, TWndLaunchMode nMode, unsigned int nFlags)
{
  CNotebook* pNotebook = m_pNotebook;
  if (pNotebook == nullptr)
    return;
  if (nMode == WND_LAUNCH_DEFAULT && node &&
      VRO::COptionsConfig().FloatWindowByDefault(IWndDetail::GetFloatingWndOptionType(
        static_cast<IWndDetail::TWndType>(node->GetDisplayWndType()))))
    nMode = WND_LAUNCH_NEW_FRAME;
  switch (nMode)
  {
  case WND_LAUNCH_DEFAULT:
  case WND_LAUNCH_CURRENT_TAB:
    pNotebook->SetCurrentPage(node, nFlags);
    break;
  case WND_LAUNCH_NEW_TAB:
    pNotebook->AddNewPage(node, 0, nFlags);
    break;
  case WND_LAUNCH_NEW_SELECTED_TAB:
    pNotebook->AddNewPage(node, 1, nFlags);
    break;
  case WND_LAUNCH_NEW_FRAME:
    (new CFloatingFrame(false))->OpenWindow(node, WND_LAUNCH_DEFAULT, nFlags);
    break;
  default:
    break;
  }
}

void CNotebookPsp::OpenRawWnd(VRO::COptionsConfig::TFloatingWnd nKind, wxWindow* pWindow,
                              const VCM::CString& strTitle, const VCM::CString& strToolTip, EImageId nImage)
{
  if (CNotebook* pNotebook = m_pNotebook)
  {
    const bool bFloat = VRO::COptionsConfig().FloatWindowByDefault(nKind);
    pNotebook->AddNewWindow(pWindow, strTitle, strToolTip, nImage,
                            bFloat ? CNotebook::ADD_FLOATING : CNotebook::ADD_SELECT, nullptr);
  }
}

void CNotebookPsp::OpenWndDetail(VRO::COptionsConfig::TFloatingWnd nKind, IWndDetail* pWindow,
                                 const VCM::CString& strTitle, const VCM::CString& strToolTip, EImageId nImage)
{
  CNotebook* pNotebook = m_pNotebook;
  if (pNotebook == nullptr || pWindow == nullptr)
    return;
  const bool bFloat = VRO::COptionsConfig().FloatWindowByDefault(nKind);
  pNotebook->AddNewWindow(pWindow->GetWxWnd(), strTitle, strToolTip, nImage,
                          bFloat ? CNotebook::ADD_FLOATING : CNotebook::ADD_SELECT, pWindow);
}

// ---- Closing --------------------------------------------------------------------------------

bool CNotebookPsp::CloseWindow(wxWindow* pWindow)
{
  CNotebook* pNotebook = m_pNotebook;
  if (pNotebook == nullptr || pWindow == nullptr)
    return false;
  const int nIndex = pNotebook->GetPageIndex(pWindow);
  if (nIndex == wxNOT_FOUND || !pNotebook->RemovePage(static_cast<size_t>(nIndex)))
    return false;
  if (!CPerspective::CloseWindow(pWindow))
    return false;
  ShowSelectionWhenEmpty();
  return true;
}

// A window that closes itself (a new issue's form after its OK) may have
// replaced the tree selection's own window in its tab: the notebook then
// shows that selection again rather than nothing, since a tree does not
// report a click on the item already selected as a new selection. Later,
// once the closing window's handler is over.
void CNotebookPsp::ShowSelectionWhenEmpty()
{
  CNotebook* pNotebook = m_pNotebook;
  if (pNotebook == nullptr || pNotebook->GetPageCount() != 0 || pNotebook->IsBeingDeleted())
    return;
  wxWeakRef<CNotebook> notebook(pNotebook);
  pNotebook->CallAfter([this, notebook] {
    CPspCtrler* pCtrler = GetCtrler();
    CTreeView* pTree = pCtrler != nullptr ? pCtrler->GetTreeView() : nullptr;
    if (notebook.get() == nullptr || notebook->GetPageCount() != 0 || pTree == nullptr)
      return;
    CNodePtr node = pTree->GetSelectedNode();
    if (node)
      OpenWindow(node, WND_LAUNCH_CURRENT_TAB, 0);
  });
}

bool CNotebookPsp::CloseAllTabs()
{
  CNotebook* pNotebook = m_pNotebook;
  return pNotebook == nullptr || pNotebook->CloseAllTabs(-1);
}

// A tab that refuses keeps the perspective open.
void CNotebookPsp::HandleClose(wxCloseEvent& event)
{
  if (CNotebook* pNotebook = m_pNotebook)
    pNotebook->HandleClose(event);
  if (!(event.CanVeto() && event.GetVeto()))
    CloseAfterTabs(event);
}

void CNotebookPsp::CloseAfterTabs(wxCloseEvent& event)
{
  CPerspective::HandleClose(event);
}

// ---- Node windows ---------------------------------------------------------------------------

// The root, this repository's server node and this repository stand for
// the perspective's own node, which is refreshed at once when nothing
// above it will.
CNodePtr CNotebookPsp::GetNodeToRefresh(CNodePtr node, bool bFlag) const
{
  if (!bFlag || static_cast<CReposNode*>(m_tRepository) == nullptr || !node)
    return node;
  CNodePtr own = GetNode();
  if (!own)
    return node;
  bool bStandsForOwn = false;
  switch (node.GetType())
  {
  case NODE_TYPE_ROOT:
    bStandsForOwn = true;
    break;
  case NODE_TYPE_CONNECTION:
  {
    CReposNodeFactory* pFactory = static_cast<CReposNode*>(m_tRepository)->GetFactory();
    CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
    bStandsForOwn = pConnections != nullptr && CNodePtr(pConnections->GetConnectionNode()) == node;
    break;
  }
  case NODE_TYPE_REPOSITORY:
    bStandsForOwn = CNodePtr(m_tRepository) == node;
    break;
  default:
    break;
  }
  if (!bStandsForOwn)
    return node;
  CNodePtr parent;
  unsigned int nCursor = 0;
  if (!own->GetFirstParent(parent, nCursor) || !parent)
    own->Refresh(-1, true, true);
  return own;
}

void CNotebookPsp::RefreshNodeWindows(CNodePtr node, bool bFlag)
{
  node = GetNodeToRefresh(node, bFlag);
  CNotebook* pNotebook = m_pNotebook;
  const VCM::CArray<IWndDetail*>& aWindows = GetWindows();
  // Most nodes are shown in no tab: the records tell at a glance.
  if (pNotebook != nullptr && node && pNotebook->MayShowNode(static_cast<CNode*>(node)))
  {
    for (int i = 0; i < aWindows.GetCount(); ++i)
    {
      if (aWindows[i]->GetNode() == node)
        pNotebook->RefreshTab(aWindows[i]->GetWxWnd(), node);
    }
  }
  CPerspective::RefreshNodeWindows(node, bFlag);
}

// ---- Routing --------------------------------------------------------------------------------

// The focused window, whoever it is, after the perspective's own handling.
bool CNotebookPsp::HandleCmd(int nCommand)
{
  return CPspRouting::RouteCmd(s_bProcessingEvents, *this, nCommand, wxWindow::FindFocus());
}

void CNotebookPsp::HandleUpdateUI(wxUpdateUIEvent& event)
{
  CPspRouting::RouteUpdateUI(s_bProcessingEvents, *this, event, wxWindow::FindFocus());
}

void CNotebookPsp::ForgetNode(const CNode* pNode)
{
  if (pNode == static_cast<const CNode*>(m_tRepository.operator->()))
    m_tRepository = CReposNodePtr();
}

} // namespace VWX
} // namespace KOLVEX
