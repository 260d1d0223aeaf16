#pragma once
// The application object of the graphical client: the one object wxWidgets
// makes for the process, reached through wxGetApp().

#include "KVXPlatformTypes.h"
#include "VCMArray.h"
#include "VCMLinkedList.h"
#include "VCMMutex.h"
#include "VCMString.h"
#include "VCMStringPool.h"
#include "VCMStringRef.h"
#include "VWXApplicationBase.h"
#include "VWXClientSide.h"
#include "VWXCommandWorker.h"
#include "VWXNodePtr.h"
#include "VWXServerNodeFactory.h"
#include "VRWObjectRef.h"

#include <wx/filesys.h>
#include <wx/intl.h>

#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <vector>

class wxTopLevelWindow;
class wxWindowDisabler;

namespace KOLVEX {

namespace VRM {
class CConnectDB;
class CConnection;
class CConnectionEvent;
} // namespace VRM

namespace MCE {
class CProviderList;
} // namespace MCE

namespace VWX {

class CCrashHandler;
class CExitSignals;
class CModalExit;
class CFrame;
class CMappingNodeFactory;
class CNode;
class IWndDetail;

// True while ProcessUpdateEvents works through the queue.
extern bool s_bUpdatingQueueItems;

class CApplication : public CApplicationBase
{
public:
  enum TAppMode : int32_t
  {
    // The full client.
    APP_MODE_GUI = 0,
    // Inside a host program, which runs the event loop.
    APP_MODE_HOSTED = 2,
    // The workspace monitor, with and without the crash handler.
    APP_MODE_WS_MONITOR = 3,
    APP_MODE_WS_MONITOR_NO_CRASH_HANDLER = 4
  };

  // One queued file update. The path refers into the update path pool, so
  // copies share it; type and flag belong to the producer.
  struct TUpdateEvent
  {
    TUpdateEvent() : m_nType(0), m_bFlag(false) {}

    int32_t m_nType;
    VCM::CStringRef m_tPath;
    bool m_bFlag;
  };

  CApplication();
  ~CApplication() override;

  bool OnInit() override;
  int OnExit() override;
  bool OnExceptionInMainLoop() override;
  // The toolkit drops exceptions of window events only; queued events
  // (CallAfter, events posted from threads) and idle handlers get the same
  // treatment here.
  void ProcessPendingEvents() override;
  bool ProcessIdle() override;

  wxWindow* GetVisibleFrame() override;
  bool AppModeUI() const override { return m_nAppMode == APP_MODE_HOSTED; }

  // The client's application object, or null while none runs (or another
  // kind of application does).
  static CApplication* GetInstance() { return dynamic_cast<CApplication*>(wxAppConsole::GetInstance()); }

  void SetFrame(CFrame* pFrame) { m_pFrame = pFrame; }
  CFrame* GetFrame() const { return m_pFrame; }
  void SetAppMode(TAppMode nMode) { m_nAppMode = nMode; }
  TAppMode GetAppMode() const { return m_nAppMode; }

  MCE::CProviderList* GetProviderList();
  // Appends the worker and asks for an idle pass.
  void AddCommandWorker(ICommandWorker* pWorker);
  void RemoveCommandWorker(ICommandWorker* pWorker);
  int GetCommandWorkerCount() const { return m_lstCommandWorkers.GetCount(); }
  // Lets a test give the application a window disabler to release.
  void SetWindowDisabler(wxWindowDisabler* pDisabler) { m_pWindowDisabler = pDisabler; }
  VRM::CConnectDB* GetConnectDB() const { return m_pConnectDB; }
  CServerNodeFactory& GetServerNodeFactory() { return m_tServerNodeFactory; }
  // Refreshed by the next idle pass that may touch windows; queued once.
  void AddDeferredRefresh(IWndDetail* pWindow);
  // A detail window that goes is no longer refreshed later.
  void RemoveDeferredRefresh(IWndDetail* pWindow);
  const VCM::CArray<IWndDetail*>& GetDeferredRefreshes() const { return m_aDeferredRefreshes; }
  // Nodes are deleted by the next idle pass, never while an event of their
  // own is being handled; the same node may be queued more than once.
  void AddDeferredNodeDelete(CNodePtr node);
  // A node that goes by other means leaves the queue; compared by address.
  void PurgeDeferredNodeDelete(const CNode* pNode);
  // Deletes the queued nodes, and the children their deletion queues, in
  // order.
  void ProcessDeferredNodeDeletes();
  // While a window's background work still shows nodes a refresh may have
  // dropped, the idle pass keeps the queued nodes; holds are counted.
  void HoldNodeDeletes() { ++m_nNodeDeleteHolds; }
  void ReleaseNodeDeletes();
  bool AreNodeDeletesHeld() const { return m_nNodeDeleteHolds > 0; }
  // Where dialogs, pages and pictures are read from: the archive's
  // location as VCM::GetResourcePath gives it, for every reader at once.
  void UseResourceArchive(const VCM::CString& strPath);
  const VCM::CString& GetResourceArchivePath() const { return m_strResourcePath; }
  wxFileSystem& GetResourceFileSystem() { return m_tResourceFS; }
  const wxWindowDisabler* GetWindowDisabler() const { return m_pWindowDisabler; }

