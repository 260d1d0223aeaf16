/*
 * Builds and runs the client's main window, with its menus, status bar, log pane and idle-time
 * work. Menu commands and update queries enter at ProcessEvent, which offers them to the host
 * panel or menu owner, then to the frame's own table, then to the active perspective. Messages are
 * posted as events and shown in order. Refreshes, redraws and notifications are queued under the
 * frame mutex; other threads leave theirs in a handover store that OnIdle merges before it works
 * through the queues. PurgeNode must run before a node is deleted, or the queues would still name
 * it.
 */
#include "VWXFrame.h"

#include "KVXBaseException.h"
#include "VCMBuffer.h"
#include "VRMConnection.h"
#include "VRMConnectionEvent.h"
#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWXAboutDlg.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXDiffStatusbar.h"
#include "VWXFloatingFrame.h"
#include "VWXHelpDefsHelper.h"
#include "VWXListLog.h"
#include "VWXLogMessageEvent.h"
#include "VWXMsgBox.h"
#include "VWXMultiProgressEvent.h"
#include "VWXNotebookBase.h"
#include "VWXOptionsPropSheet.h"
#include "VWXOnIdleTimer.h"
#include "VWXPerspective.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspInitResizeEvent.h"
#include "VWXPspTBWorkspacesCtrl.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXRootNode.h"
#include "VWXStartProbe.h"

#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t FRAME_TITLE[] = L"Kolvex";
const int LOG_MIN_PANE = 20;
// Where the divider goes when the log is first shown: this far above the
// bottom of the splitter.
const int LOG_DEFAULT_HEIGHT = 100;
const wchar_t LOG_POSITION_KEY[] = L"Log Position";
// The interval of the idle timer in milliseconds, so about four ticks a second.
const int IDLE_TIMER_MS = 250;

// Command identifiers of the frame's menus.
enum : int
{
  ID_CONNECT = 20112,
  ID_DISCONNECT = 20113,
  ID_REGISTER_SERVER = 20117,
  ID_SELECT_REPOSITORY = 20122,
  ID_OPTIONS = 20160,
  ID_ADVANCED = 20210,
  ID_TOOLBAR_MENU = 20261,
  // The two image sizes must keep neighbouring identifiers, small first: SetToolbarStatus reaches
  // them as ID_TB_SMALL + 0 and ID_TB_SMALL + 1.
  ID_TB_SMALL = 20262,
  ID_TB_BIG = 20263,
  ID_SHOW_LOG = 20264,
  ID_REFRESH = 20265,
  // These seven identifiers are reserved for the menu the active perspective fills in; OnPspMenu
  // passes the chosen one back to that perspective.
  ID_PSP_MENU_FIRST = 20272,
  ID_PSP_MENU_LAST = 20278,
  ID_USER_GUIDE = 20279,
  ID_ADMIN_GUIDE = 20280,
  ID_KNOWLEDGE_BASE = 20281,
  ID_GS_WS = 20282,
  ID_GS_MERGING = 20283,
  ID_GS_STREAM = 20284,
  ID_GS_PROJECTS = 20285,
  ID_PSP_WORKSPACES = 20287,
  ID_PSP_MY_WORK = 20288,
  ID_PSP_STREAMS = 20289,
  ID_PSP_PROJECTS = 20290,
  ID_PSP_MERGE = 20291,
  ID_PSP_ISSUES = 20292,
  ID_PSP_REPORTS = 20293,
  ID_PSP_ADMIN = 20294,
  ID_BACK = 20295,
  ID_FORWARD = 20296,
  ID_UP = 20297,
  ID_PREVIOUS_PSP = 20298,
  ID_NEXT_PSP = 20299,
  // The commands the frame routes.
  ID_ROUTED_FIRST = 20000,
  // ProcessEvent routes identifiers within these bounds, both included. The toolkit's standard
  // ones, such as wxID_EXIT and wxID_ABOUT, lie below them and go straight to the frame's table.
  ID_ROUTED_LAST = 20393
};

struct TMenuItem
{
  int nId;
  const wchar_t* pszLabel;
  const wchar_t* pszHelp;
};

// What follows the tab in a label is the accelerator, which wxWidgets registers along with the
// item.
const TMenuItem PERSPECTIVE_ITEMS[] = {
  {ID_PSP_MY_WORK, L"My Tasks\tCtrl+1", L"Start Work"},
  {ID_PSP_WORKSPACES, L"Workspaces\tCtrl+2", L"Create or open a workspace"},
  {ID_PSP_STREAMS, L"Repository\tCtrl+3", L"Show all streams"},
  {ID_PSP_PROJECTS, L"Projects\tCtrl+4", L"Show all projects"},
  {ID_PSP_MERGE, L"Merging\tCtrl+5", L"Merge changesets between streams"},
  {ID_PSP_ISSUES, L"Issues\tCtrl+6", L"Create, edit or view issues"},
  {ID_PSP_REPORTS, L"Reports\tCtrl+7", L"Create or view reports"},
  {ID_PSP_ADMIN, L"Administration\tCtrl+8", L"Administration"},
};

const TMenuItem GETTING_STARTED_ITEMS[] = {
  {ID_GS_WS, L"Navigating the GUI", L"Open the 'Getting Started Guide' for navigating the GUI"},
  {ID_GS_STREAM, L"Streams", L"Open the 'Getting Started Guide' for streams"},
  {ID_GS_MERGING, L"Merging", L"Open the 'Getting Started Guide' for merging"},
  {ID_GS_PROJECTS, L"Projects", L"Open the 'Getting Started Guide' for projects"},
};

// The array is taken by reference so that its length N is deduced. The caller must hand the menu
// on to a menu or menu bar, which then owns it.
template <size_t N>
wxMenu* MenuOf(const TMenuItem (&aItems)[N])
{
  wxMenu* pMenu = new wxMenu;
  for (const TMenuItem& tItem : aItems)
    pMenu->Append(tItem.nId, tItem.pszLabel, tItem.pszHelp);
  return pMenu;
}

// Table entries for the client's own event classes.
#define KOLVEX_EVT(type, Class, func) \
  wx__DECLARE_EVT0(type, wxEVENT_HANDLER_CAST(void (wxEvtHandler::*)(Class&), func))

// The process-wide guard of the idle pass.
bool s_bProcessingOnIdle = false;
// The first failed pass of the process is reported; later ones are silent.
bool s_bDisplayedOnIdlyExceptionMsg = false;

} // namespace

