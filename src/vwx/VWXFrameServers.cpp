// The frame's part in registering servers and in the repository context.

#include "VWXFrame.h"

#include "VRMServerInfo.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXFrameDefs.h"
#include "VWXRegServerWizard.h"
#include "VWXReposSelectionDlg.h"
#include "VWXReposNode.h"
#include "VWXRootNode.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

// Returns true only if the wizard completes. The result is assigned to info after Run succeeds, so
// a cancelled run returns before that assignment.
bool CFrame::RunRegistrationWizard(wxWindow* pParent, VRM::CServerInfo& info)
{
  CApplication* pApp = CApplication::GetInstance();
  // A null parent is replaced by the visible frame, but it stays null when there is no application
  // object.
  if (pParent == nullptr && pApp != nullptr)
    pParent = pApp->GetVisibleFrame();
  CRegServerWizard tWizard(pParent, info);
  if (!tWizard.Run())
    return false;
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
  tServers.GetRootNode()->Refresh(1, true, false);
  CConnectionNodePtr node = tServers.GetConnectionNode(info);
  // Without a node for this server there is nothing to connect, so registration ends here.
  if (static_cast<CConnectionNode*>(node) == nullptr)
    return;
  node->Connect();
  node->Refresh(0, true, true);
}

void CFrame::SetReposContext(CReposNodePtr repos, bool)
{
  // The context is stored before the null check, so passing a null node clears the selection and
  // resets the title.
  m_tReposContext = repos;
  CReposNode* pRepos = static_cast<CReposNode*>(repos);
  if (pRepos == nullptr)
  {
    SetTitle(FrameDefs::FRAME_TITLE);
    return;
  }
  VCM::CString strTitle;
  // The temporary returned by GetTitle lives until this statement ends, which keeps the wc_str
  // pointer valid during formatting. A repository titled "Main" gives "Main - " followed by
  // FRAME_TITLE.
  strTitle.DoFormatUnicode(L"%s - %s", pRepos->GetTitle().wc_str(), FrameDefs::FRAME_TITLE);
  SetTitle(strTitle);
}

bool CFrame::SelectRepository(bool, wxWindow* pParent)
{
  CApplication* pApp = CApplication::GetInstance();
  if (pParent == nullptr && pApp != nullptr)
    pParent = pApp->GetVisibleFrame();
  CReposSelectionDlg tDialog(pParent);
  if (tDialog.ShowModal() == wxID_OK)
  {
    SetReposContext(tDialog.GetSelectedRepos(), false);
    return true;
  }
  // Cancelling keeps a context chosen earlier. With none set, the null context is applied again so
  // the title falls back to the plain one.
  if (static_cast<CReposNode*>(m_tReposContext) == nullptr)
    SetReposContext(CReposNodePtr(), false);
  return false;
}

} // namespace VWX
} // namespace KOLVEX
