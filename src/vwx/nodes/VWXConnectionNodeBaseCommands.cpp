// The server node's context menu and commands.

#include "VWXConnectionNodeBase.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROCustomActionEnum.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXCustomActionLoad.h"
#include "VWXFrame.h"
#include "VWXGlobalPropSheet.h"
#include "VWXImageFactory.h"
#include "VWXMsgBox.h"
#include "VWXPerspective.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSelectCustomActionDlg.h"
#include "VWXWizardRepos.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Where the server's dialogs open.
wxWindow* VisibleFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  // Without an application the dialogs get a null parent.
  return pApp != nullptr ? pApp->GetVisibleFrame() : nullptr;
}

} // namespace

void CConnectionNodeBase::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendTreeBitmap(CMD_CONNECT, L"&Connect", L"Connect to the registered server", static_cast<EImageId>(1));
  menu.AppendTreeBitmap(CMD_DISCONNECT, L"Di&sconnect", L"Disconnect from the registered server",
                        static_cast<EImageId>(2));
  menu.AppendSeparator();
  menu.AppendTreeBitmap(CMD_CREATE_REPOSITORY, L"Create &Repository", L"Create a new repository",
                        static_cast<EImageId>(4));
  menu.AppendSeparator();
  VRM::CConnectionProxy* pProxy = GetConnection();
  // Without the right, the entry is left out altogether, not just disabled; for a user who has it,
  // OnTreeUpdateUI still ties it to a live connection.
  if (pProxy != nullptr && (pProxy->GetConnectionAccess() & ACCESS_CUSTOM_ACTIONS) != 0)
    menu.Append(CMD_CUSTOM_ACTIONS, L"Custom &Actions", L"Launch custom actions");
  menu.AppendBitmap(CMD_GLOBAL_PROPERTIES, L"&Global Properties", L"Edit the global properties", TBIMG_PROPERTIES);
  menu.AppendSeparator();
}

bool CConnectionNodeBase::OnTreeUpdateUI(unsigned int nCommand)
{
  // Answered before the proxy is asked, so these commands are enabled offline too. 20099 is the
  // last of them; 20100 goes on to the switch.
  if (nCommand >= 20001 && nCommand <= 20099)
    return true;
  VRM::CConnectionProxy* pProxy = GetConnection();
  const bool bConnected = IsProxyConnected();
  switch (nCommand)
  {
  case CMD_CONNECT:
    // Stays enabled until the proxy reports a connection. Choosing it during a background connect
    // is harmless, as Connect returns when m_bConnecting is set.
    return !bConnected;
  case CMD_DISCONNECT:
  case CMD_CUSTOM_ACTIONS:
  case CMD_GLOBAL_PROPERTIES:
    return bConnected;
  case CMD_SET_DEFAULT_SERVER:
    return pProxy != nullptr && !pProxy->GetServerInfo().IsDefault();
  case CMD_CREATE_REPOSITORY:
    // An offline server passes if it may connect by itself, but the right is needed in both cases:
    // offline with automatic connect and access 0x8 enables the command, connected with access 0x1
    // does not.
    return pProxy != nullptr && (bConnected || pProxy->ShouldAutoConnect()) &&
           (pProxy->GetConnectionAccess() & ACCESS_CREATE_REPOSITORY) != 0;
  case CMD_EDIT_SERVER:
  case CMD_DELETE:
    return true;
  default:
    return false;
  }
}

// True means the command belongs to this node, not that it succeeded: a dialog the user cancelled
// still gives true. False is kept for commands the switch does not know.
bool CConnectionNodeBase::OnTreeCmd(unsigned int nCommand, CPerspectivePtr)
{
  switch (nCommand)
  {
  case CMD_CONNECT:
    Connect();
    return true;
  case CMD_DISCONNECT:
    Disconnect();
    return true;
  case CMD_CREATE_REPOSITORY:
    CreateRepository();
    return true;
  case CMD_CUSTOM_ACTIONS:
    LaunchCustomActions();
    return true;
  case CMD_EDIT_SERVER:
    EditServerRegistration();
    SetDirty(false);
    return true;
  case CMD_DELETE:
    DeleteRegistrationAsked();
    return true;
  case CMD_GLOBAL_PROPERTIES:
    EditGlobalProperties();
    return true;
  default:
    return false;
  }
}