// An entry here is reached after the host panel and its parents have passed a routed command on.
// Commands without an entry, such as ID_CONNECT, ID_BACK and ID_UP, end up with the active
// perspective.
wxBEGIN_EVENT_TABLE(CFrame, wxFrame)
  EVT_MENU(ID_REGISTER_SERVER, CFrame::OnRegisterServer)
  EVT_MENU(ID_SELECT_REPOSITORY, CFrame::OnSelectRepository)
  EVT_MENU(wxID_EXIT, CFrame::OnExit)
  EVT_MENU(ID_REFRESH, CFrame::OnRefresh)
  EVT_MENU(ID_PREVIOUS_PSP, CFrame::OnPreviousPsp)
  EVT_MENU(ID_NEXT_PSP, CFrame::OnNextPsp)
  EVT_MENU(ID_TB_SMALL, CFrame::OnViewTBSmall)
  EVT_MENU(ID_TB_BIG, CFrame::OnViewTBBig)
  EVT_MENU(ID_SHOW_LOG, CFrame::OnShowLog)
  EVT_MENU(ID_OPTIONS, CFrame::OnLaunchOptions)
  EVT_MENU(ID_USER_GUIDE, CFrame::OnLaunchUserGuide)
  EVT_MENU(ID_ADMIN_GUIDE, CFrame::OnLaunchAdminGuide)
  EVT_MENU(ID_KNOWLEDGE_BASE, CFrame::OnLaunchKnowledgeBase)
  EVT_MENU(ID_GS_WS, CFrame::OnLaunchGSWS)
  EVT_MENU(ID_GS_STREAM, CFrame::OnLaunchGSStream)
  EVT_MENU(ID_GS_MERGING, CFrame::OnLaunchGSMerging)
  EVT_MENU(ID_GS_PROJECTS, CFrame::OnLaunchGSProjects)
  EVT_MENU(wxID_ABOUT, CFrame::OnHelpAbout)
  EVT_MENU(ID_PSP_WORKSPACES, CFrame::OnPspWorkspaces)
  EVT_MENU(ID_PSP_MY_WORK, CFrame::OnPspMyWork)
  EVT_MENU(ID_PSP_STREAMS, CFrame::OnPspStreams)
  EVT_MENU(ID_PSP_PROJECTS, CFrame::OnPspProjects)
  EVT_MENU(ID_PSP_MERGE, CFrame::OnPspMerge)
  EVT_MENU(ID_PSP_ISSUES, CFrame::OnPspIssues)
  EVT_MENU(ID_PSP_REPORTS, CFrame::OnPspReports)
  EVT_MENU(ID_PSP_ADMIN, CFrame::OnPspAdmin)
  EVT_MENU_RANGE(ID_PSP_MENU_FIRST, ID_PSP_MENU_LAST, CFrame::OnPspMenu)
  EVT_MENU_HIGHLIGHT_ALL(CFrame::OnMenuHighlight)
  EVT_UPDATE_UI(ID_REGISTER_SERVER, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_SELECT_REPOSITORY, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(wxID_EXIT, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_OPTIONS, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_USER_GUIDE, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_ADMIN_GUIDE, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_KNOWLEDGE_BASE, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_GS_WS, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_GS_STREAM, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_GS_MERGING, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_GS_PROJECTS, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(wxID_ABOUT, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_REFRESH, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_TOOLBAR_MENU, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_TB_SMALL, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_TB_BIG, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_ADVANCED, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI_RANGE(ID_PSP_MENU_FIRST, ID_PSP_MENU_LAST, CFrame::OnUpdateTrue)
  EVT_UPDATE_UI(ID_PREVIOUS_PSP, CFrame::OnUpdateMultiplePsps)
  EVT_UPDATE_UI(ID_NEXT_PSP, CFrame::OnUpdateMultiplePsps)
  EVT_UPDATE_UI(ID_SHOW_LOG, CFrame::OnUpdateShowLog)
  EVT_UPDATE_UI(ID_PSP_WORKSPACES, CFrame::OnUpdateWSPsp)
  EVT_UPDATE_UI(ID_PSP_MY_WORK, CFrame::OnUpdateMyWorkPsp)
  EVT_UPDATE_UI(ID_PSP_STREAMS, CFrame::OnUpdateOnline)
  EVT_UPDATE_UI(ID_PSP_PROJECTS, CFrame::OnUpdateProjectPsp)
  EVT_UPDATE_UI(ID_PSP_MERGE, CFrame::OnUpdateMergePsp)
  EVT_UPDATE_UI(ID_PSP_ISSUES, CFrame::OnUpdateIssuesPsp)
  EVT_UPDATE_UI(ID_PSP_REPORTS, CFrame::OnUpdateReportsPsp)
  EVT_UPDATE_UI(ID_PSP_ADMIN, CFrame::OnUpdateAdminPsp)
  KOLVEX_EVT(wxEVT_MULTIPROGRESS, CMultiProgressEvent, CFrame::OnMultiProgressEvent)
  EVT_IDLE(CFrame::OnIdle)
  EVT_CLOSE(CFrame::OnCloseWindow)
  EVT_ACTIVATE(CFrame::OnActivate)
  EVT_SIZE(CFrame::OnSize)
  EVT_MAXIMIZE(CFrame::OnMaximize)
  KOLVEX_EVT(VRM::wxEVT_VRMCONNECT, VRM::CConnectionEvent, CFrame::OnConnectionEvent)
  KOLVEX_EVT(wxEVT_PSP_INITRESIZE, CPspInitResizeEvent, CFrame::OnPspInitResize)
  KOLVEX_EVT(wxEVT_LOG_MESSAGE, CLogMessageEvent, CFrame::OnLogMsg)
wxEND_EVENT_TABLE()

CFrame::CFrame()
  : wxFrame(nullptr, wxID_ANY, FRAME_TITLE, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, wxFrameNameStr),
    CFrameBase(), m_pStatusBar(nullptr), m_pMenuBar(nullptr), m_pViewMenu(nullptr), m_pPerspectivesTB(nullptr),
    m_pWorkspacesCtrl(nullptr), m_pHostPanel(nullptr), m_pSplitter(nullptr), m_pListLog(nullptr),
    m_pContextMenu(nullptr), m_aAsyncMethods(0), m_aNotificationSinks(0), m_bNotificationsPending(false),
    m_aSingleRefreshNodes(0), m_aRecursiveRefreshNodes(0), m_aDirtyNodes(0), m_aPspsToHide(0),
    m_bRoutingCommand(false), m_bSessionEnding(false), m_bConnectionStatusChanged(false), m_bShowLog(false),
    m_bRefreshingFrame(false), m_bLogWindowAllowed(true), m_tSettings(L"Main", 0, 0), m_pIdleTimer(nullptr),
    m_bIdleTimerRunning(false), m_bModalState(false), m_tStoredPosition(wxDefaultPosition)
{
  CStartProbe::Fault("frame");
  SetIcons(GetImageFactory()->GetKolvexIcon());
}

CFrame::~CFrame()
{
  SetToolBar(nullptr);
  // Set before the base destructors take the child windows down, so that a perspective leaving now
  // is not replaced by another selection; see UnregisterPerspective.
  m_bSessionEnding = true;
  CApplication* pApp = CApplication::GetInstance();
  // From here on GetMainFrame returns null, and code that runs during the rest of the destruction
  // finds no frame to call. Another frame that has been set in the meantime is left in place.
  if (pApp != nullptr && pApp->GetFrame() == this)
    pApp->SetFrame(nullptr);
  if (m_pIdleTimer != nullptr)
  {
    // The timer was built with a pointer to this frame, so it must be stopped and deleted before
    // the frame is gone.
    m_pIdleTimer->Stop();
    delete m_pIdleTimer;
    m_pIdleTimer = nullptr;
  }
}

// Null is a normal answer, before the application has a frame and once the frame's destructor has
// begun; callers must test for it.
CFrame* CFrame::GetMainFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetFrame() : nullptr;
}

// ---- Construction and layout ---------------------------------------------------------

void CFrame::Initialise()
{
  CApplication* pApp = CApplication::GetInstance();
  // Hosted, the frame gets a log but no menu bar, status bar, splitter or host panel. Those
  // members stay null, which is why the methods below test them before use.
  if (pApp != nullptr && pApp->GetAppMode() == CApplication::APP_MODE_HOSTED)
  {
    m_pListLog = new CListLog(this);
    m_pListLog->Show();
  }
  else
  {
    PopulateMenuBar();
    PopulateStatusBar();
    ConstructMainScreen();
  }
  if (VRO::COptionsConfig().NoMethodCallTimeout())
    DisplayInfoMsg(L"Method call timeouts have been disabled.");
}

// The repository context comes with the server registration; what it
// applies first holds without one.
void CFrame::InitialiseRepos()
{
  CStartProbe::Fault("repos");
  // ConstructMainScreen leaves the splitter split, while m_bShowLog starts as false; this call
  // brings the two into line and hides the log unless it has been asked for by now.
  ShowLog();
}

void CFrame::ConstructMainScreen()
{
  bool bMaximized = false;
  m_tSettings.Read(L"maximized", &bMaximized, false);
  // The position is remembered for OnActivate only if the settings placed the frame and it was not
  // stored as maximized; otherwise m_tStoredPosition keeps wxDefaultPosition, which means that
  // nothing is to be restored.
  if (m_tSettings.Initialise(static_cast<wxTopLevelWindow*>(this), CDlgConfig::eSizeLarge) && !bMaximized)
    m_tStoredPosition = GetPosition();
  m_pSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, L"splitter");
  m_pHostPanel = new wxPanel(m_pSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  m_pListLog = new CListLog(m_pSplitter);
  wxBoxSizer* pTop = new wxBoxSizer(wxVERTICAL);
  m_pPerspectivesTB = new CPerspectivesTB(this);
  wxBoxSizer* pToolbarRow = new wxBoxSizer(wxHORIZONTAL);
  pToolbarRow->Add(m_pPerspectivesTB, 1, wxEXPAND, 0);
  m_pWorkspacesCtrl = new CPspTBWorkspacesCtrl(this);
  pToolbarRow->Add(m_pWorkspacesCtrl, 0, wxEXPAND | wxLEFT | wxRIGHT, 0);
  pTop->Add(pToolbarRow, 0, wxEXPAND);
  // A sash position of 0 splits the window in the middle. ShowLog sets the real position when it
  // shows the log.
  m_pSplitter->SplitHorizontally(m_pHostPanel, m_pListLog, 0);
  // With a minimum above 0 the user can't drag the divider to the edge and so remove a pane
  // without m_bShowLog being changed.
  m_pSplitter->SetMinimumPaneSize(LOG_MIN_PANE);
  pTop->Add(m_pSplitter, 1, wxEXPAND);
  SetSizer(pTop);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUBAR));
}

wxBookCtrlBase* CFrame::CreateNotebook(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize,
                                       bool bTabsOnTop)
{
  return CreateNotebookForTheme(GetGUITheme(), pParent, nId, tPosition, tSize, bTabsOnTop);
}

// The theme is a parameter here, while CreateNotebook passes the current one. Both kinds of
// notebook are returned as wxBookCtrlBase, so a caller need not know which one it got.
wxBookCtrlBase* CFrame::CreateNotebookForTheme(int nTheme, wxWindow* pParent, int nId, const wxPoint& tPosition,
                                               const wxSize& tSize, bool bTabsOnTop)
{
  if (nTheme == 1 || nTheme == 2)
    return new CNotebookBase(pParent, nId, tPosition, tSize,
                             wxAUI_NB_DEFAULT_STYLE | (bTabsOnTop ? 0 : wxAUI_NB_BOTTOM));
  return new wxNotebook(pParent, nId, tPosition, tSize, bTabsOnTop ? wxNB_TOP : wxNB_BOTTOM, wxNotebookNameStr);
}

// ---- Menus, toolbar and status bar -----------------------------------------------------

void CFrame::PopulateMenuBar()
{
  wxMenu* pFile = new wxMenu;
  pFile->Append(ID_REGISTER_SERVER, L"Re&gister Server\tCtrl+G", L"Register a new server");
  pFile->AppendSeparator();
  pFile->Append(ID_SELECT_REPOSITORY, L"Select &Repository\tCtrl+R", L"Select the server and repository");
  pFile->Append(ID_CONNECT, L"Co&nnect\tCtrl+N", L"Connect to the server");
  pFile->Append(ID_DISCONNECT, L"&Disconnect\tCtrl+D", L"Disconnect from the server");
  pFile->AppendSeparator();
  pFile->Append(wxID_EXIT, L"Exit\tCtrl+Q", L"Exit Kolvex");

  wxMenu* pView = new wxMenu;
  pView->Append(ID_REFRESH, L"Refresh\tF5", L"Refresh the active window");
  pView->AppendSeparator();
  pView->Append(ID_BACK, L"Back\tAlt+Left", L"Navigate to the previous window");
  pView->Append(ID_FORWARD, L"Forward\tAlt+Right", L"Navigate to the next window");
  pView->Append(ID_UP, L"Up\tAlt+Up", L"Navigate to the parent window");
  pView->AppendSeparator();
  pView->Append(ID_PREVIOUS_PSP, L"Previous Perspective\tCtrl+Shift+Tab", L"Navigate to the previous perspective");
  pView->Append(ID_NEXT_PSP, L"Next Perspective\tCtrl+Tab", L"Navigate to the next perspective");
  pView->AppendSubMenu(MenuOf(PERSPECTIVE_ITEMS), L"Perspective", wxEmptyString);
  pView->AppendSeparator();
  wxMenu* pToolbar = new wxMenu;
  pToolbar->AppendCheckItem(ID_TB_SMALL, L"&Show Small Images", L"Show the toolbar with small images");
  pToolbar->AppendCheckItem(ID_TB_BIG, L"&Show Large Images", L"Show the toolbar with large images");
  // The submenu item is built by hand because it needs the identifier ID_TOOLBAR_MENU: the event
  // table answers the update query under that number. AppendSubMenu would pick a number of its
  // own.
  pView->Append(new wxMenuItem(pView, ID_TOOLBAR_MENU, L"Toolbar", wxEmptyString, wxITEM_NORMAL, pToolbar));
  pView->AppendSeparator();
  pView->AppendCheckItem(ID_SHOW_LOG, L"Show &Log", L"Show/Hide the Log Window");
  // Check finds an item by its identifier, so the marks can be set only after the items have been
  // appended.
  pView->Check(ID_TB_SMALL, GetToolbarStatus() == TOOLBAR_SMALL);
  pView->Check(ID_TB_BIG, GetToolbarStatus() == TOOLBAR_LARGE);
  pView->Check(ID_SHOW_LOG, m_bShowLog);

  wxMenu* pTools = new wxMenu;
  pTools->Append(ID_OPTIONS, L"Options\tCtrl+O", L"Launch the options dialog");

  wxMenu* pHelp = new wxMenu;
  pHelp->Append(ID_USER_GUIDE, L"User Guide\tF1", L"Launch the User Guide");
  pHelp->Append(ID_ADMIN_GUIDE, L"Admin Guide", L"Launch the Administration Guide");
  pHelp->Append(ID_KNOWLEDGE_BASE, L"Knowledge Base", L"Go to the Online Knowledge Base");
  pHelp->AppendSubMenu(MenuOf(GETTING_STARTED_ITEMS), L"Getting Started", wxEmptyString);
  pHelp->AppendSeparator();
  pHelp->Append(wxID_ABOUT, L"About", L"Launch the about dialog");

  m_pMenuBar = new wxMenuBar;
  m_pMenuBar->Append(pFile, L"&File");
  m_pMenuBar->Append(pView, L"&View");
  m_pMenuBar->Append(pTools, L"&Tools");
  m_pMenuBar->Append(pHelp, L"&Help");
  // The view menu is owned by the menu bar; the pointer is kept just so that SetToolbarStatus can
  // move the check marks.
  m_pViewMenu = pView;
  SetMenuBar(m_pMenuBar);
}

