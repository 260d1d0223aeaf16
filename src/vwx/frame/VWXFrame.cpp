/*
 * Builds the main window and answers its menu commands, update-UI queries and window events. The
 * constructor leaves the child windows null; Initialise must run next, and makes either a lone log
 * pane for hosted use or the menu bar, status bar, perspective buttons and splitter. Methods that
 * touch the menu bar, view menu or buttons therefore test for null first. Status texts are parked
 * in a pending string that ShowStatusText later moves to the bar, and the perspective menu items
 * are enabled by following the repository context to its view and its server connection.
 */
#include "VWXFrame.h"

#include "KVXValueGuard.h"
#include "VRMConnectionEvent.h"
#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWXAboutDlg.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXDiffStatusbar.h"
#include "VWXFloatingFrame.h"
#include "VWXFrameDefs.h"
#include "VWXGuiThreadCall.h"
#include "VWXHelpDefsHelper.h"
#include "VWXListLog.h"
#include "VWXLogMessageEvent.h"
#include "VWXMainFrame.h"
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

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/utils.h>

#include <memory>
#include <vector>

namespace KOLVEX {
namespace VWX {

using namespace FrameDefs;

namespace {

// A minimum above zero keeps the user from dragging the divider until one pane vanishes, which the
// toolkit would treat as unsplitting the window.
const int LOG_MIN_PANE = 20;

// One row of a constant menu table. The pointers refer to string literals, so rows own nothing and
// stay valid for the whole run.
struct TMenuItem
{
  int nId;
  // A tab parts the visible text from the key: "My Tasks\tCtrl+1" shows "My Tasks" and runs on
  // Ctrl+1.
  const wchar_t* pszLabel;
  const wchar_t* pszHelp;
};

// Row order is menu order, and the keys Ctrl+1 to Ctrl+8 follow it, so moving a row means
// renumbering the keys. Each id also needs its EVT_MENU and EVT_UPDATE_UI entries in the event
// table below.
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

// Taking the array by reference lets the compiler deduce its length, 8 rows for the perspectives
// and 4 for the guides, so a new row needs no count changed. The caller owns the menu returned
// until it is attached to another.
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

} // namespace

// Events without an entry here go on to wxFrame's table. The items for connect, disconnect, back,
// forward and up have ids in the menus but no entry in this table. The range entry sends every id
// of the active perspective's own menu to OnPspMenu, since those items are made at run time.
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
  EVT_UPDATE_UI(ID_GS_WS, CFrame::OnUpdateGettingStarted)
  EVT_UPDATE_UI(ID_GS_STREAM, CFrame::OnUpdateGettingStarted)
  EVT_UPDATE_UI(ID_GS_MERGING, CFrame::OnUpdateGettingStarted)
  EVT_UPDATE_UI(ID_GS_PROJECTS, CFrame::OnUpdateGettingStarted)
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
  EVT_UPDATE_UI(ID_PSP_ADMIN, CFrame::OnUpdateTrue)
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
    m_bRoutingCommand(false), m_bSessionEnding(false), m_bIdleNodeRefresh(true), m_bConnectionStatusChanged(false),
    m_bShowLog(false), m_bRefreshingFrame(false), m_bLogWindowAllowed(true), m_tSettings(L"Main", 0, 0),
    m_pIdleTimer(nullptr), m_bIdleTimerRunning(false), m_bModalState(false), m_tStoredPosition(wxDefaultPosition)
{
  CStartProbe::Fault("frame");
  SetIcons(GetImageFactory()->GetKolvexIcon());
}

CFrame::~CFrame()
{
  // Set here as well as in Destroy, because a frame that is deleted directly never passes through
  // Destroy.
  m_bSessionEnding = true;
  SetToolBar(nullptr);
  CApplication* pApp = CApplication::GetInstance();
  // The application may hold another frame by now, or none; its pointer is cleared just when it
  // still names this one.
  if (pApp != nullptr && pApp->GetFrame() == this)
  {
    // No worker hands work to a frame that is going; what is queued on it
    // already goes with its event queue.
    CGuiCallsClosed tClosed;
    pApp->SetFrame(nullptr);
  }
  if (m_pIdleTimer != nullptr)
  {
    // Stopped before it is deleted, so that no tick arrives while the frame is being taken apart.
    m_pIdleTimer->Stop();
    delete m_pIdleTimer;
    m_pIdleTimer = nullptr;
  }
}

// The toolkit does not delete a top-level window here but queues it for a later idle pass, so
// events can still reach the frame after this returns. The flag goes up first so that handlers run
// in that interval see a closing frame.
bool CFrame::Destroy()
{
  m_bSessionEnding = true;
  return wxFrame::Destroy();
}

CFrame* CFrame::GetMainFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetFrame() : nullptr;
}

// For callers that know the frame just by its base class. The conversion from CFrame moves the
// address to the second base, yet a null frame stays null.
CFrameBase* GetMainFrameBase()
{
  return CFrame::GetMainFrame();
}

wxWindow* GetMainFrameWindow()
{
  return CFrame::GetMainFrame();
}

// ---- Construction and layout ---------------------------------------------------------

void CFrame::Initialise()
{
  CApplication* pApp = CApplication::GetInstance();
  // With no application object the frame is built as the full client.
  if (pApp != nullptr && pApp->GetAppMode() == CApplication::APP_MODE_HOSTED)
  {
    // In hosted use the log pane is a direct child of the frame; no splitter, menu bar or status
    // bar is made, and their pointers stay null.
    m_pListLog = new CListLog(this);
    m_pListLog->Show();
  }
  else
  {
    PopulateMenuBar();
    PopulateStatusBar();
    ConstructMainScreen();
  }
  // Both branches have made the log pane by now, so the notice comes after the window that lists
  // it.
  if (VRO::COptionsConfig().NoMethodCallTimeout())
    DisplayInfoMsg(L"Method call timeouts have been disabled.");
}

void CFrame::ConstructMainScreen()
{
  bool bMaximized = false;
  m_tSettings.Read(L"maximized", &bMaximized, false);
  // The position is kept for OnActivate just when settings were applied and the window was not
  // maximized. Otherwise m_tStoredPosition stays at wxDefaultPosition, which OnActivate reads as
  // nothing to restore.
  if (m_tSettings.Initialise(static_cast<wxTopLevelWindow*>(this), CDlgConfig::eSizeLarge) && !bMaximized)
    m_tStoredPosition = GetPosition();
  // The log comes back as it was left; ShowLog splits it once the
  // repository context is chosen.
  m_tSettings.Read(L"Show Log", &m_bShowLog, false);
  // Both panes must be children of the splitter, not of the frame, or it could not manage them.
  m_pSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, L"splitter");
  m_pHostPanel = new wxPanel(m_pSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  m_pListLog = new CListLog(m_pSplitter);
  wxBoxSizer* pTop = new wxBoxSizer(wxVERTICAL);
  m_pPerspectivesTB = new CPerspectivesTB(this);
  wxBoxSizer* pToolbarRow = new wxBoxSizer(wxHORIZONTAL);
  // Proportion 1 gives the buttons all the spare width, while the workspaces control beside them,
  // with 0, keeps its own.
  pToolbarRow->Add(m_pPerspectivesTB, 1, wxEXPAND, 0);
  m_pWorkspacesCtrl = new CPspTBWorkspacesCtrl(this);
  pToolbarRow->Add(m_pWorkspacesCtrl, 0, wxEXPAND | wxLEFT | wxRIGHT, 0);
  pTop->Add(pToolbarRow, 0, wxEXPAND);
  // A divider position of 0 asks the toolkit for an even split; it is a starting value until
  // ShowLog places the divider.
  m_pSplitter->SplitHorizontally(m_pHostPanel, m_pListLog, 0);
  m_pSplitter->SetMinimumPaneSize(LOG_MIN_PANE);
  m_pSplitter->Bind(wxEVT_SIZE, &CFrame::OnSplitterSize, this);
  // The toolbar row was added with proportion 0 and keeps its natural height, so the splitter
  // takes all height gained or lost when the frame is resized.
  pTop->Add(m_pSplitter, 1, wxEXPAND);
  SetSizer(pTop);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUBAR));
}