// ---- Disconnect ------------------------------------------------------------------------------

void CConnectionNodeBase::Disconnect()
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  CApplication* pApp = CApplication::GetInstance();
  if (pProxy == nullptr || pApp == nullptr)
    return;
  VCM::CString strMessage;
  strMessage.DoFormatUnicode(L"Are you sure you want to disconnect from server '%s'?",
                             pProxy->GetServerInfo().GetServer().wc_str());
  const int nAnswer = pApp->DisplayMessage(strMessage, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, nullptr,
                                           L"Disconnect From Server", L"MsgServerDisconnect");
  // Closing the box counts as a refusal like No, which is also the preset button, so only a
  // deliberate Yes takes the server offline.
  if (nAnswer != wxID_YES)
    return;
  pProxy->GoOffline();
  SetDirty(false);
}

// ---- Create a repository ---------------------------------------------------------------------

bool CConnectionNodeBase::AllowReposCreation()
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  VRO::CReposViewProxy* pView = nullptr;
  unsigned int nPosition = 0;
  // The warning is about having a second repository, so the first one is created without a
  // question. A null proxy gives true as well, which is why CreateRepository tests the proxy
  // before it calls this.
  if (pProxy == nullptr || !pProxy->GetFirstRepos(pView, nPosition))
    return true;
  CMessageBox tBox(VisibleFrame(), L"Creating a Repository",
                   L"A repository is self-contained, so you cannot share files between repositories using shared "
                   L"folders.\n\nIf you have different projects which might share the same code you should create "
                   L"separate streams within the same repository.\n\nDo you still want to create another repository?",
                   wxYES_NO | wxICON_EXCLAMATION, L"MsgReposCreationWarning");
  return tBox.ShowModal() == wxID_YES;
}

// Asks, runs the wizard, then opens the new repository in the main window. False does not prove
// that nothing was created: after a completed wizard it is also returned outside the GUI mode and
// when the proxy does not find the new name.
bool CConnectionNodeBase::CreateRepository()
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  if (pProxy == nullptr || !AllowReposCreation())
    return false;
  CWizardRepos tWizard(VisibleFrame(), pProxy);
  if (!tWizard.Run())
    return false;
  // Done ahead of the mode check, so the node is refreshed even where no perspective will be
  // opened.
  Refresh(1, true, true);
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr || pApp->GetAppMode() != CApplication::APP_MODE_GUI)
    return false;
  VRO::CReposViewProxy* pView = nullptr;
  if (!pProxy->GetReposByName(tWizard.GetReposName().wc_str(), pView) || pView == nullptr)
    return false;
  CReposNodePtr repos = m_pConnectionFactory->GetReposNode(pView);
  CFrame* pFrame = pApp->GetFrame();
  // The repository has been found by now, so from here on a missing node, frame or view only skips
  // the opening and the answer stays true.
  if (static_cast<CReposNode*>(repos) == nullptr || pFrame == nullptr)
    return true;
  pFrame->SetReposContext(repos, false);
  CReposNodeFactory* pFactory = repos->GetFactory();
  VRO::CReposViewProxy* pReposView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  if (pReposView == nullptr)
    return true;
  const unsigned int nFeatures = pReposView->GetReposFlags();
  // An offline server counts as new enough without its version being asked; a connected one must
  // be at least 2009.2.
  const bool bNewEnough = !pProxy->IsConnected() || pProxy->IsServerVersionAtLeast(2009, 2, false);
  // Projects come first and streams are the fallback; if neither is shown for these flags, no
  // perspective is opened.
  if (CPerspective::IsPSPShown(PSP_PROJECTS, nFeatures, bNewEnough))
    pFrame->CreateProjectsPerspective(repos);
  else if (CPerspective::IsPSPShown(PSP_REPOSITORY, nFeatures, bNewEnough))
    pFrame->CreateStreamsPerspective(repos);
  return true;
}