void CFrame::PopulateStatusBar()
{
  m_pStatusBar = new CDiffStatusbar(this);
  SetStatusBar(m_pStatusBar);
}

// Replaces the perspective's own menu in the menu bar. The old one is found by the title
// remembered from the last call, so m_strPspMenuTitle is empty exactly when no such menu has been
// inserted. An empty perspective, or one without the CREATE_WINDOWS_MENU flag, just removes the
// old menu.
void CFrame::UpdateWindowsMenu(CPerspectivePtr perspective)
{
  if (m_pMenuBar == nullptr)
    return;
  if (!m_strPspMenuTitle.empty())
  {
    const int nIndex = m_pMenuBar->FindMenu(m_strPspMenuTitle);
    // Remove hands the menu back to the caller, who then has to delete it.
    if (nIndex != wxNOT_FOUND)
      delete m_pMenuBar->Remove(static_cast<size_t>(nIndex));
  }
  m_strPspMenuTitle.clear();
  if (!perspective || (perspective->GetCreationFlags() & CPerspective::CREATE_WINDOWS_MENU) == 0)
    return;
  wxMenu* pMenu = new wxMenu;
  VCM::CString strTitle;
  perspective->PopulateWindowsMenu(pMenu, strTitle);
  if (pMenu->GetMenuItemCount() == 0)
  {
    // The menu was never given to the menu bar, so nothing else would delete it.
    delete pMenu;
    return;
  }
  // The menu goes in before the last one, which is Help. With File, View, Tools and Help the count
  // is 4 and the new menu takes index 3, pushing Help to 4.
  m_pMenuBar->Insert(m_pMenuBar->GetMenuCount() - 1, pMenu, strTitle);
  m_strPspMenuTitle = strTitle;
}

void CFrame::OnPspMenu(wxCommandEvent& event)
{
  // The items are known only to the perspective that filled the menu, so it also carries them out.
  if (CPerspectivePtr active = GetActivePerspective())
    active->ProcessWindowsMenu(event.GetId());
}

void CFrame::OnViewTBSmall(wxCommandEvent&)
{
  SetToolbarStatus(TOOLBAR_SMALL);
}

void CFrame::OnViewTBBig(wxCommandEvent&)
{
  SetToolbarStatus(TOOLBAR_LARGE);
}

void CFrame::SetToolbarStatus(TToolbarState nState)
{
  CFrameBase::SetToolbarStatus(nState);
  if (m_pViewMenu != nullptr)
  {
    // Makes two independent check items act as a choice of one. The loop relies on the states
    // having the values 0 and 1 in the order of the identifiers: for state 1, item 20262 is
    // cleared and item 20263 is checked.
    for (int i = 0; i < 2; ++i)
      m_pViewMenu->Check(ID_TB_SMALL + i, nState == i);
  }
  RefreshPerspectiveWnds();
}

void CFrame::UnTogglePspButtons(unsigned int nCommand)
{
  if (m_pPerspectivesTB != nullptr)
    m_pPerspectivesTB->ToggleTools(nCommand);
}

// Help texts of the menu bar's items are the toolkit's to show; the
// toolkit does not know the context menu open over the frame.
void CFrame::OnMenuHighlight(wxMenuEvent& event)
{
  if (m_pContextMenu == nullptr)
  {
    event.Skip();
    return;
  }
  if (wxMenuItem* pItem = m_pContextMenu->FindItem(event.GetMenuId()))
    DoGiveHelp(pItem->GetHelp(), true);
}

CDiffStatusbar* CFrame::GetDiffStatusBar() const
{
  if (GetActiveFloatingFrameID() != 0)
  {
    // The active floating frame is remembered by identifier and looked up on each call. If its
    // window is gone or is of another class, the main frame's bar is used instead, which is null
    // in hosted mode.
    CFloatingFrame* pFloating = dynamic_cast<CFloatingFrame*>(wxWindow::FindWindowById(GetActiveFloatingFrameID()));
    if (pFloating != nullptr)
      return pFloating->GetDiffStatusBar();
  }
  return m_pStatusBar;
}

void CFrame::SetKOLVEXStatusText(const VCM::CString& strText)
{
  // The text is only stored here; ShowStatusText shows it in an idle pass. Of several texts set
  // between two passes, just the last one is seen.
  m_strPendingStatus = strText;
}

void CFrame::SetKOLVEXStatusText(CNodePtr node)
{
  m_strPendingStatus = node ? node->GetStatusText() : VCM::CString();
}

void CFrame::ShowStatusText()
{
  // An empty text means that nothing is pending, so what the bar shows already stays there.
  if (m_strPendingStatus.empty())
    return;
  if (CDiffStatusbar* pBar = GetDiffStatusBar())
  {
    pBar->Clear();
    pBar->SetStatusText(m_strPendingStatus, CDiffStatusbar::FIELD_TEXT);
  }
  // Cleared even if there was no bar to show it on, so that an old text does not appear later.
  m_strPendingStatus.clear();
}

// ---- Perspectives ----------------------------------------------------------------------

void CFrame::SelectPerspective(CPerspectivePtr perspective, bool bFlag)
{
  // The base class selects first; the menu and the pressed button then follow the perspective. For
  // an empty one the menu is removed and 0 is passed to the toolbar.
  CFrameBase::SelectPerspective(perspective, bFlag);
  UpdateWindowsMenu(perspective);
  UnTogglePspButtons(perspective ? perspective->GetToolBarBtnID() : 0);
}

// While the frame goes, nothing is selected in the place of a perspective
// that leaves.
void CFrame::UnregisterPerspective(CPerspectivePtr perspective, bool bHide)
{
  if (m_bSessionEnding && GetActivePerspective() == perspective)
    CFrameBase::SelectPerspective(CPerspectivePtr(), false);
  CFrameBase::UnregisterPerspective(perspective, bHide);
  // The window is not hidden here: the perspective joins a queue, and RunIdleSteps hides its
  // window once the frame is idle.
  if (bHide && perspective)
    m_aPspsToHide.Add(perspective);
  if (!GetActivePerspective())
  {
    UpdateWindowsMenu(CPerspectivePtr());
    UnTogglePspButtons(0);
  }
}

void CFrame::OnPspRegistered(CPerspectivePtr& perspective)
{
  CFrameBase::OnPspRegistered(perspective);
}

void CFrame::EndNonModalDialog(wxWindow* pWindow)
{
  CFrameBase::EndNonModalDialog(pWindow);
  // Once the last non-modal dialog has gone, the frame is brought to the front, but not if it is
  // hidden.
  if (GetNonModalDlgs().GetCount() == 0 && IsShown())
    Raise();
}

// Selects the perspective nStep places on, counted in the order of registration and wrapping round
// at both ends. With fewer than two there is no neighbour to go to.
void CFrame::SelectNeighbourPsp(int nStep)
{
  const VCM::CArray<CPerspective*>& aPerspectives = GetPerspectives();
  const int nCount = aPerspectives.GetCount();
  if (nCount < 2)
    return;
  const int nActive = aPerspectives.FindIdx(GetActivePerspective().GetPerspective());
  // Adding nCount keeps the left side of the remainder from being negative, as C++ would then give
  // a negative result. With 5 perspectives, active 0 and step -1, this is (0 - 1 + 5) % 5 = 4, the
  // last one. If none is active, the first is taken.
  const int nNext = nActive < 0 ? 0 : (nActive + nStep + nCount) % nCount;
  SelectPerspective(CPerspectivePtr(aPerspectives[nNext]), false);
}

void CFrame::OnPreviousPsp(wxCommandEvent&)
{
  SelectNeighbourPsp(-1);
}

void CFrame::OnNextPsp(wxCommandEvent&)
{
  SelectNeighbourPsp(1);
}

// Perspectives are made with the repository context; until one is
// selected a button must not stay pressed for a perspective that is not
// there.
void CFrame::KeepPspButtons()
{
  CPerspectivePtr active = GetActivePerspective();
  UnTogglePspButtons(active ? active->GetToolBarBtnID() : 0);
}

void CFrame::OnPspWorkspaces(wxCommandEvent&)
{
  KeepPspButtons();
}

void CFrame::OnPspMyWork(wxCommandEvent&)
{
  KeepPspButtons();
}

void CFrame::OnPspStreams(wxCommandEvent&)
{
  KeepPspButtons();
}

void CFrame::OnPspProjects(wxCommandEvent&)
{
  KeepPspButtons();
}

void CFrame::OnPspMerge(wxCommandEvent&)
{
  KeepPspButtons();
}

void CFrame::OnPspIssues(wxCommandEvent&)
{
  KeepPspButtons();
}

void CFrame::OnPspReports(wxCommandEvent&)
{
  KeepPspButtons();
}