wxBookCtrlBase* CFrame::CreateNotebook(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize,
                                       bool bTabsOnTop)
{
  return CreateNotebookForTheme(GetGUITheme(), pParent, nId, tPosition, tSize, bTabsOnTop);
}

wxBookCtrlBase* CFrame::CreateNotebookForTheme(int nTheme, wxWindow* pParent, int nId, const wxPoint& tPosition,
                                               const wxSize& tSize, bool bTabsOnTop)
{
  // Themes 1 and 2 get the client's class; any other number, such as 0 or 3, falls through to the
  // toolkit's notebook. Either way the parent window owns the result.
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
  // GTK takes neither Ctrl+Tab nor Ctrl+Shift+Tab as a menu accelerator
  // (they move the focus between widget groups): both items go without a key.
  pView->Append(ID_PREVIOUS_PSP, L"Previous Perspective", L"Navigate to the previous perspective");
  pView->Append(ID_NEXT_PSP, L"Next Perspective", L"Navigate to the next perspective");
  // Attaching the submenu hands it to the view menu, which deletes it with itself.
  pView->AppendSubMenu(MenuOf(PERSPECTIVE_ITEMS), L"Perspective", wxEmptyString);
  pView->AppendSeparator();
  wxMenu* pToolbar = new wxMenu;
  pToolbar->AppendCheckItem(ID_TB_SMALL, L"Show S&mall Images", L"Show the toolbar with small images");
  pToolbar->AppendCheckItem(ID_TB_BIG, L"Show &Large Images", L"Show the toolbar with large images");
  // Built as an explicit item because AppendSubMenu would give it no id of its own, and the
  // EVT_UPDATE_UI entry for ID_TOOLBAR_MENU would then find nothing to enable.
  pView->Append(new wxMenuItem(pView, ID_TOOLBAR_MENU, L"Toolbar", wxEmptyString, wxITEM_NORMAL, pToolbar));
  pView->AppendSeparator();
  pView->AppendCheckItem(ID_SHOW_LOG, L"Show &Log", L"Show/Hide the Log Window");
  // Check searches submenus too, so the two size items are found through the view menu, but not
  // before the toolbar menu has been attached to it.
  pView->Check(ID_TB_SMALL, GetToolbarStatus() == TOOLBAR_SMALL);
  pView->Check(ID_TB_BIG, GetToolbarStatus() == TOOLBAR_LARGE);
  // Initialise builds the menus before ConstructMainScreen reads the stored setting, so this tick
  // shows the constructor's false. OnUpdateShowLog brings it in line with the flag later.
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
  // Help must stay last: UpdateWindowsMenu places the perspective's menu just before the final
  // one.
  m_pMenuBar->Append(pHelp, L"&Help");
  // A borrowed pointer: the menu bar owns the menu, and SetToolbarStatus uses this one to move the
  // ticks.
  m_pViewMenu = pView;
  SetMenuBar(m_pMenuBar);
  // Comes after the items exist, since the keys are read from their labels.
  SetNavigationAccelerators(pView);
}

