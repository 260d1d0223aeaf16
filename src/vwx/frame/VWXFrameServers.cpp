// The frame's part in registering servers.

#include "VWXFrame.h"

#include "VRMServerInfo.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXFrameDefs.h"
#include "VWXRegServerWizard.h"
#include "VWXReposNode.h"
#include "VWXRootNode.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

bool CFrame::RunRegistrationWizard(wxWindow* pParent, VRM::CServerInfo& info)
{
  CApplication* pApp = CApplication::GetInstance();
  // With neither a parent nor an application, the wizard runs with a null parent.
  if (pParent == nullptr && pApp != nullptr)
    pParent = pApp->GetVisibleFrame();
  CRegServerWizard tWizard(pParent, info);
  if (!tWizard.Run())
    return false;
  // Reached only when Run() succeeded; after a false return the caller has no registration to use.
  info = tWizard.GetServerInfo();
  return true;
}

void CFrame::RegisterServer(wxWindow* pParent)
{
  VRM::CServerInfo info;
  if (!RunRegistrationWizard(pParent, info))
    return;
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr)
    return;
  CServerNodeFactory& tServers = pApp->GetServerNodeFactory();
  // The root is refreshed before the lookup, which then asks the factory for the node belonging to
  // info.
  tServers.GetRootNode()->Refresh(1, true, false);
  CConnectionNodePtr node = tServers.GetConnectionNode(info);
  if (static_cast<CConnectionNode*>(node) == nullptr)
    return;
  // The connection comes first, since the listing that the refresh asks for needs it up.
  node->Connect();
  node->Refresh(0, true, true);
}

} // namespace VWX
} // namespace KOLVEX