void CFrame::OnPspAdmin(wxCommandEvent&)
{
  KeepPspButtons();
}

void CFrame::OnPspInitResize(CPspInitResizeEvent& event)
{
  CPerspectivePtr perspective = event.GetPerspective();
  // The event was posted earlier, and the perspective may have left since. It is called only if it
  // is still in the list of registered ones.
  if (perspective && GetPerspectives().Find(perspective.GetPerspective()))
    perspective->OnSize();
}

// The choosing of a context comes with the server registration and the
// repository selection.
void CFrame::SetReposContext(CReposNodePtr repos, bool)
{
  m_tReposContext = repos;
}

// Walks from the repository context to its connection and returns null as soon as a link is
// missing. A caller that wants the repository view as well passes ppView; others pass null.
VRM::CConnectionProxy* CFrame::GetContextProxy(VRO::CReposViewProxy** ppView) const
{
  CReposNode* pRepos = m_tReposContext.operator->();
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  if (pFactory == nullptr)
    return nullptr;
  if (ppView != nullptr)
  {
    *ppView = pFactory->GetReposView();
    // A missing view makes the whole result null. That lets EnablePsp use the view after testing
    // just the proxy.
    if (*ppView == nullptr)
      return nullptr;
  }
  CConnectionNodeFactory* pConnectionFactory = pFactory->GetConnectionFactory();
  return pConnectionFactory != nullptr ? pConnectionFactory->GetConnection() : nullptr;
}

// Servers before 2009.2 know nothing of the flags that switch Merging and
// Reports off, so there those kinds are always offered; a server not
// connected is taken for a recent one.
bool CFrame::EnablePsp(TPspType nType, bool bNeedConnection) const
{
  VRO::CReposViewProxy* pView = nullptr;
  VRM::CConnectionProxy* pProxy = GetContextProxy(&pView);
  if (pProxy == nullptr)
    return false;
  const bool bConnected = pProxy->IsConnected();
  if (bNeedConnection && !bConnected)
    return false;
  // While offline the first half is true already, so the version is not asked for. A perspective
  // that needs no connection, such as Workspaces, is then judged by the repository's flags alone,
  // as for a recent server.
  const bool bRecentServer = !bConnected || pProxy->IsServerVersionAtLeast(2009, 2, false);
  return CPerspective::IsPSPShown(nType, pView->GetReposFlags(), bRecentServer);
}

// ---- Commands of the frame --------------------------------------------------------------

// The wizard and the repository dialog come with the server registration.
void CFrame::OnRegisterServer(wxCommandEvent&) {}

void CFrame::OnSelectRepository(wxCommandEvent&) {}

void CFrame::OnExit(wxCommandEvent&)
{
  Close(true);
}

void CFrame::OnRefresh(wxCommandEvent&)
{
  RefreshFrame();
}

void CFrame::RefreshFrame()
{
  // Marks the time the refresh takes. It has to be reset on both ways out, which is why any
  // exception is caught, the flag cleared and the exception passed on.
  m_bRefreshingFrame = true;
  try
  {
    CApplication* pApp = CApplication::GetInstance();
    if (pApp != nullptr)
    {
      CServerNodeFactory& tServers = pApp->GetServerNodeFactory();
      __POSITION* pPosition = tServers.GetConnectionNodes().GetStartPosition();
      while (pPosition != nullptr)
      {
        unsigned int nID = 0;
        CConnectionNode* pNode = nullptr;
        // This moves pPosition on to the next entry, so the continue below can't loop on the same
        // node.
        tServers.GetConnectionNodes().GetNextAssoc(pPosition, nID, pNode);
        CConnectionNodeFactory* pFactory = pNode != nullptr ? pNode->GetConnectionFactory() : nullptr;
        if (pFactory == nullptr)
          continue;
        pFactory->Refresh();
        if (VRM::CConnectionProxy* pProxy = pFactory->GetConnection())
          pProxy->Refresh();
      }
      CRootNodePtr root = tServers.GetRootNode();
      // The root is marked dirty after all the connections have been refreshed, so that what it
      // redraws from is already up to date.
      root->SetDirty(true);
    }
  }
  catch (...)
  {
    m_bRefreshingFrame = false;
    throw;
  }
  m_bRefreshingFrame = false;
}

// The divider is remembered only while the log is split: a hidden log has
// no divider, and its 0 would lose the one stored.
void CFrame::OnShowLog(wxCommandEvent& event)
{
  m_bShowLog = event.IsChecked();
  if (!m_bShowLog && m_pSplitter != nullptr && m_pSplitter->IsSplit())
    m_tSettings.Write(LOG_POSITION_KEY, static_cast<long>(m_pSplitter->GetSashPosition()));
  ShowLog();
}

void CFrame::ActivateLogView()
{
  // Changes the setting itself, so the log stays visible after the message that called for it;
  // OnUpdateShowLog then checks the menu item to match.
  m_bShowLog = true;
  ShowLog();
}

// Tells whether the log window may be displayed now: it must be allowed at all, no modal dialog
// may be open, and while the idle timer runs the modal state must be set as well.
bool CFrame::DisplayLogWindow() const
{
  if (!m_bLogWindowAllowed)
    return false;
  if (m_bIdleTimerRunning && !m_bModalState)
    return false;
  return HaveModalDialogs() == 0;
}

void CFrame::ShowLog()
{
  // Without a splitter, as in hosted use, there is no pane to show or hide.
  if (m_pSplitter == nullptr)
    return;
  if (!m_bShowLog)
  {
    if (m_pSplitter->IsSplit())
      m_pSplitter->Unsplit(m_pListLog);
    return;
  }
  // Already visible: splitting again would lose the position to which the user has dragged the
  // divider.
  if (m_pSplitter->IsSplit())
    return;
  m_pSplitter->SplitHorizontally(m_pHostPanel, m_pListLog, 0);
  long nPosition = 0;
  // A position of 0 or less, or none stored, falls back to a log of the default height. With a
  // client height of 700 the divider goes to 700 - 100 = 600.
  if (!m_tSettings.Read(LOG_POSITION_KEY, &nPosition, 0L) || nPosition <= 0)
    nPosition = m_pSplitter->GetClientSize().GetHeight() - LOG_DEFAULT_HEIGHT;
  m_pSplitter->SetSashPosition(static_cast<int>(nPosition), true);
}
void CFrame::OnLaunchOptions(wxCommandEvent&)
{
  COptionsPropSheet tSheet(wxGetApp().GetVisibleFrame());
  tSheet.RunPropertySheet();
}

const wchar_t CFrame::KNOWLEDGE_BASE_ADDRESS[] = KOLVEX_KNOWLEDGE_BASE_ADDRESS;

namespace {

// Gives the toolkit's function the exact signature that TBrowserLauncher asks for, as a pointer to
// a function can't carry default arguments.
bool LaunchDefaultBrowser(const wxString& strAddress, int nFlags)
{
  return wxLaunchDefaultBrowser(strAddress, nFlags);
}

CFrame::TBrowserLauncher s_pfnBrowserLauncher = &LaunchDefaultBrowser;

} // namespace

// Exchanges the function that opens the browser and returns the previous one, so that a caller can
// put it back later. The new one must not be null, because the knowledge base command calls it
// without a test. The setting holds for the whole process.
CFrame::TBrowserLauncher CFrame::SetBrowserLauncher(TBrowserLauncher pfnLauncher)
{
  const TBrowserLauncher pfnOld = s_pfnBrowserLauncher;
  s_pfnBrowserLauncher = pfnLauncher;
  return pfnOld;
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
  s_pfnBrowserLauncher(KNOWLEDGE_BASE_ADDRESS, 0);
}

void CFrame::LaunchGettingStarted(CNodePtr node)
{
  // No pointer to the frame is kept here. It registers itself with the main frame, and it destroys
  // itself when the user closes it.
  CFloatingFrame* pFrame = new CFloatingFrame(false);
  pFrame->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
}

void CFrame::OnLaunchGSWS(wxCommandEvent&)
{
  LaunchGettingStarted(wxGetApp().GetServerNodeFactory().GetGettingStartedWSNode());
}

void CFrame::OnLaunchGSStream(wxCommandEvent&)
{
  LaunchGettingStarted(wxGetApp().GetServerNodeFactory().GetGettingStartedStreamNode());
}

void CFrame::OnLaunchGSMerging(wxCommandEvent&)
{
  LaunchGettingStarted(wxGetApp().GetServerNodeFactory().GetGettingStartedMergeNode());
}

void CFrame::OnLaunchGSProjects(wxCommandEvent&)
{
  LaunchGettingStarted(wxGetApp().GetServerNodeFactory().GetGettingStartedProjectNode());
}

// A box whose resource did not load is not shown: the command does nothing.
void CFrame::OnHelpAbout(wxCommandEvent&)
{
  CAboutDlg tDlg(this);
  if (tDlg.IsOk())
    tDlg.ShowModal();
}

// ---- Update-UI ----------------------------------------------------------------------------

void CFrame::OnUpdateTrue(wxUpdateUIEvent& event)
{
  // Commands that work without a perspective need this explicit answer: a query that nobody
  // answers goes to the active perspective, and with none active RouteCommand disables the item.
  event.Enable(true);
}

void CFrame::OnUpdateFalse(wxUpdateUIEvent& event)
{
  event.Enable(false);
}

void CFrame::OnUpdateMultiplePsps(wxUpdateUIEvent& event)
{
  event.Enable(GetPerspectives().GetCount() > 1);
}

void CFrame::OnUpdateShowLog(wxUpdateUIEvent& event)
{
  // The mark follows the setting and not the last click, since ActivateLogView can turn the log on
  // without the menu.
  event.Check(m_bShowLog);
  event.Enable(true);
}

void CFrame::OnUpdateOnline(wxUpdateUIEvent& event)
{
  VRM::CConnectionProxy* pProxy = GetContextProxy(nullptr);
  // A registered but disconnected server is not enough here, unlike for the perspectives that call
  // EnablePsp with false.
  event.Enable(pProxy != nullptr && pProxy->IsConnected());
}

void CFrame::OnUpdateAdminPsp(wxUpdateUIEvent& event)
{
  event.Enable(true);
}

void CFrame::OnUpdateWSPsp(wxUpdateUIEvent& event)
{
  event.Enable(EnablePsp(PSP_WORKSPACES, false));
}