// The toolkit offers a key to the focused control before the menu: a tree
// takes Alt+Left and Alt+Up as moves of its selection, so the menu's Back
// and Up never ran while a tree had the focus. The frame's own table comes
// before the control, and it takes its keys from the menu's items.
void CFrame::SetNavigationAccelerators(wxMenu* pView)
{
  std::vector<wxAcceleratorEntry> aEntries;
  for (int nId : {ID_BACK, ID_FORWARD, ID_UP})
  {
    wxMenuItem* pItem = pView->FindItem(nId);
    // GetAccel returns a new object that the caller must free, hence the unique_ptr. A missing
    // item, or one without a key, gives null and is left out of the table.
    const std::unique_ptr<wxAcceleratorEntry> pKey(pItem != nullptr ? pItem->GetAccel() : nullptr);
    if (pKey != nullptr)
      aEntries.emplace_back(pKey->GetFlags(), pKey->GetKeyCode(), nId);
  }
  // Each entry carries its menu item's id, so the key raises the same command as a click:
  // "Back\tAlt+Left" becomes Alt, the left arrow and ID_BACK.
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(aEntries.size()), aEntries.data()));
}

void CFrame::PopulateStatusBar()
{
  m_pStatusBar = new CDiffStatusbar(this);
  SetStatusBar(m_pStatusBar);
}

