#pragma once
// The main window of the graphical client: menus, the perspective buttons,
// the perspectives above the log pane, the status bar, and the frame-wide
// services of its frame base. In hosted use (mode 2) it stays hidden and
// holds only its log pane.

#include "VCMArray.h"
#include "VCMMutex.h"
#include "VCMString.h"
#include "VWXDlgConfig.h"
#include "VWXFrameBase.h"
#include "VWXMappingFolderNodePtr.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"
#include "VWXPspType.h"
#include "VWXReposNodePtr.h"

#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class wxBookCtrlBase;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxSplitterWindow;

namespace KOLVEX {

namespace VRM {
class CConnectionEvent;
class CConnectionProxy;
class CConnectionProxyBase;
class CServerInfo;
} // namespace VRM

namespace VRO {
class CReposViewProxy;
} // namespace VRO

namespace VWX {

class CCommonMenu;
class CConnectionNode;
class CDiffStatusbar;
class CListLog;
class CLogMessageEvent;
class CMultiProgressEvent;
class COnIdleTimer;
class CPerspectivesTB;
class CPspInitResizeEvent;
class CPspTBWorkspacesCtrl;
class CReposNodeFactory;

class CFrame : public wxFrame, public CFrameBase
{
public:
  // A parentless window, not yet shown.
  CFrame();
  ~CFrame() override;
  // From here on the frame is closing (IsSessionEnding), through the idle
  // passes until the toolkit deletes it.
  bool Destroy() override;
  CFrame(const CFrame&) = delete;
  CFrame& operator=(const CFrame&) = delete;

  // The application's main frame, or null when there is no application or
  // its frame is gone or going: what registers with the frame asks this.
  static CFrame* GetMainFrame();

  // Opens an address in the user's browser; a test puts a recorder in its
  // place, and gets the one it replaced back.
  typedef bool (*TBrowserLauncher)(const wxString& strAddress, int nFlags);
  static TBrowserLauncher SetBrowserLauncher(TBrowserLauncher pfnLauncher);
  // The page in the user's web browser; when none starts, the client says
  // so in a box and in the log pane.
  void OpenWebPage(const wxString& strAddress);
  // A getting-started node opens in a floating frame of its own once it
  // has a page to show: a node of its own type, which the later subsystem
  // gives it. Until then nothing opens.
  static bool CanLaunchGettingStarted(CNodePtr node);
  void LaunchGettingStarted(CNodePtr node);
  // The knowledge base's web page.
  static const wchar_t KNOWLEDGE_BASE_ADDRESS[];

  void SelectPerspective(CPerspectivePtr perspective, bool bFlag) override;
  // Posted to the frame, so any thread may call them.
  void DisplayInfoMsg(const wxString& strText) override;
  void DisplayNtfMsg(const wxString& strText) override;
  void DisplayWarningMsg(const wxString& strText) override;
  void DisplayErrorMsg(const wxString& strText, bool bShowBox) override;
  void UnregisterPerspective(CPerspectivePtr perspective, bool bHide) override;
  void LaunchAssociatedEditor(const VCM::CString& strPath) override;
  void EndNonModalDialog(wxWindow* pWindow) override;
  void SetToolbarStatus(TToolbarState nState) override;
  void OnPspRegistered(CPerspectivePtr& perspective) override;

  void Initialise();
  // A notebook for the GUI theme: the client's own for themes 1 and 2, the
  // toolkit's for every other.
  wxBookCtrlBase* CreateNotebook(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize,
                                 bool bTabsOnTop);
  static wxBookCtrlBase* CreateNotebookForTheme(int nTheme, wxWindow* pParent, int nId, const wxPoint& tPosition,
                                                const wxSize& tSize, bool bTabsOnTop);
  void RefreshFrame();
  bool IsRefreshingFrame() const { return m_bRefreshingFrame; }
  // The desktop session is ending: remembered so that closing does not ask
  // questions nobody will answer.
  void OnQueryEndSession(wxCloseEvent& event);
  bool IsSessionEnding() const { return m_bSessionEnding; }