void CFrame::OnUpdateMyWorkPsp(wxUpdateUIEvent& event)
{
  event.Enable(EnablePsp(PSP_MY_TASKS, false));
}

void CFrame::OnUpdateProjectPsp(wxUpdateUIEvent& event)
{
  event.Enable(EnablePsp(PSP_PROJECTS, true));
}

void CFrame::OnUpdateMergePsp(wxUpdateUIEvent& event)
{
  event.Enable(EnablePsp(PSP_MERGING, true));
}

void CFrame::OnUpdateIssuesPsp(wxUpdateUIEvent& event)
{
  event.Enable(EnablePsp(PSP_ISSUES, true));
}

void CFrame::OnUpdateReportsPsp(wxUpdateUIEvent& event)
{
  event.Enable(EnablePsp(PSP_REPORTS, true));
}

// ---- Window events --------------------------------------------------------------------------

void CFrame::OnSize(wxSizeEvent& event)
{
  event.Skip();
  const VCM::CArray<CPerspective*>& aPerspectives = GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
  {
    CPspInitResizeEvent tResize(CPerspectivePtr(aPerspectives[i]), true);
    // Posted and not called directly, so each perspective is sized only after the toolkit has
    // handled this size event, and OnPspInitResize can drop those that have left by then.
    GetEventHandler()->AddPendingEvent(tResize);
  }
}

// A window manager may place a new frame by its own rules and drop the
// position the frame asked for before it was shown; by the first
// activation the frame is managed and a move is granted, so the stored
// position is asked for once more. Only once: later moves are the user's.
void CFrame::OnActivate(wxActivateEvent& event)
{
  if (event.GetActive() && m_tStoredPosition != wxDefaultPosition)
  {
    const wxPoint tStored = m_tStoredPosition;
    // Cleared before the move, so that an activation raised by the move itself finds nothing left
    // to restore.
    m_tStoredPosition = wxDefaultPosition;
    if (GetPosition() != tStored)
      Move(tStored);
  }
  event.Skip();
}

void CFrame::OnMaximize(wxMaximizeEvent& event)
{
  event.Skip();
}

// What the frame writes and asks on closing comes with the closing work; the
// toolkit's default closes it.
void CFrame::OnCloseWindow(wxCloseEvent& event)
{
  event.Skip();
}

void CFrame::OnQueryEndSession(wxCloseEvent& event)
{
  m_bSessionEnding = true;
  event.Skip();
}

// Connection events posted to the frame reach the command workers as the
// transport's direct ones do.
void CFrame::OnConnectionEvent(VRM::CConnectionEvent& event)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->HandleConnectionEvent(event);
}

void CFrame::OnMultiProgressEvent(CMultiProgressEvent& event)
{
  OnMultiProgress(event);
}

// A replayed call that fails (a cancel, a lost connection) ends there: the
// worker that posted it learns of it by its own calls.
void CFrame::OnMultiProgress(CMultiProgressEvent& event)
{
  // The event can arrive after its proxy has gone; there is then nobody to replay the call to.
  if (!event.m_pProxy.IsOk())
    return;
  try
  {
    event.m_pProxy->OnMultiProgress(event);
  }
  catch (...)
  {
  }
}

// ---- Messages -------------------------------------------------------------------------------

// Also on the GUI thread the message waits for the event loop, so that
// messages are shown in the order posted whatever thread posted them.
void CFrame::PostLogMessage(int nKind, const wxString& strText, bool bShowBox)
{
  // AddPendingEvent stores a clone, so the local event may go when the method returns. It may be
  // called from any thread, and the handler runs later on the GUI thread.
  CLogMessageEvent tEvent(static_cast<CLogMessageEvent::TMessageType>(nKind), VCM::CString(strText), bShowBox);
  GetEventHandler()->AddPendingEvent(tEvent);
}

void CFrame::DisplayInfoMsg(const wxString& strText)
{
  PostLogMessage(CLogMessageEvent::KIND_INFORMATION, strText, false);
}

void CFrame::DisplayNtfMsg(const wxString& strText)
{
  PostLogMessage(CLogMessageEvent::KIND_NOTIFICATION, strText, false);
}

void CFrame::DisplayWarningMsg(const wxString& strText)
{
  PostLogMessage(CLogMessageEvent::KIND_WARNING, strText, false);
}

void CFrame::DisplayErrorMsg(const wxString& strText, bool bShowBox)
{
  // bShowBox travels with the event, as the decision between a message box and a log row is made
  // in DoDisplayErrorMsg on the GUI thread.
  PostLogMessage(CLogMessageEvent::KIND_ERROR, strText, bShowBox);
}

void CFrame::OnLogMsg(CLogMessageEvent& event)
{
  switch (event.GetKind())
  {
  case CLogMessageEvent::KIND_INFORMATION:
    DoDisplayInfoMsg(event.GetText());
    break;
  case CLogMessageEvent::KIND_WARNING:
    DoDisplayWarningMsg(event.GetText());
    break;
  case CLogMessageEvent::KIND_ERROR:
    DoDisplayErrorMsg(event.GetText(), event.GetShowBox());
    break;
  case CLogMessageEvent::KIND_NOTIFICATION:
    DoDisplayNtfMsg(event.GetText());
    break;
  default:
    break;
  }
}

// True when the windows belong to a host program and this frame's idle timer has not been started.
// Messages then go to the toolkit's log and not to the log pane; StartIdleTimer switches this
// over.
bool CFrame::IsHostedWithoutIdleTimer() const
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr && pApp->GetAppMode() != CApplication::APP_MODE_GUI && !m_bIdleTimerRunning;
}

// Texts go to the toolkit's log as arguments: a message is never a format.
void CFrame::DoDisplayInfoMsg(const wxString& strText)
{
  // Information is the quietest kind: it adds a row without opening the log pane, and it is
  // dropped if there is neither a host nor a pane.
  if (IsHostedWithoutIdleTimer())
    wxLogVerbose("%s", strText);
  else if (m_pListLog != nullptr)
    m_pListLog->LogInfo(strText.wc_str());
}

void CFrame::DoDisplayNtfMsg(const wxString& strText)
{
  // A notification opens the log pane like a warning, but does not raise the frame when there is
  // no pane yet.
  ShowInLog(wxLOG_Message, strText, &CListLog::LogInfo, false);
}

void CFrame::DoDisplayWarningMsg(const wxString& strText)
{
  ShowInLog(wxLOG_Warning, strText, &CListLog::LogWarning, true);
}

void CFrame::DoDisplayErrorMsg(const wxString& strText, bool bShowBox)
{
  // The box is shown only on request and never in hosted use without the timer. Where it is shown,
  // it takes the place of the log row.
  if (!bShowBox || IsHostedWithoutIdleTimer())
  {
    ShowInLog(wxLOG_Error, strText, &CListLog::LogError, true);
    return;
  }
  CApplication* pApp = CApplication::GetInstance();
  // The box belongs to the frame the user can see at the time, which may differ from this one.
  CMessageBox tBox(pApp != nullptr ? pApp->GetVisibleFrame() : nullptr, VCM::CString(FRAME_TITLE),
                   VCM::CString(strText), wxOK | wxICON_ERROR, VCM::CString());
  tBox.ShowModal();
}

// Before the log pane exists the frame is raised instead, so that the
// toolkit's log is seen over it; hosted use leaves the windows to the host.
void CFrame::ShowInLog(unsigned long nLevel, const wxString& strText, void (CListLog::*pfnAddRow)(const wchar_t*),
                       bool bRaiseWithoutPane)
{
  const bool bHosted = IsHostedWithoutIdleTimer();
  // Both cases end in the toolkit's log, but only outside a host may the frame push itself to the
  // front.
  if (bHosted || m_pListLog == nullptr)
  {
    wxLogGeneric(nLevel, "%s", strText);
    if (!bHosted && bRaiseWithoutPane)
      Raise();
    return;
  }
  // The pane is opened before the row is added, so that the message is seen at once. In hosted use
  // with the timer running there is no splitter, so this just sets m_bShowLog.
  ActivateLogView();
  (m_pListLog->*pfnAddRow)(strText.wc_str());
}

// ---- Context menus ---------------------------------------------------------------------------

namespace {

// What the user does while a command yields must not start another command
// in the middle of it.
bool IsUserInput(const wxEvent& event)
{
  // This covers menu and button commands, and wxUpdateUIEvent as well because it derives from
  // wxCommandEvent; the list below adds raw mouse and keyboard input.
  if (event.IsCommandEvent())
    return true;
  static const wxEventType aTypes[] = {
    wxEVT_LEFT_DOWN,   wxEVT_LEFT_UP,   wxEVT_LEFT_DCLICK,   wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
    wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK, wxEVT_KEY_DOWN,
    wxEVT_KEY_UP,      wxEVT_CHAR,      wxEVT_CONTEXT_MENU};
  for (wxEventType nType : aTypes)
  {
    if (event.GetEventType() == nType)
      return true;
  }
  return false;
}

bool IsApplicationYielding()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr && pApp->IsYielding();
}

} // namespace

// A routed command goes first to the open context menu's owner or the host
// panel, from where the toolkit lets it climb back up to this frame: the
// routing flag then sends it to the frame's own table. What nobody below
// handles goes to the active perspective.
bool CFrame::ProcessEvent(wxEvent& event)
{
  // Returning true tells the toolkit that the event is dealt with, so the input is dropped and not
  // delivered later.
  if (IsApplicationYielding() && IsUserInput(event))
    return true;
  const wxEventType nType = event.GetEventType();
  if (nType != wxEVT_MENU && nType != wxEVT_UPDATE_UI)
    return wxFrame::ProcessEvent(event);
  // For Refresh, number 20265, the first entry finds the flag clear and routes the event to the
  // host panel. When the event climbs back here, the flag is set and this line takes it to the
  // frame's table, where OnRefresh runs. Without the flag the event would go round without end.
  if (event.GetId() < ID_ROUTED_FIRST || event.GetId() > ID_ROUTED_LAST || m_bRoutingCommand)
    return wxFrame::ProcessEvent(event);
  m_bRoutingCommand = true;
  bool bHandled = false;
  try
  {
    bHandled = RouteCommand(event);
  }
  catch (...)
  {
    // If the flag stayed set after an exception, later commands would skip the routing and the
    // idle pass would stop short of its queues.
    m_bRoutingCommand = false;
    throw;
  }
  m_bRoutingCommand = false;
  return bHandled;
}

