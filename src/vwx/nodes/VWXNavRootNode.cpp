/*
 * Lists the registered servers as navigation nodes and hands menu and commands to the explorer's
 * root node. For each server record it goes through the connection node to that server's own
 * factory, which supplies the child. The root node is looked up once, at construction.
 */
#include "VWXNavRootNode.h"

#include "VRMServerInfo.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNavConnectionNode.h"
#include "VWXRootNode.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CNavRootNode::CNavRootNode(CServerNodeFactory* pFactory)
  : CNode(NODE_TYPE_NAV_ROOT, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Kolvex"), STYLE_CAN_OPEN),
    m_pServerFactory(pFactory), m_tRootNode(pFactory != nullptr ? pFactory->GetRootNode() : CRootNodePtr())
{
}

CRootNode* CNavRootNode::GetRoot() const
{
  return static_cast<CRootNode*>(m_tRootNode);
}

void CNavRootNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  if (m_pServerFactory == nullptr)
    return;
  VRM::CServerInfo info;
  // The one info object is both the cursor and the current record.
  for (bool b = info.GetFirst(); b; b = info.GetNext())
  {
    CConnectionNode* pServer = static_cast<CConnectionNode*>(m_pServerFactory->GetConnectionNode(info));
    CConnectionNodeFactory* pFactory = pServer != nullptr ? pServer->GetConnectionFactory() : nullptr;
    // A server without a node or factory gets no child; the others are still listed.
    if (pFactory != nullptr)
      aChildren.Add(static_cast<CNodePtr>(pFactory->GetNavConnectionNode()));
  }
}

bool CNavRootNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  CRootNode* pRoot = GetRoot();
  // With no root the command counts as not handled.
  return pRoot != nullptr && pRoot->OnTreeCmd(nCommand, perspective);
}

bool CNavRootNode::OnTreeUpdateUI(unsigned int nCommand)
{
  CRootNode* pRoot = GetRoot();
  return pRoot != nullptr && pRoot->OnTreeUpdateUI(nCommand);
}

void CNavRootNode::PopulateTreeMenu(CCommonMenu& menu)
{
  if (CRootNode* pRoot = GetRoot())
    pRoot->PopulateTreeMenu(menu);
}

} // namespace VWX
} // namespace KOLVEX