  // Replaces the active perspective's own menu in the menu bar.
  void UpdateWindowsMenu(CPerspectivePtr perspective);
  void UnTogglePspButtons(unsigned int nCommand);
  // The status bar status texts go to: the active floating frame's while
  // there is one, else the frame's own.
  CDiffStatusbar* GetDiffStatusBar() const;
  // Shown by the next idle pass; an empty text changes nothing.
  void SetKOLVEXStatusText(const VCM::CString& strText);
  void SetKOLVEXStatusText(CNodePtr node);
  // The next idle pass empties the text, unless a text is set meanwhile:
  // what a node's count said goes when no window shows the node.
  void ClearKOLVEXStatusText();
  // The connection proxy of the repository's server, and the repository's
  // view when asked for; null when either chain breaks.
  static VRM::CConnectionProxy* GetReposProxy(const CReposNodePtr& repos, VRO::CReposViewProxy** ppView);

  // ---- The repository context (VWXFrameReposContext.cpp) ----
  // The repository the frame works in; empty when there is none.
  CReposNodePtr GetReposContext() const { return m_tReposContext; }
  // Without a context the user is asked for one first; may still be empty.
  CReposNodePtr GetReposContextWithSelect(wxWindow* pParent);
  // Makes the repository (or none) the context: the outgoing context's
  // perspective state is saved, the toolbar, the title and the remembered
  // last repository and default server follow, and the new context's state
  // is restored. The same repository without force changes nothing; either
  // way a disconnected server that connects by itself is connected.
  void SetReposContext(CReposNodePtr repos, bool bForce);
  // At start-up: the last repository, else the user's choice (the
  // registration wizard first while no server is registered).
  void InitialiseRepos();
  // The user's choice on the parent (the visible frame when null): the
  // wizard while no server is registered; with one server a repository is
  // created when it has none, and its only repository is taken when
  // bAutoSelect allows; else "Repository Selection". A cancel leaves an
  // existing context, and gives a frame without one the empty context.
  // False when the user cancelled.
  bool SelectRepository(bool bAutoSelect, wxWindow* pParent);
  // The per-repository group "Main-<id>" of the dialog settings: "Active
  // Psp" and "Active WS" of the context, written and restored.
  void SetActiveReposPspCtx();
  void GetActiveReposPspCtx();
  // "Kolvex", or "<text> - Kolvex", on the active floating frame while
  // there is one, else on the main window.
  void SetKOLVEXTitle(const VCM::CString& strText);
  // ---- end of the repository context ----
  // Registers a new server through the registration wizard; the root then
  // lists it, and its node connects and is refreshed at idle.
  void RegisterServer(wxWindow* pParent);
  // The Register Server wizard on the parent (the visible frame when it is
  // null), starting from the registration: true when Finish stored it, which
  // info then holds; false when cancelled.
  static bool RunRegistrationWizard(wxWindow* pParent, VRM::CServerInfo& info);
  // Whether the context's repository offers the perspective kind; the flag
  // asks for a connected server.
  bool EnablePsp(TPspType nType, bool bNeedConnection) const;
  bool IsLogWanted() const { return m_bShowLog; }
  // Long operations keep the log from opening while they run.
  void SetLogWindowAllowed(bool bAllowed) { m_bLogWindowAllowed = bAllowed; }
  bool IsLogWindowAllowed() const { return m_bLogWindowAllowed; }
  void StartIdleTimer();
  // Null until StartIdleTimer.
  wxTimer* GetIdleTimer() const;

  // Applies the show-log flag to the splitter; the first showing puts the
  // divider where it was last left, or a little above the bottom.
  void ShowLog();
  // The user clicked the log's icon in a status bar.
  void ActivateLogView();
  // Whether the log window may be brought up now.
  bool DisplayLogWindow() const;

  // Commands and update-UI queries of the routed range go to the window a
  // context menu was built for, or the host panel, then the frame's own
  // handlers, then the active perspective. While the application yields,
  // the user's input is swallowed.
  bool ProcessEvent(wxEvent& event) override;
  // Shows a context menu over the frame, or over the focused window when
  // that lies elsewhere; the toolkit's result of showing it.
  bool PopupMenu(CCommonMenu& tMenu);

  // A node registered for the notifications of one connection. The proxy
  // and the node are full pointers: neither is owned, and both must survive
  // addresses beyond 32 bits.
  struct TNotificationItem
  {
    TNotificationItem()
      : m_pProxy(nullptr), m_pNode(nullptr), m_nFirstKey(0), m_nSecondKey(0), m_nMask(0), m_nPending(0)
    {
    }