wxWindow* CFrame::GetCommandTarget() const
{
  if (m_pContextMenu != nullptr && m_pContextMenu->GetOwnerId() != 0)
  {
    // The owner is known only by its identifier and may be gone while its menu is open; the host
    // panel is then used as for any other command.
    if (wxWindow* pOwner = wxWindow::FindWindowById(m_pContextMenu->GetOwnerId()))
      return pOwner;
  }
  return m_pHostPanel;
}

bool CFrame::RouteCommand(wxEvent& event)
{
  wxWindow* pTarget = GetCommandTarget();
  // With no host panel, as in hosted use, the frame's own table is the only place to send the
  // command.
  if (pTarget == nullptr || pTarget->GetEventHandler() == nullptr)
  {
    m_bRoutingCommand = false;
    return wxFrame::ProcessEvent(event);
  }
  // This call covers the target, its parents and, by climbing, this frame's table. What follows
  // sees only the events that none of them handled.
  if (pTarget->GetEventHandler()->ProcessEvent(event))
    return true;
  CPerspectivePtr active = GetActivePerspective();
  if (event.GetEventType() == wxEVT_MENU)
    return active ? active->HandleCmd(event.GetId()) : false;
  // ProcessEvent lets just two event types through to here, so an event that is not a menu command
  // is an update query and the cast holds.
  wxUpdateUIEvent& tUpdate = static_cast<wxUpdateUIEvent&>(event);
  if (active)
    active->HandleUpdateUI(tUpdate);
  else
    tUpdate.Enable(false);
  return true;
}

// Without a focused window the menu goes over the frame.
bool CFrame::PopupMenu(CCommonMenu& tMenu)
{
  // A menu can be opened from within a routed command. If the flag were still set, the commands
  // chosen in the menu would go straight to the frame's table and never reach the menu's owner.
  m_bRoutingCommand = false;
  wxWindow* pFocus = wxWindow::FindFocus();
  CApplication* pApp = CApplication::GetInstance();
  const bool bFullClient = pApp != nullptr && pApp->GetAppMode() == CApplication::APP_MODE_GUI;
  // A focused window outside this frame, such as one in a floating frame, shows the menu itself;
  // in hosted use any focused window other than the frame does. In the full client, a focus inside
  // this frame leads to the routed popup below.
  if (pFocus != nullptr && pFocus != this && !(bFullClient && wxGetTopLevelParent(pFocus) == this))
    return pFocus->PopupMenu(&tMenu);
  // While this is set, GetCommandTarget sends commands to the menu's owner and OnMenuHighlight
  // shows the items' help texts. It points to the caller's menu, so it must be cleared on both
  // ways out.
  m_pContextMenu = &tMenu;
  DisableFrameRegistration(true);
  bool bResult = false;
  try
  {
    // The toolkit does not ask the frame about a popup's items; asked here,
    // the queries take the same road as the commands.
    tMenu.UpdateUI(this);
    bResult = wxWindow::PopupMenu(&tMenu);
  }
  catch (...)
  {
    DisableFrameRegistration(false);
    m_pContextMenu = nullptr;
    throw;
  }
  DisableFrameRegistration(false);
  m_pContextMenu = nullptr;
  return bResult;
}

// ---- Idle work and the registries of the idle pass ---------------------------------------------

// A pass runs the work that waited for the GUI thread to be free: the
// requests other threads handed over, the connection status, the pending
// workspace, the refresh and redraw queues, hidden perspectives, the status
// text, one asynchronous reply or the pending notifications, and the log.
void CFrame::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  m_tMutex.Lock();
  // An idle event raised within a running pass, for instance by a nested event loop, must not
  // start a second walk over the same queues.
  if (s_bProcessingOnIdle)
  {
    m_tMutex.Unlock();
    return;
  }
  // Requests from other threads are merged before the steps begin, so that this very pass can
  // serve them.
  ApplyHandovers();
  s_bProcessingOnIdle = true;
  bool bWaitersEmptied = false;
  try
  {
    RunIdleSteps(bWaitersEmptied);
    // Notifications are delivered only when no asynchronous call is waiting. If this pass has
    // removed the last waiting call, one more is asked for so that they need not wait for the next
    // event.
    event.RequestMore(bWaitersEmptied);
  }
  catch (const EBaseException& e)
  {
    // The queues are emptied only after they have been worked through, so after a failure the node
    // that failed would still be there and would fail again in each later pass.
    DropIdleQueues();
    if (!s_bDisplayedOnIdlyExceptionMsg)
    {
      s_bDisplayedOnIdlyExceptionMsg = true;
      VCM::CString strText;
      strText.DoFormatUnicode(L"Unhandled exception - '%s'", VCM::CString(e.GetErrorMessage()).wc_str());
      DisplayErrorMsg(strText, false);
      if (CApplication* pApp = CApplication::GetInstance())
        pApp->EnableWindowsAfterYield(true);
    }
  }
  catch (...)
  {
    // An exception of any other type is passed on, but only after the guard and the mutex are
    // released; otherwise no later pass could run.
    s_bProcessingOnIdle = false;
    m_tMutex.Unlock();
    throw;
  }
  s_bProcessingOnIdle = false;
  m_tMutex.Unlock();
}

// Nothing but the connection status runs while a command is routed, the
// frame closes, the application waits or yields, or a worker holds it.
void CFrame::RunIdleSteps(bool& bWaitersEmptied)
{
  // The flag is taken before the update, so a change that arrives during the update sets it again
  // and is seen by the next pass.
  if (m_bConnectionStatusChanged.exchange(false))
  {
    try
    {
      UpdateConnectionStatus();
    }
    catch (const EBaseException&)
    {
      // Asked again by the next pass.
      m_bConnectionStatusChanged = true;
      throw;
    }
  }
  CApplication* pApp = CApplication::GetInstance();
  // Leaving here and at the next test keeps the queues as they are. bWaitersEmptied stays false,
  // so no further pass is asked for.
  if (m_bRoutingCommand || m_bSessionEnding)
    return;
  if (pApp != nullptr && (pApp->GetWaitCount() > 0 || pApp->GetCommandWorkerCount() > 0 || pApp->IsYielding()))
    return;
  if (m_tPendingWorkspace.operator->() != nullptr)
  {
    // Works on a copy of the handle; the member is cleared only after the call has succeeded, or
    // by DropIdleQueues if it throws.
    CMappingFolderNodePtr workspace = m_tPendingWorkspace;
    CreateWorkspacePerspectiveNow(workspace);
    m_tPendingWorkspace = CMappingFolderNodePtr();
  }
  // A refresh asked for on this thread during the pass runs at once and does not join the queue,
  // because SupportIdleNodeRefresh answers false meanwhile; the queue does not grow while it is
  // walked.
  for (int i = 0; i < m_aSingleRefreshNodes.GetCount(); ++i)
    m_aSingleRefreshNodes[i]->Refresh(0, true, false);
  ClearSingleRefreshes();
  for (int i = 0; i < m_aRecursiveRefreshNodes.GetCount(); ++i)
    m_aRecursiveRefreshNodes[i]->Refresh(-1, true, false);
  m_aRecursiveRefreshNodes.RemoveAll(false);
  // The redraws come after the refreshes, so a node that a refresh has put in this queue is
  // redrawn in the same pass.
  for (int i = 0; i < m_aDirtyNodes.GetCount(); ++i)
    m_aDirtyNodes[i]->SetDirty(true);
  m_aDirtyNodes.RemoveAll(false);
  for (int i = 0; i < m_aPspsToHide.GetCount(); ++i)
  {
    // A perspective without a window has nothing to hide.
    if (wxWindow* pWindow = m_aPspsToHide[i]->GetWxWnd())
      pWindow->Show(false);
  }
  m_aPspsToHide.RemoveAll(false);
  ShowStatusText();
  bWaitersEmptied = ProcessAsyncMethods();
  if (m_pListLog != nullptr)
    m_pListLog->DoIdleUpdates();
  // The toolkit's log collects messages and shows them when it is flushed.
  if (wxLog* pLog = wxLog::GetActiveTarget())
    pLog->Flush();
}

// The pending status text, the waiters and the sinks stay for a later pass.
void CFrame::DropIdleQueues()
{
  m_tPendingWorkspace = CMappingFolderNodePtr();
  ClearSingleRefreshes();
  m_aRecursiveRefreshNodes.RemoveAll(false);
  m_aDirtyNodes.RemoveAll(false);
  m_aPspsToHide.RemoveAll(false);
}

// Serves either one finished call or, if none is waiting, the notifications. It returns true only
// when calls were waiting at the start and none is left at the end.
bool CFrame::ProcessAsyncMethods()
{
  static bool s_bInIdle = false;
  if (m_aAsyncMethods.GetCount() == 0)
  {
    CApplication* pApp = CApplication::GetInstance();
    // The static flag keeps a sink that comes back here from starting a second delivery inside the
    // first. While the application waits, the notifications stay pending.
    if (s_bInIdle || (pApp != nullptr && pApp->GetWaitCount() != 0))
      return false;
    s_bInIdle = true;
    try
    {
      DeliverNotifications();
    }
    catch (...)
    {
      s_bInIdle = false;
      throw;
    }
    s_bInIdle = false;
    return false;
  }
  // The walk goes down from the end because HandToWaiters removes the entry it has served, and
  // that leaves the positions of the lower entries unchanged.
  for (int i = m_aAsyncMethods.GetCount() - 1; i >= 0; --i)
  {
    TAsyncMethodItem& tItem = m_aAsyncMethods[i];
    VRW::TObjectInvokeRef<VRM::CConnection> connection =
      tItem.m_pProxy != nullptr ? tItem.m_pProxy->GetRawConnection() : VRW::TObjectInvokeRef<VRM::CConnection>();
    if (connection.GetObject() == nullptr)
    {
      // The connection is gone: the waiters hear that no reply comes.
      const unsigned int nCallID = tItem.m_nCallID;
      HandToWaiters(tItem.m_pProxy, nCallID, [nCallID](CNode& tNode) { tNode.OnAsyncMethodFailed(nCallID); });
      continue;
    }
    // A call that is still running keeps its entry and is asked about again in a later pass.
    if (!connection->AsyncMethodCallFinished(tItem.m_nCallID))
      continue;
    DeliverAsyncReply(i);
    // One reply per pass keeps a pass short. It also avoids relying on the positions after the
    // waiters have run, since they may have changed the list.
    break;
  }
  // An empty list here makes OnIdle ask for another pass, which can then deliver the
  // notifications.
  return m_aAsyncMethods.GetCount() == 0;
}

