#include "VWXMyWorkspacesPsp.h"

#include "VWXMyWorkspacesNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_WORKSPACES = static_cast<EImageId>(5);

} // namespace

wxBEGIN_EVENT_TABLE(CMyWorkspacesPsp, CFilterPerspective)
  EVT_SIZE(CMyWorkspacesPsp::OnSizeEvent)
wxEND_EVENT_TABLE()

CMyWorkspacesPsp::CMyWorkspacesPsp(wxWindow* pParent, CReposNodePtr repository)
  : CFilterPerspective(pParent, PSP_WORKSPACES, VCM::CString(L"Workspaces"), IMG_WORKSPACES, 0),
    m_tRepository(repository)
{
  CMyWorkspacesNodePtr node = GetMyWorkspacesNode();
  if (static_cast<CMyWorkspacesNode*>(node) != nullptr)
    SetNode(static_cast<CNodePtr>(node));
}

CMyWorkspacesPsp::~CMyWorkspacesPsp()
{
  m_tRepository = CReposNodePtr();
}

CMyWorkspacesNodePtr CMyWorkspacesPsp::GetMyWorkspacesNode() const
{
  CReposNode* pRepos = static_cast<CReposNode*>(m_tRepository);
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  return pFactory != nullptr ? pFactory->GetMyWorkspacesNode() : CMyWorkspacesNodePtr();
}

void CMyWorkspacesPsp::Populate()
{
  CPerspective::Populate();
  OpenWindow(GetNode(), WND_LAUNCH_NEW_FRAME, 0);
}

void CMyWorkspacesPsp::OpenWindow(CNodePtr node, TWndLaunchMode, unsigned int nFlags)
{
  if (node)
    node->Refresh(0, true, false);
  const TWndLaunchMode nMode = node.GetType() == NODE_TYPE_MY_WORKSPACES && node ? WND_LAUNCH_CURRENT_TAB
                                                                                  : WND_LAUNCH_NEW_FRAME;
  CPerspective::OpenWindow(node, nMode, nFlags);
}

void CMyWorkspacesPsp::RefreshRepos()
{
  CMyWorkspacesNode* pNode = static_cast<CMyWorkspacesNode*>(CMyWorkspacesNodePtr(GetNode()));
  if (pNode != nullptr)
    pNode->Refresh(-1, true, false);
  CSplitPerspective::RefreshRepos();
}

void CMyWorkspacesPsp::PopulateToolbar(wxToolBarBase* pToolBar)
{
  CMyWorkspacesNode* pNode = static_cast<CMyWorkspacesNode*>(CMyWorkspacesNodePtr(GetNode()));
  if (pNode != nullptr)
    pNode->AddToolbarBtns(pToolBar);
}

bool CMyWorkspacesPsp::HandleBaseUpdateUI(unsigned int nCommand)
{
  CMyWorkspacesNode* pNode = static_cast<CMyWorkspacesNode*>(GetMyWorkspacesNode());
  if (pNode != nullptr && pNode->OnTreeUpdateUI(nCommand))
    return true;
  return CSplitPerspective::HandleBaseUpdateUI(nCommand);
}

bool CMyWorkspacesPsp::HandleBaseCmd(int nCommand)
{
  CMyWorkspacesNode* pNode = static_cast<CMyWorkspacesNode*>(GetMyWorkspacesNode());
  if (pNode != nullptr && pNode->OnTreeCmd(static_cast<unsigned int>(nCommand), CPerspectivePtr(this)))
    return true;
  return CSplitPerspective::HandleBaseCmd(nCommand);
}

void CMyWorkspacesPsp::OnSizeEvent(wxSizeEvent& event)
{
  CSplitPerspective::OnSize();
  event.Skip();
}

void CMyWorkspacesPsp::ForgetNode(const CNode* pNode)
{
  if (pNode == static_cast<const CNode*>(m_tRepository.operator->()))
    m_tRepository = CReposNodePtr();
}

} // namespace VWX
} // namespace KOLVEX