  bool CreateAppDir(const wxString& strDir);
  bool CheckAppDirAccess(const wxString& strDir);

  // The connections every idle pass polls: raw pointers, not owned; a
  // connection adds itself when made and removes itself when destroyed,
  // on whichever thread that is (clones are made and freed on workers).
  void AddConnection(VRM::CConnection* pConnection);
  void RemoveConnection(VRM::CConnection* pConnection);
  bool IsPolledConnection(const VRM::CConnection* pConnection) const;
  // Any thread: queues a file update for the next idle pass that is not
  // waiting. The type and the flag are the producer's.
  void AddUpdateEvent(int nType, const wchar_t* pszPath, bool bFlag);
  // Works through the queue and empties it, whatever happens on the way.
  void ProcessUpdateEvents();
  // The workspace managing the local path, with its node factory in
  // pFactory; an empty reference, and pFactory untouched, when none does.
  VRW::TObjectRef<VRW::CWorkspace> FindWorkspaceForPath(const VCM::CFilePath& path, CMappingNodeFactory*& pFactory);
  // One idle pass asked for, however often this is called before it starts.
  void DoWakeUpIdle();
  // Hands the event to every registered command worker, oldest first. An
  // event raised on a worker's thread does not reach them (see the source).
  void HandleConnectionEvent(const VRM::CConnectionEvent& event);
  // Lets pending GUI events run once, unless the idle handler is running.
  void YieldForProcessEvents();
  // True only while YieldForProcessEvents runs the toolkit's yield.
  bool IsYielding() const { return m_bYielding; }
  // The same of the running application; false without one.
  static bool IsInstanceYielding()
  {
    const CApplication* pApp = GetInstance();
    return pApp != nullptr && pApp->IsYielding();
  }
  // Open method calls and progress runs; the busy cursor shows while any
  // are open. The count never goes below 0.
  void IncrementWaitCount();
  void DecrementWaitCount();
  int GetWaitCount() const { return m_nWaitCount.load(); }
  // A yield counted as a wait, so that no idle work runs inside it.
  virtual bool Yield(bool bOnlyIfNeeded);
  void SendInProgressEvent(bool bInProgress) { m_bInProgressAnnounced = bInProgress; }
  bool IsInProgressAnnounced() const { return m_bInProgressAnnounced.load(); }
  // The progress dialog's state: one more wait, and every other top-level
  // window disabled until the busy cursor ends.
  void BeginProgressDlg();
  void EndProgressDlg();
  bool IsProgressDlgActive() const { return m_bProgressDlgActive; }
  // Ends the busy cursor when no progress dialog and no wait still need
  // it; true first forgets every outstanding wait.
  void EnableWindowsAfterYield(bool bReset);
  // Shows the busy cursor once; the one modal dialog open, if any, is
  // disabled with it so that it takes no input meanwhile.
  void BeginBusyCursor();
  // Releases the cursor, the disabled dialog and the window disabler
  // together.
  void EndBusyCursor();
  bool IsBusyCursorShown() const { return m_bBusyCursorShown; }
  // Queues a window for raising at an idle pass once it is enabled; a
  // window already queued is kept once.
  void AddDeferredWindowRaise(wxTopLevelWindow* pWindow);
  const VCM::CArray<long>& GetDeferredRaises() const { return m_aDeferredRaises; }

  // A message box; returns the toolkit's identifier of the button pressed,
  // or the remembered answer of the name. bOwnDialog shows even a plain
  // message in the client's dialog, which draws the style's icon.
  int DisplayMessage(const VCM::CString& strMessage, long nStyle, wxWindow* pParent, const VCM::CString& strCaption,
                     const VCM::CString& strName, bool bOwnDialog = false);
  // No toolkit window is made around a host's native window.
  wxWindow* CreateParentWindows(void* /*pHostWindow*/) { return nullptr; }
  void ReleaseParentWindows(void* /*pHostWindow*/) {}
  void SetCallerWindow(void* /*pHostWindow*/) {}
  // Runs inside the fatal-signal handler: hands over to the crash-report
  // program prepared at start-up and ends the process.
  void OnFatalException() override;