// Takes the previous perspective's menu out before putting the new one in, so at most one is in
// the bar. The title is the record of which menu that is; an empty title means none. An empty
// handle, or a perspective without the CREATE_WINDOWS_MENU flag, just removes the old menu.
void CFrame::UpdateWindowsMenu(CPerspectivePtr perspective)
{
  if (m_pMenuBar == nullptr)
    return;
  if (!m_strPspMenuTitle.empty())
  {
    const int nIndex = m_pMenuBar->FindMenu(m_strPspMenuTitle);
    // Remove detaches the menu and passes its ownership back, so it has to be deleted here.
    if (nIndex != wxNOT_FOUND)
      delete m_pMenuBar->Remove(static_cast<size_t>(nIndex));
  }
  // Cleared before the early returns below, which would otherwise leave the title of a menu that
  // is gone.
  m_strPspMenuTitle.clear();
  if (!perspective || (perspective->GetCreationFlags() & CPerspective::CREATE_WINDOWS_MENU) == 0)
    return;
  wxMenu* pMenu = new wxMenu;
  VCM::CString strTitle;
  perspective->PopulateWindowsMenu(pMenu, strTitle);
  if (pMenu->GetMenuItemCount() == 0)
  {
    // An empty menu was never attached to the bar, so nothing else would free it.
    delete pMenu;
    return;
  }
  // With File, View, Tools and Help the count is 4, so the menu goes in at index 3 and Help moves
  // to 4.
  m_pMenuBar->Insert(m_pMenuBar->GetMenuCount() - 1, pMenu, strTitle);
  m_strPspMenuTitle = strTitle;
}

