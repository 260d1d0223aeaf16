#include "VWXSplitPerspective.h"

#include "VRMConnectionProxy.h"
#include "VWXApplication.h"
#include "VWXCommandIDs.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXDlgConfig.h"
#include "VWXFrame.h"
#include "VWXPspReposTB.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSplitPspSplitter.h"
#include "VWXSplitPspTB.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

CSplitPerspective::CSplitPerspective(TPspType nType, const VCM::CString& strName, EImageId nImage,
                                     unsigned int nOptionFlags)
  : CPerspective(nType, strName, nImage, nOptionFlags), m_bFirstLayoutPending(true)
{
}

// Whatever the position, it is written: the bounds apply when reading. A
// perspective closed before its first layout never placed its sash, so the
// position it would have restored stands, not the toolkit's placeholder.
CSplitPerspective::~CSplitPerspective()
{
  if (CSplitPspSplitter* pSplitter = m_pSplitter)
  {
    const long nPos = m_bFirstLayoutPending ? ReadStoredSash() : static_cast<long>(pSplitter->GetSashPosition());
    CDlgConfig(GetSashGroup(), 0, 0).Write(GetSashKey(), nPos);
    pSplitter->ForgetOwner();
  }
}

VCM::CString CSplitPerspective::GetSashGroup()
{
  CApplication* pApp = CApplication::GetInstance();
  const bool bFullClient = pApp == nullptr || pApp->GetAppMode() == CApplication::APP_MODE_GUI;
  return VCM::CString(bFullClient ? L"Main" : L"UIMain");
}

VCM::CString CSplitPerspective::GetSashKey() const
{
  VCM::CString strKey;
  strKey.DoFormatUnicode(L"%s Splitter Pos", GetPspName().wc_str());
  return strKey;
}

// ---- The pieces ---------------------------------------------------------------------------

void CSplitPerspective::CreateSplitter(wxWindow* pParent)
{
  m_pSplitter = new CSplitPspSplitter(pParent, this);
}

void CSplitPerspective::CreateReposTB(wxWindow* pParent, wxSizer* pSizer)
{
  CFrame* pFrame = CFrame::GetMainFrame();
  if (pFrame != nullptr && pFrame->GetIdleTimer() != nullptr)
    return;
  CPspReposTB* pToolBar = new CPspReposTB(pParent);
  m_pReposTB = pToolBar;
  pToolBar->Populate(GetTBReposNode(), GetWorkspaceNode());
  if (pSizer != nullptr)
    pSizer->Add(pToolBar, 0, wxEXPAND, 0);
}

void CSplitPerspective::CreateFilterTB(wxWindow* pParent, wxSizer* pSizer)
{
  CSplitPspTB* pToolBar = new CSplitPspTB(pParent, CPerspectivePtr(this));
  m_pFilterTB = pToolBar;
  if (pSizer != nullptr)
    pSizer->Add(pToolBar, 0, wxEXPAND, 0);
}

void CSplitPerspective::RefreshToolbar()
{
  CSplitPspTB* pToolBar = m_pFilterTB;
  if (pToolBar == nullptr)
    return;
  pToolBar->Reset();
  PopulateToolbar(pToolBar);
  pToolBar->EndTools();
  pToolBar->Realize();
}

void CSplitPerspective::RefreshRepos()
{
  if (CPspReposTB* pToolBar = m_pReposTB)
    pToolBar->Populate(GetTBReposNode(), GetWorkspaceNode());
  RefreshToolbar();
}

// ---- Sizes ---------------------------------------------------------------------------------

void CSplitPerspective::OnSize()
{
  if (CSplitPspTB* pToolBar = m_pFilterTB)
    pToolBar->OnSize(pToolBar->GetSize().GetWidth());
  RestoreSash();
}

// Once in the perspective's life, at the first width that is not a
// placeholder's.
void CSplitPerspective::RestoreSash()
{
  wxWindow* pWindow = GetWxWnd();
  CSplitPspSplitter* pSplitter = m_pSplitter;
  if (pWindow == nullptr || pSplitter == nullptr || !m_bFirstLayoutPending ||
      pWindow->GetSize().GetWidth() < MIN_RESTORE_WIDTH)
    return;
  pSplitter->SetSashPosition(static_cast<int>(ReadStoredSash()), true);
  m_bFirstLayoutPending = false;
}

long CSplitPerspective::ReadStoredSash() const
{
  long nPos = 0;
  CDlgConfig(GetSashGroup(), 0, 0).Read(GetSashKey(), &nPos);
  if (nPos < MIN_STORED_SASH || nPos > MAX_STORED_SASH)
    nPos = DEFAULT_SASH;
  return nPos;
}

void CSplitPerspective::NtfSplitterPosChanged(int nPos)
{
  CSplitPspTB* pToolBar = m_pFilterTB;
  wxWindow* pWindow = GetWxWnd();
  if (pToolBar != nullptr && pWindow != nullptr)
    pToolBar->OnSize(pWindow->GetSize().GetWidth() - nPos - 5);
}

void CSplitPerspective::NtfPspChange()
{
  CPerspective::NtfPspChange();
  if (CSplitPspSplitter* pSplitter = m_pSplitter)
    pSplitter->NtfPspChange();
}

// The filter bar follows the node before the base records it.
void CSplitPerspective::SetDisplayNode(CNodePtr node)
{
  if (CSplitPspTB* pToolBar = m_pFilterTB)
    pToolBar->SetNode(node);
  CPerspective::SetDisplayNode(node);
}

// ---- Commands ------------------------------------------------------------------------------

VRM::CConnectionProxy* CSplitPerspective::GetReposConnection(CReposNodePtr repository)
{
  CReposNode* pRepos = static_cast<CReposNode*>(repository);
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  return pConnections != nullptr ? pConnections->GetConnection() : nullptr;
}

// The three connection commands do the same: toggle the toolbar
// repository's connection.
bool CSplitPerspective::HandleBaseCmd(int nCommand)
{
  switch (nCommand)
  {
  case CMD_CONNECT:
  case CMD_DISCONNECT:
  case CMD_CONNECT_DISCONNECT:
  {
    VRM::CConnectionProxy* pProxy = GetReposConnection(GetTBReposNode());
    if (pProxy == nullptr)
      break;
    if (pProxy->IsConnected())
      pProxy->GoOffline();
    else
      pProxy->Connect();
    return true;
  }
  case CMD_SELECT_REPOSITORY:
    if (CFrame* pFrame = CFrame::GetMainFrame())
      pFrame->SelectRepository(false, nullptr);
    return true;
  default:
    break;
  }
  return CPerspective::HandleBaseCmd(nCommand);
}

bool CSplitPerspective::HandleBaseUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case CMD_CONNECT:
  case CMD_DISCONNECT:
  {
    VRM::CConnectionProxy* pProxy = GetReposConnection(GetReposNode());
    if (pProxy == nullptr)
      break;
    return pProxy->IsConnected() == (nCommand == CMD_DISCONNECT);
  }
  case CMD_CONNECT_DISCONNECT:
  case CMD_SELECT_REPOSITORY:
    return true;
  default:
    break;
  }
  return CPerspective::HandleBaseUpdateUI(nCommand);
}

} // namespace VWX
} // namespace KOLVEX
