/*
 * Builds the root's children by walking the registrations through CServerInfo and asking the
 * server factory for a connection node each time. Its one command is passed on to the
 * application's frame, which does the registering.
 */
#include "VWXRootNode.h"

#include "VRMServerInfo.h"
#include "VWXApplication.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CRootNode::CRootNode(CServerNodeFactory* pFactory)
  : CNode(NODE_TYPE_ROOT, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Kolvex"), STYLE_CAN_OPEN),
    m_pServerFactory(pFactory)
{
}

VCM::CString CRootNode::GetTabTxt()
{
  return VCM::CString(L"Home");
}

EImageId CRootNode::GetTabImage(bool)
{
  return static_cast<EImageId>(98);
}

void CRootNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  VRM::CServerInfo info;
  // The factory returns the node it already holds for a known connection ID, so a repeated refresh
  // lists the same nodes instead of copies.
  for (bool b = info.GetFirst(); b; b = info.GetNext())
    aChildren.Add(CNodePtr(m_pServerFactory->GetConnectionNode(info)));
}

void CRootNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.Append(CMD_REGISTER_SERVER, L"Register Server", L"Register a new server");
  menu.AppendSeparator();
}

bool CRootNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return nCommand == CMD_REGISTER_SERVER;
}

bool CRootNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr)
{
  if (nCommand != CMD_REGISTER_SERVER)
    return false;
  CApplication* pApp = CApplication::GetInstance();
  if (pApp != nullptr && pApp->GetFrame() != nullptr)
    pApp->GetFrame()->RegisterServer(nullptr);
  // Counts as handled even when there is no application or frame to pass it to.
  return true;
}

} // namespace VWX
} // namespace KOLVEX