// One reply, fetched once and read from its start by each waiter.
void CFrame::DeliverAsyncReply(int nIndex)
{
  TAsyncMethodItem& tItem = m_aAsyncMethods[nIndex];
  // The identifier and the proxy are copied out because tItem refers into the list, and
  // HandToWaiters removes that entry.
  const unsigned int nCallID = tItem.m_nCallID;
  VRM::CConnectionProxyBase* pProxy = tItem.m_pProxy;
  VCM::CBuffer tReply;
  pProxy->GetRawConnection()->GetAsyncMethodCallResult(nCallID, tReply);
  HandToWaiters(pProxy, nCallID, [&](CNode& tNode) {
    // Each waiter reads the same buffer, so without the rewind the second one would start where
    // the first one stopped.
    tReply.RewindRead();
    tNode.OnAsyncMethodComplete(nCallID, tReply);
  });
}

// The one registered last first, each taken out of the entry before it
// runs: a waiter may delete another, which then leaves the entry through
// PurgeNode and is not reached. The entry goes afterwards.
void CFrame::HandToWaiters(VRM::CConnectionProxyBase* pProxy, unsigned int nCallID,
                           const std::function<void(CNode&)>& fnHand)
{
  for (;;)
  {
    // The entry is looked up again in each round, because the waiter just served may have added or
    // removed entries. The loop ends when the entry has gone or has no waiters left.
    const int nEntry = FindAsyncEntry(pProxy, nCallID);
    if (nEntry < 0 || m_aAsyncMethods[nEntry].m_aNodes.GetCount() == 0)
      break;
    VCM::CArray<CNodePtr>& aNodes = m_aAsyncMethods[nEntry].m_aNodes;
    CNodePtr node = aNodes[aNodes.GetCount() - 1];
    aNodes.RemoveAt(aNodes.GetCount() - 1, 1);
    // An empty handle has been taken out above like any other and is just not called.
    if (node)
      fnHand(*static_cast<CNode*>(node));
  }
  // Looked up once more, for the same reason: it may have moved or gone during the last call.
  const int nEntry = FindAsyncEntry(pProxy, nCallID);
  if (nEntry >= 0)
    m_aAsyncMethods.RemoveAt(nEntry, 1);
}

// An entry is identified by proxy and call number together, as the number alone could occur on two
// connections. Returns -1 if there is none.
int CFrame::FindAsyncEntry(VRM::CConnectionProxyBase* pProxy, unsigned int nCallID) const
{
  for (int i = 0; i < m_aAsyncMethods.GetCount(); ++i)
  {
    if (m_aAsyncMethods[i].m_pProxy == pProxy && m_aAsyncMethods[i].m_nCallID == nCallID)
      return i;
  }
  return -1;
}

// A sink may deregister itself or others while it runs: the list is read
// afresh after each one.
void CFrame::DeliverNotifications()
{
  // Spares the walk over all the sinks in passes where nothing has been recorded.
  if (!m_bNotificationsPending)
    return;
  for (int i = 0; i < m_aNotificationSinks.GetCount(); ++i)
  {
    const unsigned int nPending = m_aNotificationSinks[i].m_nPending;
    if (nPending == 0)
      continue;
    // The bits are copied and cleared before the call, because the sink may deregister while it
    // runs and this index would then name another entry or none.
    m_aNotificationSinks[i].m_nPending = 0;
    if (CNode* pNode = m_aNotificationSinks[i].m_pNode)
      pNode->OnNotifications(nPending);
  }
  m_bNotificationsPending = false;
}

// Tells whether a refresh may wait for the idle pass. From another thread it always can. On the
// GUI thread it can't in hosted mode, during a running pass, or while a modal dialog is open;
// SetNodeNeedsRefresh then refreshes at once.
bool CFrame::SupportIdleNodeRefresh()
{
  if (!wxIsMainThread())
    return true;
  m_tMutex.Lock();
  CApplication* pApp = CApplication::GetInstance();
  const bool bSupported = !(pApp != nullptr && pApp->GetAppMode() == CApplication::APP_MODE_HOSTED) &&
                          !s_bProcessingOnIdle && HaveModalDialogs() == 0;
  m_tMutex.Unlock();
  return bSupported;
}

// Asks for a refresh of the node alone or of its whole subtree. Another thread only hands the
// request over; the GUI thread queues it or, if the idle pass can't serve it, carries it out here.
void CFrame::SetNodeNeedsRefresh(CNodePtr node, bool bRecursive)
{
  if (!node)
    return;
  if (!wxIsMainThread())
  {
    HandOverRefresh(node, bRecursive);
    return;
  }
  // SupportIdleNodeRefresh locks this mutex again while it is held here, so it must be one that
  // the same thread can take more than once.
  m_tMutex.Lock();
  try
  {
    // The depth -1 stands for the whole subtree and 0 for the node alone, as in the two loops of
    // RunIdleSteps.
    if (!SupportIdleNodeRefresh())
      node->Refresh(bRecursive ? -1 : 0, true, false);
    else
    {
      wxWakeUpIdle();
      QueueNodeRefresh(node, bRecursive);
    }
  }
  catch (...)
  {
    m_tMutex.Unlock();
    throw;
  }
  m_tMutex.Unlock();
}

namespace {

// Passed to IsChildOf as the limit of levels, so that an ancestor at any practical distance is
// found.
const int MAX_ANCESTOR_LEVELS = 999999;

} // namespace

// A queued subtree refresh absorbs its descendants; a node already queued
// alone is not queued alone again.
void CFrame::QueueNodeRefresh(CNodePtr node, bool bRecursive)
{
  // If folder A waits for a subtree refresh, a request for a file below it is dropped, since the
  // refresh of A will reach the file.
  for (int i = 0; i < m_aRecursiveRefreshNodes.GetCount(); ++i)
  {
    if (node->IsChildOf(m_aRecursiveRefreshNodes[i], MAX_ANCESTOR_LEVELS))
      return;
  }
  // A request for the subtree replaces the one for the node alone, so the weaker one is taken out
  // before the stronger one goes in.
  if (node->m_bQueuedAlone)
  {
    if (!bRecursive)
      return;
    UnqueueSingleRefresh(m_aSingleRefreshNodes.FindIdx(node));
  }
  if (!bRecursive)
  {
    // The mark is true exactly while the node stands in m_aSingleRefreshNodes. It makes the test
    // for a duplicate cheap, and the code that adds or removes entries must keep the two in step.
    node->m_bQueuedAlone = true;
    m_aSingleRefreshNodes.Add(node);
    return;
  }
  // The opposite case to the first loop: if B below A is queued already and A is now asked for
  // with its subtree, B is removed from both queues and only A remains.
  auto fnDescendant = [&node](const CNodePtr& queued) { return queued->IsChildOf(node, MAX_ANCESTOR_LEVELS); };
  RemoveQueued(m_aSingleRefreshNodes, fnDescendant);
  RemoveQueued(m_aRecursiveRefreshNodes, fnDescendant);
  m_aRecursiveRefreshNodes.Add(node);
}

// The one way to take a single entry out of this queue, because it also clears the node's mark.
// The mark must go first, while the index still finds the node.
void CFrame::UnqueueSingleRefresh(int nIndex)
{
  m_aSingleRefreshNodes[nIndex]->m_bQueuedAlone = false;
  m_aSingleRefreshNodes.RemoveAt(nIndex, 1);
}

void CFrame::ClearSingleRefreshes()
{
  // The marks are cleared before the queue is emptied; a node left with its mark set would be
  // taken for queued, and its later requests would be dropped.
  for (int i = 0; i < m_aSingleRefreshNodes.GetCount(); ++i)
    m_aSingleRefreshNodes[i]->m_bQueuedAlone = false;
  m_aSingleRefreshNodes.RemoveAll(false);
}

// Removes the entries that fnPick chooses, going from the end so that a removal does not shift
// those still to be tested.
void CFrame::RemoveQueued(VCM::CArray<CNodePtr>& aQueue, const std::function<bool(const CNodePtr&)>& fnPick)
{
  for (int i = aQueue.GetCount() - 1; i >= 0; --i)
  {
    if (!fnPick(aQueue[i]))
      continue;
    // The queue is recognised by its address, because only its nodes carry a mark that must be
    // cleared with the entry.
    if (&aQueue == &m_aSingleRefreshNodes)
      UnqueueSingleRefresh(i);
    else
      aQueue.RemoveAt(i, 1);
  }
}

// Takes requests out of the queues that a refresh just done has already met, so that the idle pass
// does not repeat the work. Calls from other threads are ignored.
void CFrame::FlagNodeHasBeenRefreshed(CNodePtr node, bool bRecursive)
{
  if (!node || !wxIsMainThread())
    return;
  m_tMutex.Lock();
  // During a pass RunIdleSteps walks the queues by index, so taking entries out here would make it
  // skip nodes; it empties them itself afterwards.
  if (!s_bProcessingOnIdle)
  {
    if (!bRecursive)
    {
      // The queue holds a node once, so its mark tells whether it is there.
      if (node->m_bQueuedAlone)
        UnqueueSingleRefresh(m_aSingleRefreshNodes.FindIdx(node));
    }
    else
    {
      // A subtree refresh meets the requests for the node itself and for the descendants that are
      // initialised. A descendant not yet initialised stays queued.
      auto fnSatisfied = [&node](const CNodePtr& queued) {
        return queued == node || (queued->IsChildOf(node, MAX_ANCESTOR_LEVELS) && queued->IsInitialised());
      };
      RemoveQueued(m_aSingleRefreshNodes, fnSatisfied);
      RemoveQueued(m_aRecursiveRefreshNodes, fnSatisfied);
    }
  }
  m_tMutex.Unlock();
}

void CFrame::QueueNodeRedraw(CNodePtr node)
{
  if (!node)
    return;
  if (!wxIsMainThread())
  {
    HandOverRedraw(node);
    return;
  }
  m_tMutex.Lock();
  // Unlike the refresh queues, this one is not searched for duplicates, so a node asked for twice
  // is marked dirty twice.
  m_aDirtyNodes.Add(node);
  m_tMutex.Unlock();
  // Idle events come after other events have been handled; without this call a quiet program might
  // not start a pass until the user does something.
  wxWakeUpIdle();
}