    VRM::CConnectionProxyBase* m_pProxy;
    CNode* m_pNode;
    // 0 matches any key.
    uint32_t m_nFirstKey;
    uint32_t m_nSecondKey;
    // One bit per notification kind.
    uint32_t m_nMask;
    // Kinds received and not yet delivered.
    uint32_t m_nPending;
  };

  // An asynchronous call and the nodes that wait for its reply.
  struct TAsyncMethodItem
  {
    TAsyncMethodItem() : m_aNodes(0), m_pProxy(nullptr), m_nCallID(0) {}

    VCM::CArray<CNodePtr> m_aNodes;
    VRM::CConnectionProxyBase* m_pProxy;
    uint32_t m_nCallID;
  };

  // Records the workspace whose perspective the next idle pass opens, or
  // selects when it is open; an empty handle asks for none.
  void CreateWorkspacePerspective(CMappingFolderNodePtr workspace) { m_tPendingWorkspace = workspace; }
  CMappingFolderNodePtr GetPendingWorkspace() const { return m_tPendingWorkspace; }

  // Whether a node refresh may wait for the next idle pass. Off the GUI
  // thread always, so that nodes and windows are touched only there. On the
  // GUI thread never while the idle-refresh switch is off.
  bool SupportIdleNodeRefresh();
  // The idle-refresh switch, on from construction: off, node refreshes run
  // at once (CIdleNodeRefreshOff turns it off for a scope).
  bool GetIdleNodeRefresh() const { return m_bIdleNodeRefresh; }
  void SetIdleNodeRefresh(bool bOn) { m_bIdleNodeRefresh = bOn; }
  // A refresh of the node alone or of its subtree: at once when it cannot
  // wait, else queued for the next pass, absorbed by a queued ancestor's
  // subtree refresh.
  void SetNodeNeedsRefresh(CNodePtr node, bool bRecursive);
  // The node was just refreshed: queued requests it satisfies are dropped.
  void FlagNodeHasBeenRefreshed(CNodePtr node, bool bRecursive);
  // Any thread: the node's windows are redrawn by the next idle pass.
  void QueueNodeRedraw(CNodePtr node);
  // Delivers at most one finished asynchronous reply, or with none
  // outstanding the pending notifications; whether the waiter list is
  // empty afterwards (false when it already was).
  bool ProcessAsyncMethods();
  const VCM::CArray<CNodePtr>& GetSingleRefreshNodes() const { return m_aSingleRefreshNodes; }
  const VCM::CArray<CNodePtr>& GetRecursiveRefreshNodes() const { return m_aRecursiveRefreshNodes; }
  void RegisterNotificationSink(VRM::CConnectionProxyBase* pProxy, CNode* pNode, unsigned int nFirstKey,
                                unsigned int nMask, unsigned int nSecondKey);
  void DeregisterNotificationSink(CNode* pNode);
  // Marks the matching registered sinks of the proxy pending; the next idle
  // pass delivers them.
  void OnNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                      unsigned int nSecondKey);
  void RegisterWaitingForAsyncMethodCall(CNode* pNode, VRM::CConnectionProxyBase* pProxy, unsigned int nCallID);
  // A node that is being destroyed leaves the clipboard, the queues, the
  // pending workspace, the repository context and the waiter lists;
  // compared by address only.
  void PurgeNode(const CNode* pNode);
  // Replays a progress event posted by a worker thread on its proxy.
  void OnMultiProgress(CMultiProgressEvent& event);

