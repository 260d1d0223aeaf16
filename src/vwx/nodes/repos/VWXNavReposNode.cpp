#include "VWXNavReposNode.h"

#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

VCM::CString NameOf(CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  return pView != nullptr ? pView->GetReposName() : VCM::CString();
}

} // namespace

CNavReposNode::CNavReposNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_NAV_REPOS, pFactory, CReposNode::IMAGE, CReposNode::IMAGE, NameOf(pFactory), STYLE_TREE_LEAF),
    m_tReposNode(pFactory != nullptr ? pFactory->GetReposNode() : CReposNodePtr())
{
}

CReposNode* CNavReposNode::GetRepos() const
{
  return static_cast<CReposNode*>(m_tReposNode);
}

VCM::CString CNavReposNode::GetTreeTxt() const
{
  CReposNode* pRepos = GetRepos();
  return pRepos != nullptr ? pRepos->GetTreeTxt() : VCM::CString();
}

// Read afresh at every call: the last repository changes under the node.
bool CNavReposNode::IsBold()
{
  unsigned int nServerID = 0;
  unsigned int nReposID = 0;
  VRO::COptionsConfig().GetPspLastRepository(nServerID, nReposID);
  CReposNode* pRepos = GetRepos();
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  CConnectionNodeFactory* pServer = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pConnection = pServer != nullptr ? pServer->GetConnection() : nullptr;
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  if (pConnection == nullptr || pView == nullptr)
    return false;
  return pConnection->GetServerInfo().GetConnectionID() == nServerID && pView->GetReposID() == nReposID;
}

bool CNavReposNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  CReposNode* pRepos = GetRepos();
  return pRepos != nullptr && pRepos->OnTreeCmd(nCommand, perspective);
}

bool CNavReposNode::OnTreeUpdateUI(unsigned int nCommand)
{
  CReposNode* pRepos = GetRepos();
  return pRepos != nullptr && pRepos->OnTreeUpdateUI(nCommand);
}

void CNavReposNode::PopulateTreeMenu(CCommonMenu& menu)
{
  if (CReposNode* pRepos = GetRepos())
    pRepos->PopulateTreeMenu(menu);
}

} // namespace VWX
} // namespace KOLVEX
