#include "VWXWsPsp.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXWorkspaceCommands.h"
#include "VWXWsPspCtrler.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int FIRST_COMMAND = 20000;
const int LAST_COMMAND = 20393;
const EImageId IMAGE_WORKSPACE = static_cast<EImageId>(5);

CMappingNodeFactory* FactoryOf(CMappingFolderNodePtr workspace)
{
  CMappingFolderNode* pNode = workspace.operator->();
  return pNode != nullptr ? pNode->GetMappingFactory() : nullptr;
}

} // namespace

wxBEGIN_EVENT_TABLE(CWsPsp, wxPanel)
  EVT_MENU_RANGE(FIRST_COMMAND, LAST_COMMAND, CWsPsp::OnCmd)
  EVT_BUTTON(wxID_ANY, CWsPsp::OnCmd)
  EVT_UPDATE_UI_RANGE(FIRST_COMMAND, LAST_COMMAND, CWsPsp::OnUpdateUI)
  EVT_CLOSE(CWsPsp::OnClose)
wxEND_EVENT_TABLE()

CWsPsp::CWsPsp(wxWindow* pParent, CMappingFolderNodePtr workspace)
  : wxPanel(), CNotebookPsp(PSP_WORKSPACE, NameOf(workspace), IMAGE_WORKSPACE, ReposOf(workspace), workspace,
                            FILTER_TOOLBAR | CREATE_WINDOWS_MENU)
{
  // Made hidden, until the frame selects the perspective and its host panel
  // lays it out: shown at once, it would be laid out at the toolkit's
  // stand-in size, too small for its trees' scroll bars.
  Hide();
  Create(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
}

CWsPsp::~CWsPsp() {}

VCM::CString CWsPsp::NameOf(CMappingFolderNodePtr workspace)
{
  CMappingFolderNode* pNode = workspace.operator->();
  return pNode != nullptr ? pNode->GetFriendlyName() : VCM::CString();
}

CReposNodePtr CWsPsp::ReposOf(CMappingFolderNodePtr workspace)
{
  CMappingNodeFactory* pFactory = FactoryOf(workspace);
  CReposNodeFactory* pReposFactory = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  return pReposFactory != nullptr ? pReposFactory->GetReposNode() : CReposNodePtr();
}

CReposNodePtr CWsPsp::GetReposNode() const
{
  return ReposOf(GetWorkspaceNode());
}

CWsPspCtrler* CWsPsp::GetWsCtrler() const
{
  return dynamic_cast<CWsPspCtrler*>(GetCtrler());
}

bool CWsPsp::HasReposFeature(unsigned int nFlag) const
{
  CMappingNodeFactory* pFactory = FactoryOf(GetWorkspaceNode());
  return pFactory != nullptr && pFactory->HasReposFeature(nFlag);
}

void CWsPsp::FollowWorkspaceName()
{
  if (GetWorkspaceNode().operator->() != nullptr)
    SetPspName(NameOf(GetWorkspaceNode()));
}

// The pages of the controller ask the server as they are built: an
// auto-connecting connection comes up first, so they find it online.
CPspCtrler* CWsPsp::CreateCtrler(wxWindow* pParent)
{
  BringConnectionUp();
  return new CWsPspCtrler(pParent, this);
}

void CWsPsp::BringConnectionUp()
{
  CMappingNodeFactory* pFactory = FactoryOf(GetWorkspaceNode());
  CConnectionNodeFactory* pConnection = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnection != nullptr ? pConnection->GetConnection() : nullptr;
  if (pProxy == nullptr || pProxy->IsConnected() || !pProxy->ShouldAutoConnect())
    return;
  CReposNodeFactory* pRepos = pFactory->GetReposFactory();
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (pView == nullptr)
    return;
  try
  {
    pView->GetReposViewOnline();
  }
  catch (const EBaseException&)
  {
    // A server that cannot be reached leaves the connection down; the
    // pages that need it say so themselves.
  }
}

// A workspace folder lists its files and folders; the changesets and
// issues nodes the root also holds have the controller's pages.
bool CWsPsp::DisplayNodeInList(CNodePtr parent, CNodePtr child)
{
  if (parent.GetType() != NODE_TYPE_MAPPING_FOLDER)
    return true;
  const TNodeType nType = child.GetType();
  return nType >= NODE_TYPE_MAPPING_FILE && nType <= NODE_TYPE_MAPPING_DEL_FOLDER;
}

void CWsPsp::RefreshWnd()
{
  if (CMappingFolderNode* pNode = GetWorkspaceNode().operator->())
  {
    if (pNode->RefreshServerStatus(false))
    {
      pNode->Refresh(-1, true, true);
      pNode->SetDirty(false);
    }
  }
  CNotebookPsp::RefreshWnd();
  // The tree opens on the workspace's root; a user who has just made or
  // opened the workspace expects its files listed beside it, not an empty
  // notebook until the root is clicked again. Only once: tabs the user
  // closes later stay closed.
  if (!m_bSelectionOffered && GetNotebook() != nullptr)
  {
    m_bSelectionOffered = true;
    ShowSelectionWhenEmpty();
  }
}

void CWsPsp::ProcessWindowsMenu(int nCommand)
{
  CWsPspCtrler* pCtrler = GetWsCtrler();
  if (pCtrler == nullptr)
    return;
  switch (nCommand)
  {
  case CWsPspCtrler::ID_SHOW_CHANGES:
    pCtrler->ShowChangesPage(true);
    break;
  case CWsPspCtrler::ID_SHOW_ISSUES:
    pCtrler->ShowIssuesPage(true);
    break;
  case CWsPspCtrler::ID_SHOW_STREAM:
    pCtrler->ShowStreamPage(true);
    break;
  default:
    break;
  }
}

// ---- Routing --------------------------------------------------------------------------------

bool CWsPsp::IsWorkspaceCommand(unsigned int nCommand)
{
  switch (nCommand)
  {
  case WORKSPACE::ID_UPDATE:
  case WORKSPACE::ID_SUBMIT:
  case WORKSPACE::ID_CONSISTENCY:
  case WORKSPACE::ID_SAVE_STATISTICS:
  case WORKSPACE::ID_CLEAR_STATISTICS:
  case WORKSPACE::ID_WORK_ON_TASK:
    return true;
  default:
    return false;
  }
}

// The whole workspace, even with a file or a changeset selected.
bool CWsPsp::HandleBaseCmd(int nCommand)
{
  CMappingFolderNode* pNode = GetWorkspaceNode().operator->();
  if (pNode == nullptr || nCommand < 0 || !IsWorkspaceCommand(static_cast<unsigned int>(nCommand)))
    return CSplitPerspective::HandleBaseCmd(nCommand);
  return pNode->OnTreeCmd(static_cast<unsigned int>(nCommand), CPerspectivePtr(this));
}

// A command the root does not enable still gets the focused window's and
// the selection's say.
bool CWsPsp::HandleBaseUpdateUI(unsigned int nCommand)
{
  CMappingFolderNode* pNode = GetWorkspaceNode().operator->();
  if (pNode == nullptr || !IsWorkspaceCommand(nCommand))
    return CSplitPerspective::HandleBaseUpdateUI(nCommand);
  return pNode->OnTreeUpdateUI(nCommand);
}

void CWsPsp::OnCmd(wxCommandEvent& event)
{
  HandleCmd(event.GetId());
}

void CWsPsp::OnUpdateUI(wxUpdateUIEvent& event)
{
  HandleUpdateUI(event);
}

void CWsPsp::OnClose(wxCloseEvent& event)
{
  HandleClose(event);
}

} // namespace VWX
} // namespace KOLVEX