  // ---- Perspectives, connection status and closing ----
  // The perspective of the kind for the repository is selected, made on
  // the host panel and populated when there is none; Workspaces and My
  // Tasks are told to refresh when found. Nothing is made without a host
  // panel.
  void CreateMyWorkspacesPerspective(CReposNodePtr repos);
  void CreateIssuesPerspective(CReposNodePtr repos);
  void CreateReportsPerspective(CReposNodePtr repos);
  void CreateStreamsPerspective(CReposNodePtr repos);
  void CreateMergeManagerPerspective(CReposNodePtr repos);
  void CreateProjectsPerspective(CReposNodePtr repos);
  void CreateMyWorkPerspective(CReposNodePtr repos);
  // The one Administration perspective, whatever repository it shows.
  void CreateAdminPerspective();
  // Opens or selects the workspace's perspective now, switching the
  // context to the workspace's repository first.
  void CreateWorkspacePerspectiveNow(CMappingFolderNodePtr workspace);
  // Whether every tab of the workspace's perspective agreed to close; true
  // when it has none.
  bool CloseWorkspacePspTabs(CMappingFolderNodePtr workspace);
  // The host panel's sizer stacks the perspectives made on it.
  void UpdatePspPanel();
  // Marks the connection status changed for the next idle pass; any
  // thread may call it. Nothing is marked outside the full client or once
  // the desktop session ends.
  void NtfConnectionStatus();
  bool IsConnectionStatusChanged() const { return m_bConnectionStatusChanged; }
  // Brings the connection nodes, every perspective's repository contents,
  // the perspective buttons and the title up to date.
  void UpdateConnectionStatus();
  // The server deleted the repository: the perspectives that show it go,
  // the selection moving away from them first.
  void NtfReposDelete(unsigned int nReposID);
  // Workspaces changed: the selection moves away from a perspective whose
  // workspace is gone, and the workspace lists are made again.
  void NtfWorkspaceUpdate();
  // How many times workspaces were said to have changed.
  unsigned int GetWorkspaceUpdateCount() const { return m_nWorkspaceUpdates; }
  const VCM::CArray<TAsyncMethodItem>& GetAsyncMethods() const { return m_aAsyncMethods; }
  const VCM::CArray<TNotificationItem>& GetNotificationSinks() const { return m_aNotificationSinks; }

  // Set while the UI SDK runs a modal dialog for a host.
  void SetModalState(bool bModal) { m_bModalState = bModal; }
  bool GetModalState() const { return m_bModalState; }

  CListLog* GetListLog() const { return m_pListLog; }
  wxPanel* GetHostPanel() const { return m_pHostPanel; }
  wxSplitterWindow* GetSplitter() const { return m_pSplitter; }
  CPerspectivesTB* GetPerspectivesTB() const { return m_pPerspectivesTB; }
  CPspTBWorkspacesCtrl* GetWorkspacesCtrl() const { return m_pWorkspacesCtrl; }
  wxMenu* GetViewMenu() const { return m_pViewMenu; }