// The store has a mutex of its own, held just for the insertion. A worker thread therefore need
// not wait for the frame mutex, which the GUI thread holds throughout an idle pass.
void CFrame::HandOverRefresh(CNode* pNode, bool bSubtree)
{
  {
    std::lock_guard<std::mutex> tLock(m_tHandoverMutex);
    m_tHandovers.aRefreshes.push_back(pNode);
    // The two vectors run in parallel: the kind at index i belongs to the request at index i. They
    // must be changed together and under the same lock.
    m_tHandovers.aSubtrees.push_back(bSubtree);
  }
  wxWakeUpIdle();
}

void CFrame::HandOverRedraw(CNode* pNode)
{
  {
    std::lock_guard<std::mutex> tLock(m_tHandoverMutex);
    m_tHandovers.aRedraws.push_back(pNode);
  }
  wxWakeUpIdle();
}

void CFrame::HandOverNotification(const THandedNotification& tNotification)
{
  {
    std::lock_guard<std::mutex> tLock(m_tHandoverMutex);
    m_tHandovers.aNotifications.push_back(tNotification);
  }
  wxWakeUpIdle();
}

// On the GUI thread under the frame mutex: what other threads asked for
// joins the queues as if asked here, but is always queued.
void CFrame::ApplyHandovers()
{
  THandovers tItems;
  {
    // Swapping with an empty store keeps this lock short and leaves the store empty for new
    // requests while these are applied.
    std::lock_guard<std::mutex> tLock(m_tHandoverMutex);
    std::swap(tItems, m_tHandovers);
  }
  for (size_t i = 0; i < tItems.aRefreshes.size(); ++i)
    QueueNodeRefresh(CNodePtr(tItems.aRefreshes[i]), tItems.aSubtrees[i]);
  for (CNode* pNode : tItems.aRedraws)
    m_aDirtyNodes.Add(CNodePtr(pNode));
  for (const THandedNotification& tNtf : tItems.aNotifications)
    RecordNotification(tNtf.pProxy, tNtf.nFirstKey, tNtf.nBits, tNtf.nSecondKey);
}

// The toolbar's buttons follow the connections' states; the connection
// nodes redraw through the redraw queue.
void CFrame::UpdateConnectionStatus()
{
  // Has the toolbar and its child windows send their update queries now, so that the buttons are
  // enabled or disabled according to the new state.
  if (m_pPerspectivesTB != nullptr)
    m_pPerspectivesTB->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

// The workspaces perspective that opens it comes with the perspective
// factory; until then the request is dropped.
void CFrame::CreateWorkspacePerspectiveNow(CMappingFolderNodePtr) {}

wxTimer* CFrame::GetIdleTimer() const
{
  return m_pIdleTimer;
}

void CFrame::StartIdleTimer()
{
  // The timer is created once and kept until the destructor; a later call just starts it again.
  // Once it runs, a hosted frame shows its messages in the log pane, as IsHostedWithoutIdleTimer
  // turns false.
  if (m_pIdleTimer == nullptr)
    m_pIdleTimer = new COnIdleTimer(this);
  m_pIdleTimer->Start(IDLE_TIMER_MS, wxTIMER_CONTINUOUS);
  m_bIdleTimerRunning = true;
}

void CFrame::NtfConnectionStatus()
{
  // Only sets an atomic flag and wakes the idle loop, so it can be called from any thread. Several
  // calls before the next pass lead to one update.
  m_bConnectionStatusChanged = true;
  wxWakeUpIdle();
}

// Adds a sink for one node. nMask chooses the kinds of notification that wake it, and a key of 0
// matches any value. A node may register several times with different keys, and each entry
// collects its own pending bits.
void CFrame::RegisterNotificationSink(VRM::CConnectionProxyBase* pProxy, CNode* pNode, unsigned int nFirstKey,
                                      unsigned int nMask, unsigned int nSecondKey)
{
  TNotificationItem tItem;
  tItem.m_pProxy = pProxy;
  tItem.m_pNode = pNode;
  tItem.m_nFirstKey = nFirstKey;
  tItem.m_nMask = nMask;
  tItem.m_nSecondKey = nSecondKey;
  m_aNotificationSinks.Add(tItem);
}

// Removes all the entries of the node, going from the end so that no entry is skipped after a
// removal.
void CFrame::DeregisterNotificationSink(CNode* pNode)
{
  for (int i = m_aNotificationSinks.GetCount() - 1; i >= 0; --i)
  {
    if (m_aNotificationSinks[i].m_pNode == pNode)
    {
      m_aNotificationSinks[i].m_pNode = nullptr;
      m_aNotificationSinks.RemoveAt(i, 1);
    }
  }
}

void CFrame::OnNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                            unsigned int nSecondKey)
{
  // Another thread leaves the notification in the handover store; ApplyHandovers records it in the
  // next pass under the frame mutex.
  if (!wxIsMainThread())
  {
    HandOverNotification(THandedNotification{pProxy, nFirstKey, nBits, nSecondKey});
    return;
  }
  m_tMutex.Lock();
  RecordNotification(pProxy, nFirstKey, nBits, nSecondKey);
  m_tMutex.Unlock();
}

// Every kind of the notification is kept, not only those of the mask.
void CFrame::RecordNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                                unsigned int nSecondKey)
{
  for (int i = 0; i < m_aNotificationSinks.GetCount(); ++i)
  {
    TNotificationItem& tItem = m_aNotificationSinks[i];
    if (tItem.m_pProxy != pProxy || (tItem.m_nMask & nBits) == 0)
      continue;
    // The keys must match unless the sink's own key is 0. A sink with the first key 5, the second
    // key 0 and the mask 4 takes a notification with the keys 5 and 9 and the bits 6; m_nPending
    // then gains 6, not just 4.
    if ((tItem.m_nFirstKey != 0 && tItem.m_nFirstKey != nFirstKey) ||
        (tItem.m_nSecondKey != 0 && tItem.m_nSecondKey != nSecondKey))
      continue;
    // Bits from several notifications add up until the next delivery, so a sink hears of each kind
    // once, however often it came.
    tItem.m_nPending |= nBits;
    m_bNotificationsPending = true;
  }
}

// Makes the node wait for the reply to a call. Nodes that wait for the same call on the same proxy
// share one entry, so the reply is fetched once for all of them.
void CFrame::RegisterWaitingForAsyncMethodCall(CNode* pNode, VRM::CConnectionProxyBase* pProxy, unsigned int nCallID)
{
  for (int i = 0; i < m_aAsyncMethods.GetCount(); ++i)
  {
    if (m_aAsyncMethods[i].m_pProxy == pProxy && m_aAsyncMethods[i].m_nCallID == nCallID)
    {
      // There is no test for a duplicate: a node registered twice for a call is handed the reply
      // twice.
      m_aAsyncMethods[i].m_aNodes.Add(CNodePtr(pNode));
      return;
    }
  }
  TAsyncMethodItem tItem;
  tItem.m_pProxy = pProxy;
  tItem.m_nCallID = nCallID;
  tItem.m_aNodes.Add(CNodePtr(pNode));
  m_aAsyncMethods.Add(tItem);
}

// An entry left without waiters stays, so that its reply is still fetched
// and dropped.
void CFrame::PurgeNode(const CNode* pNode)
{
  // Has to be called before the node is deleted. It removes the node from the copy state, the
  // deferred deletions, the idle queues, the contexts, the lists of waiters and the handover
  // store. Notification sinks are not touched here; DeregisterNotificationSink removes those.
  PurgeCopyNode(pNode);
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->PurgeDeferredNodeDelete(pNode);
  m_tMutex.Lock();
  auto fnThisNode = [pNode](const CNodePtr& queued) { return static_cast<const CNode*>(queued) == pNode; };
  // RemoveQueued also clears the node's mark when the entry was in the single queue.
  for (VCM::CArray<CNodePtr>* pQueue : {&m_aSingleRefreshNodes, &m_aRecursiveRefreshNodes, &m_aDirtyNodes})
    RemoveQueued(*pQueue, fnThisNode);
  // A workspace folder node is a node first: its address is the node's.
  if (static_cast<const void*>(m_tPendingWorkspace.operator->()) == static_cast<const void*>(pNode))
    m_tPendingWorkspace = CMappingFolderNodePtr();
  // With the context emptied, GetContextProxy returns null, and the perspectives that depend on it
  // are disabled.
  if (static_cast<const CNode*>(m_tReposContext.operator->()) == pNode)
    m_tReposContext = CReposNodePtr();
  for (int i = 0; i < m_aAsyncMethods.GetCount(); ++i)
  {
    VCM::CArray<CNodePtr>& aNodes = m_aAsyncMethods[i].m_aNodes;
    // A node may wait for several calls, and more than once for the same one, so all the entries
    // are searched to the end.
    for (int j = aNodes.GetCount() - 1; j >= 0; --j)
    {
      if (static_cast<CNode*>(aNodes[j]) == pNode)
        aNodes.RemoveAt(j, 1);
    }
  }
  m_tMutex.Unlock();
  // The handover store has its own mutex, taken only after the frame mutex has been released, so
  // this method never holds both.
  std::lock_guard<std::mutex> tLock(m_tHandoverMutex);
  // The requests and their kinds stay side by side.
  std::vector<CNode*>& aRefreshes = m_tHandovers.aRefreshes;
  std::vector<bool>& aSubtrees = m_tHandovers.aSubtrees;
  // Closes the gaps in both vectors in one pass. With the requests A, B, A, C and A being purged,
  // B moves to index 0 and C to index 1 together with their kinds; nKept ends at 2, and both
  // vectors are cut to that length.
  size_t nKept = 0;
  for (size_t i = 0; i < aRefreshes.size(); ++i)
  {
    if (aRefreshes[i] == pNode)
      continue;
    aRefreshes[nKept] = aRefreshes[i];
    aSubtrees[nKept] = aSubtrees[i];
    ++nKept;
  }
  aRefreshes.resize(nKept);
  aSubtrees.resize(nKept);
  std::vector<CNode*>& aRedraws = m_tHandovers.aRedraws;
  // std::remove only moves the entries to keep to the front and returns where they end; erase then
  // shortens the vector. Duplicates of the node all go.
  aRedraws.erase(std::remove(aRedraws.begin(), aRedraws.end(), pNode), aRedraws.end());
}

} // namespace VWX
} // namespace KOLVEX