  // The language the client starts in for the system language's
  // information (null when there is none): English for a language written
  // right to left, else the system default.
  static int ChooseLanguage(const wxLanguageInfo* pInfo);
  // The language the toolkit is asked for: ChooseLanguage's when
  // pfnInstalled finds its locale, else English when it finds that, else
  // wxLANGUAGE_UNKNOWN, for which the client runs in C.UTF-8.
  // wxLANGUAGE_DEFAULT is the locale the environment names.
  static int ChooseInstalledLanguage(const wxLanguageInfo* pInfo, bool (*pfnInstalled)(int));
  // True when no installed locale served and the client runs in C.UTF-8.
  bool IsInLocaleFallback() const { return m_bLocaleFallback; }
  // The orderly close File > Exit starts, asked for from outside the
  // event loop (a signal); ends the loop when there is no frame to close.
  void RequestExit();
  // Null before the start and after the end; see CModalExit.
  CModalExit* GetModalExit() const { return m_pModalExit; }

  void OnIdle(wxIdleEvent& event);
  void OnQueryEndSession(wxCloseEvent& event);

private:
  void PrepareToolkit();
  void PrepareLocale();
  void ListenForExitSignals();
  bool InitialiseAppDataDir();
  void CreateFrame();
  // Steps of the idle pass.
  bool GiveWorkersTheirTurn();
  void PollConnections();
  VRM::CConnection* TakePolledConnection(int& nIndex);
  void StepPastPolledConnection(int& nIndex, const VRM::CConnection* pConnection);
  void TellCommandWorkers(const VRM::CConnectionEvent& event);
  void ProcessDeferredRefreshes();
  void ProcessDeferredRaises();
  // After a yield whose idle pass left the deferred work.
  void WakeUpIdleAfterYield();
  void ProcessQueuedUpdates();
  void ProcessUpdate(VRW::CWorkspace& tWorkspace, CMappingNodeFactory& tFactory, const VCM::CString& strPath,
                     const VCM::CFilePath& tRelative);
  // Everything the crash handler needs is made before any crash.
  void PrepareCrashHandler();
  void ReleaseCrashHandler();

  VCM::CMutex m_tUpdateQueueLock;
  CFrame* m_pFrame;
  TAppMode m_nAppMode;
  wxLocale m_tLocale;
  VCM::CLinkedList<ICommandWorker> m_lstCommandWorkers;
  // Set once the exit has begun finishing the workers: none takes an idle
  // turn after, so none completes or deletes itself under that walk.
  bool m_bFinishingWorkers = false;
  VCM::CArray<long> m_aDeferredRaises;
  VCM::CArray<CNodePtr> m_aDeferredDeletes;
  VCM::CArray<IWndDetail*> m_aDeferredRefreshes;
  VRM::CConnectDB* m_pConnectDB;
  VCM::CString m_strResourcePath;
  wxFileSystem m_tResourceFS;
  wxWindowDisabler* m_pWindowDisabler;
  long m_nDisabledDialog;
  // Changed by worker threads as well as by the GUI thread.
  std::atomic<int> m_nWaitCount;
  MCE::CProviderList* m_pProviderList;
  CServerNodeFactory m_tServerNodeFactory;
  // Guards the polled list: workers add and remove clones while the GUI
  // thread's idle pass walks it.
  mutable VCM::CMutex m_tPolledLock;
  VCM::CArray<VRM::CConnection*> m_aPolledConnections;
  VCM::CStringPool m_tUpdatePathPool;
  VCM::CArray<TUpdateEvent> m_aUpdateEvents;
  int m_nIdleDepth;
  int m_nNodeDeleteHolds = 0;
  bool m_bBusyCursorShown;
  bool m_bIdleWakeUpPending;
  bool m_bProgressDlgActive;
  std::atomic<bool> m_bInProgressAnnounced;
  bool m_bYielding;
  // An idle pass ran inside the current yield and left its deferred work.
  bool m_bIdlePassedOverInYield = false;
  // Locale and handlers are set up once per toolkit run, even when OnInit
  // runs again after a failed start.
  bool m_bToolkitPrepared;
  CCrashHandler* m_pCrashHandler;
  CExitSignals* m_pExitSignals;
  CModalExit* m_pModalExit;
  bool m_bLocaleFallback;
  // What the connection layer reaches the client through, installed for
  // the life of this object.
  CClientSide m_tClientSide;
  // The deletion queue is walked from this entry on, and where each queued
  // node's entries are is kept, so that a pass over many nodes, each of
  // which purges itself on deletion, stays linear.
  int m_nDeferredDeleteHead = 0;
  std::unordered_map<const CNode*, std::vector<int>> m_mapDeferredDeleteEntries;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX

wxDECLARE_APP(KOLVEX::VWX::CApplication);