  // Handlers, public so that windows of the UI kit bind the generic ones.
  void OnUpdateTrue(wxUpdateUIEvent& event);
  void OnUpdateFalse(wxUpdateUIEvent& event);

private:
  void PopulateMenuBar();
  void SetNavigationAccelerators(wxMenu* pView);
  void PopulateStatusBar();
  void ConstructMainScreen();
  void ShowStatusText();
  void PostLogMessage(int nKind, const wxString& strText, bool bShowBox);
  // Mode 2 without the idle timer: messages go to the toolkit's log.
  bool IsHostedWithoutIdleTimer() const;
  void DoDisplayInfoMsg(const wxString& strText);
  void DoDisplayNtfMsg(const wxString& strText);
  void DoDisplayWarningMsg(const wxString& strText);
  void DoDisplayErrorMsg(const wxString& strText, bool bShowBox);
  // The toolkit's log at the level when hosted without the idle timer or
  // without a log pane, else a row of the log, which is brought into view.
  void ShowInLog(unsigned long nLevel, const wxString& strText, void (CListLog::*pfnAddRow)(const wchar_t*),
                 bool bRaiseWithoutPane);
  // The open context menu's owner while it still exists, else the host
  // panel.
  wxWindow* GetCommandTarget() const;
  // The connection proxy of the context's server, and the context's
  // repository view when asked for; null when either chain breaks.
  VRM::CConnectionProxy* GetContextProxy(VRO::CReposViewProxy** ppView) const;
  bool RouteCommand(wxEvent& event);
  // What other threads hand to the GUI thread, applied at the start of the
  // next idle pass: refresh requests in the order they came, since a
  // subtree request and one for its node alone depend on it (with one bit
  // each telling which they are), redraws and notifications. The lists
  // hold no more than their kinds need: what another thread wrote reaches
  // the GUI thread's cache line by line.
  struct THandedNotification
  {
    VRM::CConnectionProxyBase* pProxy;
    unsigned int nFirstKey;
    unsigned int nBits;
    unsigned int nSecondKey;
  };
  struct THandovers
  {
    std::vector<CNode*> aRefreshes;
    std::vector<bool> aSubtrees;
    std::vector<CNode*> aRedraws;
    std::vector<THandedNotification> aNotifications;
  };
  void HandOverRefresh(CNode* pNode, bool bSubtree);
  void HandOverRedraw(CNode* pNode);
  void HandOverNotification(const THandedNotification& tNotification);
  void ApplyHandovers();
  // nListedBefore: a subtree refresh covers only the nodes listed before
  // that tick (CNode::NextListingTick); requests joined cover what any of
  // them covers.
  void QueueNodeRefresh(CNodePtr node, bool bRecursive, uint64_t nListedBefore = CNode::LISTED_ANY);
  void RunQueuedSubtreeRefresh(CNode& tNode);
  void RecordNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                          unsigned int nSecondKey);
  void DeliverNotifications();
  void DeliverAsyncReply(int nIndex);
  void HandToWaiters(VRM::CConnectionProxyBase* pProxy, unsigned int nCallID,
                     const std::function<void(CNode&)>& fnHand);
  int FindAsyncEntry(VRM::CConnectionProxyBase* pProxy, unsigned int nCallID) const;
  void RunIdleSteps(bool& bWaitersEmptied);
  void DropIdleQueues();
  // The queue of single refreshes holds a node once, and the node carries
  // the mark of it, so that a request learns at once whether it is there.
  void UnqueueSingleRefresh(int nIndex);
  void ClearSingleRefreshes();
  // Removes the entries of the queue the test picks, the last first.
  void RemoveQueued(VCM::CArray<CNodePtr>& aQueue, const std::function<bool(const CNodePtr&)>& fnPick);
  void SelectNeighbourPsp(int nStep);
  // The repository context's own steps.
  bool ChooseOnlyRepository(bool bAutoSelect);
  void RememberContext(CReposNodeFactory* pFactory);
  void ConnectContextIfAuto();
  CMappingFolderNodePtr ReadSavedPspState(CReposNodeFactory* pFactory, VRO::CReposViewProxy* pView, long& nType);
  void OpenRestoredPsp(long nType, CMappingFolderNodePtr savedWorkspace);
  void CreateReposPerspective(TPspType nType, CReposNodePtr repos,
                              CPerspective* (*pfnMake)(wxWindow*, CReposNodePtr));
  // Selects another perspective in the place of the one at the index of
  // the list, which is about to go or lose its workspace.
  void SelectAwayFrom(const VCM::CArray<CPerspective*>& aPerspectives, int nIndex);
  // The window's settings of the "Main" group, written as it closes.
  void SaveFrameSettings();
  // True when modal dialogs are ended first and the close is asked again after.
  bool EndModalStateFirst(wxCloseEvent& event);
  // Whether a perspective vetoed the close; that one is then selected.
  bool PerspectiveVetoesClose(wxCloseEvent& event);
  void ForgetNodeHandles();
  void OnSplitterSize(wxSizeEvent& event);
  // While a command is routed, the frame closes, the application waits or
  // yields or a worker holds it, the idle pass does nothing but the
  // connection status.
  bool IsIdleWorkHeld() const;
  // A connection node's subtree, refreshed now or, while idle work is
  // held, by the first pass that may.
  void RefreshConnectionSubtree(CNode* pNode);
  // Every server node the application's factory holds.
  static void ForEachServerNode(const std::function<void(CConnectionNode&)>& fnVisit);
  // Each use opens another floating frame, showing the same node.