void CFrame::OnPspMenu(wxCommandEvent& event)
{
  // Without an active perspective the command is dropped.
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

// The row is drawn again with the other strip and the frame's layout
// gives it its new height; the choice is kept for the next start.
void CFrame::SetToolbarStatus(TToolbarState nState)
{
  // Compared before the base class stores the new state; afterwards the two would be equal and the
  // choice would not be written.
  const bool bChanged = nState != GetToolbarStatus();
  CFrameBase::SetToolbarStatus(nState);
  if (m_pViewMenu != nullptr)
  {
    // Relies on ID_TB_BIG directly following ID_TB_SMALL and on the states being numbered 0 and 1.
    // For the large state, pass 0 clears the small item's tick and pass 1 sets the large one's.
    for (int i = 0; i < 2; ++i)
      m_pViewMenu->Check(ID_TB_SMALL + i, nState == i);
  }
  if (m_pPerspectivesTB != nullptr)
  {
    m_pPerspectivesTB->ShowImages(nState == TOOLBAR_SMALL);
    Layout();
  }
  // Stored as 1 for large and 0 for small, and just on a real change, so choosing the current size
  // again writes nothing.
  if (bChanged)
    m_tSettings.Write(TB_SIZE_KEY, static_cast<long>(nState == TOOLBAR_LARGE ? 1 : 0));
  RefreshPerspectiveWnds();
}

void CFrame::UnTogglePspButtons(unsigned int nCommand)
{
  if (m_pPerspectivesTB != nullptr)
    m_pPerspectivesTB->ToggleTools(nCommand);
}

CDiffStatusbar* CFrame::GetDiffStatusBar() const
{
  if (GetActiveFloatingFrameID() != 0)
  {
    // Looked up by id rather than through a kept pointer: if the floating frame is gone, or the id
    // belongs to another kind of window, the cast gives null and the main bar is used.
    CFloatingFrame* pFloating = dynamic_cast<CFloatingFrame*>(wxWindow::FindWindowById(GetActiveFloatingFrameID()));
    if (pFloating != nullptr)
      return pFloating->GetDiffStatusBar();
  }
  return m_pStatusBar;
}

void CFrame::SetKOLVEXStatusText(const VCM::CString& strText)
{
  m_strPendingStatus = strText;
  // A real text cancels a clear asked for earlier, while an empty one leaves it standing. The bar
  // is not touched here, so of several texts set before the next ShowStatusText the last one
  // counts.
  if (!strText.empty())
    m_bStatusClearPending = false;
}

void CFrame::SetKOLVEXStatusText(CNodePtr node)
{
  SetKOLVEXStatusText(node ? node->GetStatusText() : VCM::CString());
}

void CFrame::ClearKOLVEXStatusText()
{
  m_strPendingStatus.clear();
  m_bStatusClearPending = true;
}

void CFrame::ShowStatusText()
{
  // With neither a text nor a clear waiting, the bar keeps what it shows and the idle pass does no
  // drawing.
  if (m_strPendingStatus.empty() && !m_bStatusClearPending)
    return;
  if (CDiffStatusbar* pBar = GetDiffStatusBar())
  {
    // Shown from the idle pass, when nothing long follows: it waits for the
    // frame's next paint.
    const CDiffStatusbar::CBatch tWithNextPaint(pBar, false);
    pBar->Clear();
    if (!m_strPendingStatus.empty())
      pBar->SetStatusText(m_strPendingStatus, CDiffStatusbar::FIELD_TEXT);
  }
  // Reset even when there was no bar to write to, so a request is handled once and does not
  // resurface on a bar made later.
  m_strPendingStatus.clear();
  m_bStatusClearPending = false;
}

// ---- Perspectives ----------------------------------------------------------------------

void CFrame::EndNonModalDialog(wxWindow* pWindow)
{
  CFrameBase::EndNonModalDialog(pWindow);
  // Tested after the base class has dealt with the closing dialog. The frame comes forward just
  // when no other non-modal dialog is left, and a hidden frame is left hidden.
  if (GetNonModalDlgs().GetCount() == 0 && IsShown())
    Raise();
}

VRM::CConnectionProxy* CFrame::GetContextProxy(VRO::CReposViewProxy** ppView) const
{
  return GetReposProxy(m_tReposContext, ppView);
}

// Walks from the repository node to its factory, then to the connection factory and its proxy, and
// gives null at the first gap. When a view is asked for, a non-null result guarantees a non-null
// view as well. On a null result the view must not be relied on: it may be untouched or already
// set.
VRM::CConnectionProxy* CFrame::GetReposProxy(const CReposNodePtr& repos, VRO::CReposViewProxy** ppView)
{
  CReposNode* pRepos = repos.operator->();
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  if (pFactory == nullptr)
    return nullptr;
  if (ppView != nullptr)
  {
    *ppView = pFactory->GetReposView();
    if (*ppView == nullptr)
      return nullptr;
  }
  CConnectionNodeFactory* pConnectionFactory = pFactory->GetConnectionFactory();
  return pConnectionFactory != nullptr ? pConnectionFactory->GetConnection() : nullptr;
}

// Servers before 2009.2 know nothing of the flags that switch Merging and
// Reports off, so there those kinds are always offered.
bool CFrame::EnablePsp(TPspType nType, bool bNeedConnection) const
{
  VRO::CReposViewProxy* pView = nullptr;
  VRM::CConnectionProxy* pProxy = GetContextProxy(&pView);
  if (pProxy == nullptr)
    return false;
  // Workspaces and My Tasks pass false and can be offered while disconnected; Projects, Merging,
  // Issues and Reports pass true.
  if (bNeedConnection && !pProxy->IsConnected())
    return false;
  // The view needs no test of its own, because GetContextProxy gives no proxy without one when a
  // view is asked for.
  return CPerspective::IsPSPShown(nType, pView->GetReposFlags(), CPerspective::AreRightsKnown(pProxy));
}

// ---- Commands of the frame --------------------------------------------------------------

void CFrame::OnExit(wxCommandEvent&)
{
  // The true makes the close event one that cannot be vetoed; it still goes through OnCloseWindow.
  Close(true);
}

void CFrame::OnRefresh(wxCommandEvent&)
{
  RefreshFrame();
}

void CFrame::RefreshFrame()
{
  // Held for the whole method, so code reached from the refreshes below gets true from
  // IsRefreshingFrame.
  TValueGuard tRefreshing(m_bRefreshingFrame, true);
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr)
    return;
  ForEachServerNode([](CConnectionNode& tNode) {
    CConnectionNodeFactory* pFactory = tNode.GetConnectionFactory();
    if (pFactory == nullptr)
      return;
    // The node factory is refreshed before its connection; a server without a connection gets the
    // first step alone.
    pFactory->Refresh();
    if (VRM::CConnectionProxy* pProxy = pFactory->GetConnection())
      pProxy->Refresh();
  });
  CRootNodePtr root = pApp->GetServerNodeFactory().GetRootNode();
  // The root is marked dirty after all the servers have been refreshed.
  root->SetDirty(true);
}

