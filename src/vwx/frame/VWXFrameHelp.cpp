// The main frame's Help menu: the two books, the knowledge base's web page,
// the getting-started windows and the About box.

#include "VWXFrame.h"

#include "VWXAboutDlg.h"
#include "VWXApplication.h"
#include "VWXFloatingFrame.h"
#include "VWXFrameDefs.h"
#include "VWXGettingStartedMergeNode.h"
#include "VWXGettingStartedNode.h"
#include "VWXGettingStartedProjectNode.h"
#include "VWXGettingStartedStreamNode.h"
#include "VWXGettingStartedWSNode.h"
#include "VWXHelpDefsHelper.h"
#include "VWXNode.h"

#include <wx/log.h>
#include <wx/utils.h>

namespace KOLVEX {
namespace VWX {

using namespace FrameDefs;

const wchar_t CFrame::KNOWLEDGE_BASE_ADDRESS[] = KOLVEX_KNOWLEDGE_BASE_ADDRESS;

namespace {

const wchar_t NO_BROWSER_FORMAT[] = L"Could not open the web page %s: no web browser was found.";
// The caption of the client's error boxes.
const wchar_t ERROR_CAPTION[] = L"Kolvex";

// The toolkit reports its own failure in its raw words; the client says
// what failed in its own.
bool LaunchDefaultBrowser(const wxString& strAddress, int nFlags)
{
  wxLogNull tQuiet;
  return wxLaunchDefaultBrowser(strAddress, nFlags);
}

CFrame::TBrowserLauncher s_pfnBrowserLauncher = &LaunchDefaultBrowser;

} // namespace

CFrame::TBrowserLauncher CFrame::SetBrowserLauncher(TBrowserLauncher pfnLauncher)
{
  const TBrowserLauncher pfnOld = s_pfnBrowserLauncher;
  s_pfnBrowserLauncher = pfnLauncher;
  return pfnOld;
}

void CFrame::OpenWebPage(const wxString& strAddress)
{
  if (s_pfnBrowserLauncher(strAddress, 0))
    return;
  VCM::CString strText;
  strText.DoFormatUnicode(NO_BROWSER_FORMAT, strAddress.wc_str());
  DoDisplayErrorMsg(strText, false);
  // The client's own dialog: the toolkit's would show neither caption nor
  // icon.
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strText, wxOK | wxICON_ERROR, this, VCM::CString(ERROR_CAPTION), VCM::CString(), true);
}

void CFrame::OnLaunchUserGuide(wxCommandEvent&)
{
  LaunchHelp(VCM::CString());
}

void CFrame::OnLaunchAdminGuide(wxCommandEvent&)
{
  LaunchHelp(VCM::CString(CHelpDefsHelper::ADMIN_GUIDE) + L":");
}

void CFrame::OnLaunchKnowledgeBase(wxCommandEvent&)
{
  OpenWebPage(KNOWLEDGE_BASE_ADDRESS);
}

// The factory's own getting-started nodes have no page yet; a node of a
// class that shows one can be launched.
bool CFrame::CanLaunchGettingStarted(CNodePtr node)
{
  const CGettingStartedNode* pPage = dynamic_cast<CGettingStartedNode*>(static_cast<CNode*>(node));
  return node && (pPage == nullptr || pPage->HasPage());
}

// Until its node has a page the window would be empty: the command, which
// the update-UI handler disables meanwhile, opens nothing.
void CFrame::LaunchGettingStarted(CNodePtr node)
{
  if (!CanLaunchGettingStarted(node))
    return;
  CFloatingFrame* pFrame = new CFloatingFrame(false);
  pFrame->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
}

void CFrame::OnLaunchGSWS(wxCommandEvent&)
{
  LaunchGettingStarted(CNodePtr(wxGetApp().GetServerNodeFactory().GetGettingStartedWSNode()));
}

void CFrame::OnLaunchGSStream(wxCommandEvent&)
{
  LaunchGettingStarted(CNodePtr(wxGetApp().GetServerNodeFactory().GetGettingStartedStreamNode()));
}

void CFrame::OnLaunchGSMerging(wxCommandEvent&)
{
  LaunchGettingStarted(CNodePtr(wxGetApp().GetServerNodeFactory().GetGettingStartedMergeNode()));
}

void CFrame::OnLaunchGSProjects(wxCommandEvent&)
{
  LaunchGettingStarted(CNodePtr(wxGetApp().GetServerNodeFactory().GetGettingStartedProjectNode()));
}

void CFrame::OnUpdateGettingStarted(wxUpdateUIEvent& event)
{
  CServerNodeFactory& tFactory = wxGetApp().GetServerNodeFactory();
  CNodePtr node;
  switch (event.GetId())
  {
  case ID_GS_WS:
    node = CNodePtr(tFactory.GetGettingStartedWSNode());
    break;
  case ID_GS_STREAM:
    node = CNodePtr(tFactory.GetGettingStartedStreamNode());
    break;
  case ID_GS_MERGING:
    node = CNodePtr(tFactory.GetGettingStartedMergeNode());
    break;
  default:
    node = CNodePtr(tFactory.GetGettingStartedProjectNode());
    break;
  }
  event.Enable(CanLaunchGettingStarted(node));
}

// A box whose resource did not load is not shown: the command does nothing.
void CFrame::OnHelpAbout(wxCommandEvent&)
{
  CAboutDlg tDlg(this);
  if (tDlg.IsOk())
    tDlg.ShowModal();
}

} // namespace VWX
} // namespace KOLVEX