  void OnRegisterServer(wxCommandEvent& event);
  void OnSelectRepository(wxCommandEvent& event);
  void OnExit(wxCommandEvent& event);
  void OnRefresh(wxCommandEvent& event);
  void OnPreviousPsp(wxCommandEvent& event);
  void OnNextPsp(wxCommandEvent& event);
  void OnViewTBSmall(wxCommandEvent& event);
  void OnViewTBBig(wxCommandEvent& event);
  void OnShowLog(wxCommandEvent& event);
  void OnLaunchOptions(wxCommandEvent& event);
  void OnLaunchUserGuide(wxCommandEvent& event);
  void OnLaunchAdminGuide(wxCommandEvent& event);
  void OnLaunchKnowledgeBase(wxCommandEvent& event);
  void OnLaunchGSWS(wxCommandEvent& event);
  void OnLaunchGSStream(wxCommandEvent& event);
  void OnLaunchGSMerging(wxCommandEvent& event);
  void OnLaunchGSProjects(wxCommandEvent& event);
  void OnHelpAbout(wxCommandEvent& event);
  void OnPspWorkspaces(wxCommandEvent& event);
  void OnPspMyWork(wxCommandEvent& event);
  void OnPspStreams(wxCommandEvent& event);
  void OnPspProjects(wxCommandEvent& event);
  void OnPspMerge(wxCommandEvent& event);
  void OnPspIssues(wxCommandEvent& event);
  void OnPspReports(wxCommandEvent& event);
  void OnPspAdmin(wxCommandEvent& event);
  void OnPspMenu(wxCommandEvent& event);
  void OnMenuHighlight(wxMenuEvent& event);
  void OnUpdateMultiplePsps(wxUpdateUIEvent& event);
  void OnUpdateShowLog(wxUpdateUIEvent& event);
  void OnUpdateOnline(wxUpdateUIEvent& event);
  void OnUpdateGettingStarted(wxUpdateUIEvent& event);
  void OnUpdateWSPsp(wxUpdateUIEvent& event);
  void OnUpdateMyWorkPsp(wxUpdateUIEvent& event);
  void OnUpdateProjectPsp(wxUpdateUIEvent& event);
  void OnUpdateMergePsp(wxUpdateUIEvent& event);
  void OnUpdateIssuesPsp(wxUpdateUIEvent& event);
  void OnUpdateReportsPsp(wxUpdateUIEvent& event);
  void OnMultiProgressEvent(CMultiProgressEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  void OnActivate(wxActivateEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMaximize(wxMaximizeEvent& event);
  void OnConnectionEvent(VRM::CConnectionEvent& event);
  void OnPspInitResize(CPspInitResizeEvent& event);
  void OnLogMsg(CLogMessageEvent& event);

  VCM::CMutex m_tMutex;
  // Guards only the handover list, never held while anything else runs.
  std::mutex m_tHandoverMutex;
  THandovers m_tHandovers;
  CDiffStatusbar* m_pStatusBar;
  wxMenuBar* m_pMenuBar;
  wxMenu* m_pViewMenu;
  CPerspectivesTB* m_pPerspectivesTB;
  CPspTBWorkspacesCtrl* m_pWorkspacesCtrl;
  VCM::CString m_strPspMenuTitle;
  wxPanel* m_pHostPanel;
  wxSplitterWindow* m_pSplitter;
  CListLog* m_pListLog;
  CCommonMenu* m_pContextMenu;
  VCM::CArray<TAsyncMethodItem> m_aAsyncMethods;
  VCM::CArray<TNotificationItem> m_aNotificationSinks;
  bool m_bNotificationsPending;
  VCM::CArray<CNodePtr> m_aSingleRefreshNodes;
  VCM::CArray<CNodePtr> m_aRecursiveRefreshNodes;
  // Nodes the next idle pass marks dirty; the pass empties the list.
  VCM::CArray<CNodePtr> m_aDirtyNodes;
  VCM::CArray<CPerspectivePtr> m_aPspsToHide;
  CMappingFolderNodePtr m_tPendingWorkspace;
  unsigned int m_nWorkspaceUpdates = 0;
  bool m_bRoutingCommand;
  // Read by other threads as they report a connection's status.
  std::atomic<bool> m_bSessionEnding;
  bool m_bIdleNodeRefresh;
  std::atomic<bool> m_bConnectionStatusChanged;
  bool m_bShowLog;
  // The stored divider position waiting for a splitter tall enough to
  // take it; 0 when none waits.
  int m_nPendingLogPosition = 0;
  // Whether ShowLog has put the divider since the log was last split.
  bool m_bLogPlaced = false;
  bool m_bRefreshingFrame;
  CReposNodePtr m_tReposContext;
  bool m_bLogWindowAllowed;
  CDlgConfig m_tSettings;
  COnIdleTimer* m_pIdleTimer;
  VCM::CString m_strPendingStatus;
  bool m_bStatusClearPending = false;
  bool m_bIdleTimerRunning;
  bool m_bModalState;
  // The stored position until the window manager has had its say.
  wxPoint m_tStoredPosition;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