void CFrame::OnLaunchOptions(wxCommandEvent&)
{
  // The parent is the application's visible frame, which need not be this one.
  COptionsPropSheet tSheet(wxGetApp().GetVisibleFrame());
  tSheet.RunPropertySheet();
}

// ---- Update-UI ----------------------------------------------------------------------------

void CFrame::OnUpdateTrue(wxUpdateUIEvent& event)
{
  event.Enable(true);
}

void CFrame::OnUpdateFalse(wxUpdateUIEvent& event)
{
  event.Enable(false);
}

void CFrame::OnUpdateMultiplePsps(wxUpdateUIEvent& event)
{
  VCM::CArray<CPerspective*> aPerspectives(0);
  GetFramePerspectives(aPerspectives);
  // Previous and Next need a second perspective to move to, so with none or one both items are
  // disabled.
  event.Enable(aPerspectives.GetCount() > 1);
}

void CFrame::OnUpdateShowLog(wxUpdateUIEvent& event)
{
  event.Check(m_bShowLog);
  event.Enable(true);
}

void CFrame::OnUpdateOnline(wxUpdateUIEvent& event)
{
  // No view is asked for: the Repository item depends on the connection alone, without the flags
  // and rights that EnablePsp checks.
  VRM::CConnectionProxy* pProxy = GetContextProxy(nullptr);
  event.Enable(pProxy != nullptr && pProxy->IsConnected());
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
  // Lets the toolkit's own size handling run too, which lays out the sizer.
  event.Skip();
  const VCM::CArray<CPerspective*>& aPerspectives = GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
  {
    CPspInitResizeEvent tResize(CPerspectivePtr(aPerspectives[i]), true);
    // Queued rather than sent, so each perspective resizes after this event has been dealt with.
    // The queue keeps its own copy, which is why a local event object is enough.
    GetEventHandler()->AddPendingEvent(tResize);
  }
}

// A window manager may place a new frame by its own rules and drop the
// position the frame asked for before it was shown; by the first
// activation the frame is managed and a move is granted, so the stored
// position is asked for once more. Only once: later moves are the user's.
void CFrame::OnActivate(wxActivateEvent& event)
{
  // The event also comes when the frame loses activation; the stored position then goes on
  // waiting.
  if (event.GetActive() && m_tStoredPosition != wxDefaultPosition)
  {
    const wxPoint tStored = m_tStoredPosition;
    // Forgotten before the move, so an activation raised by the move itself cannot ask again. It
    // is dropped even when the frame already stands in the right place.
    m_tStoredPosition = wxDefaultPosition;
    if (GetPosition() != tStored)
      Move(tStored);
  }
  // Skipped so that the toolkit's own activation handling, such as giving the focus back to a
  // child, still happens.
  event.Skip();
}

void CFrame::OnMaximize(wxMaximizeEvent& event)
{
  event.Skip();
}

void CFrame::OnQueryEndSession(wxCloseEvent& event)
{
  // Raised before the event travels on, so handlers further along already see the session as
  // ending.
  m_bSessionEnding = true;
  event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