// ---- Custom actions --------------------------------------------------------------------------

void CConnectionNodeBase::GetCustomActions()
{
  CCustomActionLoad load(GetConnection(), m_bCustomActionsLoaded);
  VRO::CCustomActionEnum* pActions = load.Actions(0, 0);
  if (pActions == nullptr)
    return;
  // Emptied only once a new enumeration is at hand: when the load yields none, the earlier list
  // and its flag stay as they were.
  m_aCustomActions.RemoveAll(true);
  VRO::TCustomAction action;
  unsigned int nPosition = 0;
  for (bool b = pActions->GetFirst(action, nPosition); b; b = pActions->GetNext(action, nPosition))
  {
    // Other bits do not matter: availability 0x3 is kept, 0x2 is left out.
    if ((action.nAvailability & 0x1) != 0)
      m_aCustomActions.Add(action);
  }
  // Set even if the filter kept nothing, so an empty list that was loaded can be told from one
  // that never was.
  m_bCustomActionsLoaded = true;
}

void CConnectionNodeBase::LaunchCustomActions()
{
  GetCustomActions();
  // Both tests are needed, since a load may fail or may succeed without a single action for this
  // node; the dialog is not shown in either case.
  if (!m_bCustomActionsLoaded || m_aCustomActions.GetCount() == 0)
    return;
  CSelectCustomActionDlg tDialog(VisibleFrame(), GetConnection(), m_aCustomActions, 0, 0, 0);
  tDialog.ShowModal();
}

// ---- Global properties and the registration --------------------------------------------------

void CConnectionNodeBase::EditGlobalProperties()
{
  CGlobalPropSheet tSheet(VisibleFrame(), GetConnection());
  if (tSheet.RunPropertySheet() != wxID_OK)
    return;
  // Reached only after OK, so a cancelled sheet costs neither a reset nor a refresh. The reset
  // goes first, so the refresh already runs without the old custom actions.
  m_pConnectionFactory->ResetCustomActions();
  Refresh(-1, true, true);
}

void CConnectionNodeBase::EditServerRegistration()
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  if (pProxy == nullptr)
    return;
  // A copy for the wizard to edit. The proxy keeps its present registration until the wizard is
  // confirmed, and cancelling simply drops the copy.
  VRM::CServerInfo info = pProxy->GetServerInfo();
  if (!CFrame::RunRegistrationWizard(VisibleFrame(), info))
    return;
  // The connection made with the old details is ended before the new ones go in, so it does not
  // carry on under a registration it was not opened with.
  pProxy->GoOffline();
  pProxy->SetServerInfo(info);
  SetDirty(false);
  Refresh(-1, true, true);
}

// The asking half of a deletion. DeleteServerRegistration puts no question to the user, so code
// that calls it directly must have the consent already.
void CConnectionNodeBase::DeleteRegistrationAsked()
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  if (pProxy == nullptr)
    return;
  VCM::CString strExtra;
  strExtra.DoFormatUnicode(L"Are you sure you want to delete the connection to server '%s'?",
                           pProxy->GetServerInfo().GetServer().wc_str());
  CMessageBox tBox(VisibleFrame(), L"Delete Connection", L"Deleting a connection will remove any associated workspaces.",
                   wxOK | wxCANCEL | wxICON_EXCLAMATION, VCM::CString(), VCM::CString(), strExtra);
  if (tBox.ShowModal() != wxID_OK)
    return;
  DeleteServerRegistration();
  SetDirty(false);
}

void CConnectionNodeBase::DeleteServerRegistration()
{
  VRM::CConnectionProxy* pProxy = GetConnection();
  if (pProxy == nullptr)
    return;
  // The server goes offline while its registration still exists, and only then is the registration
  // deleted.
  pProxy->GoOffline();
  pProxy->GetServerInfo().Delete();
  // The parents are refreshed and not this node, because it is their child lists that show the
  // server.
  RefreshParents(0, true, true);
}

} // namespace VWX
} // namespace KOLVEX
