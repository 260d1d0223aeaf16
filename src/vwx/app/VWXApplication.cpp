#include "VWXApplication.h"

#include "KVXBaseException.h"
#include "MCEProviderList.h"
#include "VCMDebugTrace.h"
#include "VCMDirectories.h"
#include "VCMResourcePath.h"
#include "VCMResources.h"
#include "VCMUserWarning.h"
#include "VROOptionsConfig.h"
#include "VWXCoreServices.h"
#include "VWXCrashHandler.h"
#include "VWXExceptionText.h"
#include "VWXFrame.h"
#include "VWXKitHost.h"
#include "VWXMultiProgressDlg.h"
#include "VWXStartProbe.h"
#include "VWXToolkitSettings.h"
#include "VWXExitSignals.h"
#include "VWXModalExit.h"

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(KOLVEX::VWX::CApplication);

namespace KOLVEX {
namespace VWX {

namespace {

// The program's name, which desktop entries and the window's resource name
// know it by; the display name is the window's class and the captions'.
const wchar_t APP_NAME[] = L"kolvex-gui";
const char APP_NAME_UTF8[] = "kolvex-gui";
const wchar_t APP_DISPLAY_NAME[] = L"Kolvex";
const int APP_DIR_MODE = 0750;
// Where neither the user's language nor English is installed: UTF-8 text
// without anybody's language.
const char FALLBACK_LOCALE[] = "C.UTF-8";
const wchar_t FALLBACK_LOCALE_LINE[] =
  L"The locale of the system language is not installed and no English one is: Kolvex runs in the C.UTF-8 locale.";
// English as the toolkit names it, then as most systems install it.
const int ENGLISH_LANGUAGES[] = {wxLANGUAGE_ENGLISH, wxLANGUAGE_ENGLISH_US};

// The system default is the locale the environment names, which the C
// library either has or lacks; the current locale is left as it was.
bool IsLanguageInstalled(int nLanguage)
{
  if (nLanguage != wxLANGUAGE_DEFAULT)
    return wxLocale::IsAvailable(nLanguage);
  const char* pszCurrent = std::setlocale(LC_ALL, nullptr);
  const std::string strCurrent = pszCurrent != nullptr ? pszCurrent : "C";
  const bool bInstalled = std::setlocale(LC_ALL, "") != nullptr;
  std::setlocale(LC_ALL, strCurrent.c_str());
  return bInstalled;
}

// The core's warnings for the user go to the log pane, as the client's own
// do: the toolkit's log would stop the user with a box for a line that
// needs no answer. Off the GUI thread, or before the frame, they go to the
// toolkit's log.
bool WarnInLogPane(const wxString& strText)
{
  return wxIsMainThread() && CKitHost::DisplayWarningMsg(strText);
}

} // namespace

wxBEGIN_EVENT_TABLE(CApplication, CApplicationBase)
  EVT_IDLE(CApplication::OnIdle)
  EVT_QUERY_END_SESSION(CApplication::OnQueryEndSession)
wxEND_EVENT_TABLE()

CApplication::CApplication()
  : m_pFrame(nullptr), m_nAppMode(APP_MODE_GUI), m_aDeferredRaises(0), m_aDeferredDeletes(0),
    m_aDeferredRefreshes(0), m_pConnectDB(nullptr), m_pWindowDisabler(nullptr), m_nDisabledDialog(0),
    m_nWaitCount(0), m_pProviderList(nullptr), m_aPolledConnections(0), m_aUpdateEvents(0), m_nIdleDepth(0),
    m_bBusyCursorShown(false), m_bIdleWakeUpPending(false), m_bProgressDlgActive(false),
    m_bInProgressAnnounced(false), m_bYielding(false), m_bToolkitPrepared(false), m_pCrashHandler(nullptr),
    m_pExitSignals(nullptr), m_pModalExit(nullptr), m_bLocaleFallback(false), m_tClientSide(*this)
{
  VRM::InstallClientSide(&m_tClientSide);
  m_pConnectDB = TCoreServices::Get().pfnCreateConnectDB();
}

// OnExit has normally released both; a throwing deletion ends the clean-up
// here rather than leaving the destructor by an exception.
CApplication::~CApplication()
{
  try
  {
    // The toolkit counts busy cursors for the process: one begun by a
    // refresh during the toolkit's clean-up would stay on for the next
    // application of the process.
    if (m_bBusyCursorShown)
      wxEndBusyCursor();
    m_bBusyCursorShown = false;
    delete m_pExitSignals;
    m_pExitSignals = nullptr;
    delete m_pModalExit;
    m_pModalExit = nullptr;
    delete m_pWindowDisabler;
    m_pWindowDisabler = nullptr;
    delete m_pCrashHandler;
    m_pCrashHandler = nullptr;
    if (m_pProviderList != nullptr)
    {
      MCE::CProviderList* pList = m_pProviderList;
      m_pProviderList = nullptr;
      TCoreServices::Get().pfnDeleteProviderList(pList);
    }
  }
  catch (...)
  {
  }
  // Connections that outlive the application find nobody to tell.
  VRM::RemoveClientSide(&m_tClientSide);
}

int CApplication::ChooseLanguage(const wxLanguageInfo* pInfo)
{
  if (pInfo != nullptr && pInfo->LayoutDirection == wxLayout_RightToLeft)
    return wxLANGUAGE_ENGLISH;
  return wxLANGUAGE_DEFAULT;
}

// English is tried where the language chosen is not installed: the
// user's own, or English itself for a language written right to left.
int CApplication::ChooseInstalledLanguage(const wxLanguageInfo* pInfo, bool (*pfnInstalled)(int))
{
  const int nLanguage = ChooseLanguage(pInfo);
  if (pfnInstalled(nLanguage))
    return nLanguage;
  for (int nEnglish : ENGLISH_LANGUAGES)
  {
    if (nEnglish != nLanguage && pfnInstalled(nEnglish))
      return nEnglish;
  }
  return wxLANGUAGE_UNKNOWN;
}

bool CApplication::OnInit()
{
  if (m_pFrame != nullptr)
    return true;
  VRO::COptionsConfig tOptions;
  VCM::CDebugTrace::SetTraceMask(tOptions.GetTraceMask());
  if (m_nAppMode == APP_MODE_GUI || m_nAppMode == APP_MODE_WS_MONITOR)
    PrepareCrashHandler();
  if (m_nAppMode == APP_MODE_GUI || m_nAppMode == APP_MODE_WS_MONITOR ||
      m_nAppMode == APP_MODE_WS_MONITOR_NO_CRASH_HANDLER)
    ListenForExitSignals();
  if (m_pModalExit == nullptr)
    m_pModalExit = new CModalExit([this]() -> wxTopLevelWindow* { return IsProgressDlgActive() ? GetProgressWindowRaw() : nullptr; },
                                  [this] { RequestExit(); }, m_nAppMode != APP_MODE_HOSTED);
  PrepareToolkit();
  UseResourceArchive(VCM::GetResourcePath(tOptions.GetGUITheme(), nullptr, m_tLocale.GetCanonicalName(), true));
  if (!InitialiseAppDataDir())
    return false;
  wxXmlResource::Get()->InitAllHandlers();
  VCM::CUserWarning::SetSink(&WarnInLogPane);
  CreateFrame();
  if (m_bLocaleFallback)
    m_pFrame->DisplayInfoMsg(FALLBACK_LOCALE_LINE);
  if (m_nAppMode != APP_MODE_GUI)
    return true;
  try
  {
    m_pFrame->InitialiseRepos();
  }
  catch (const EBaseException& e)
  {
    wxLogError("Exception during repository initialisation: %s", wxString(e.GetErrorMessage()));
  }
  return true;
}

// Locale, name, file-system and image handlers. A retry after a failed
// start reuses the running toolkit, and the locale may be set only once.
void CApplication::PrepareToolkit()
{
  if (!m_bToolkitPrepared)
    PrepareLocale();
  SetAppName(APP_NAME);
  SetAppDisplayName(APP_DISPLAY_NAME);
  if (m_nAppMode != APP_MODE_HOSTED)
    CToolkitSettings::SetProgramName(APP_NAME_UTF8);
  if (!m_bToolkitPrepared)
  {
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    wxInitAllImageHandlers();
  }
  m_bToolkitPrepared = true;
}

// The toolkit is asked only for a language whose locale is installed: for
// another it would set the plain C locale, which cannot hold the text of a
// file name beyond ASCII, and say so in a box at every start. The fallback
// is quiet here; the log pane has its line once the frame is up. The
// toolkit has taken its writing direction from the environment's
// language, which the fallback does not run in.
void CApplication::PrepareLocale()
{
  const int nLanguage =
    ChooseInstalledLanguage(wxLocale::GetLanguageInfo(wxLocale::GetSystemLanguage()), &IsLanguageInstalled);
  if (nLanguage != wxLANGUAGE_DEFAULT)
    CToolkitSettings::SetLeftToRight();
  if (nLanguage != wxLANGUAGE_UNKNOWN)
  {
    m_tLocale.Init(nLanguage, wxLOCALE_LOAD_DEFAULT);
    VCM::AddCatalog(&m_tLocale);
    return;
  }
  std::setlocale(LC_ALL, FALLBACK_LOCALE);
  m_bLocaleFallback = true;
}

bool CApplication::InitialiseAppDataDir()
{
  VCM::CString strDir;
  if (!VCM::GetAppDataDir(strDir))
  {
    wxLogError("Failed to find application data directory");
    return false;
  }
  const bool bUsable = wxDirExists(strDir) ? CheckAppDirAccess(strDir) : CreateAppDir(strDir);
  if (!bUsable)
  {
    wxLogError("Failed to access application directory %s", wxString(strDir));
    return false;
  }
  return true;
}

// A frame that failed half-way is not kept: the next OnInit would take it
// for a finished start.
void CApplication::CreateFrame()
{
  std::unique_ptr<CFrame> pFrame(new CFrame);
  m_pFrame = pFrame.get();
  try
  {
    pFrame->Initialise();
    SetTopWindow(pFrame.get());
    if (m_nAppMode == APP_MODE_GUI)
      CToolkitSettings::PrepareFirstShow(pFrame.get());
    pFrame->Show(m_nAppMode == APP_MODE_GUI);
  }
  catch (...)
  {
    m_pFrame = nullptr;
    SetTopWindow(nullptr);
    throw;
  }
  pFrame.release();
}

bool CApplication::CreateAppDir(const wxString& strDir)
{
  if (VCM::EnsureDirectoryExists(VCM::CString(strDir), true, APP_DIR_MODE))
    return true;
  VCM::CString strMessage;
  strMessage.DoFormatUnicode(L"Failed to create the directory '%s'.", strDir.wc_str());
  DisplayMessage(strMessage, wxOK | wxICON_ERROR, nullptr, VCM::CString(), VCM::CString());
  return false;
}

void CApplication::UseResourceArchive(const VCM::CString& strPath)
{
  m_strResourcePath = strPath;
  m_tResourceFS.ChangePathTo(m_strResourcePath, true);
  VCM::CResourcePath::SetZipPath(m_strResourcePath);
}

bool CApplication::CheckAppDirAccess(const wxString& strDir)
{
  const wxCharBuffer tName = strDir.fn_str();
  const char* pszName = tName.data() != nullptr ? tName.data() : "";
  if (::access(pszName, R_OK | W_OK) == 0)
    return true;
  VCM::CString strMessage;
  strMessage.DoFormatUnicode(L"You do not have access to the '%s' directory.", strDir.wc_str());
  DisplayMessage(strMessage, wxOK | wxICON_ERROR, nullptr, VCM::CString(), VCM::CString());
  return false;
}

int CApplication::OnExit()
{
  VCM::CUserWarning::SetSink(nullptr);
  TCoreServices& tCore = TCoreServices::Get();
  // Windows a wait left disabled are enabled again while the nodes they
  // show still live: enabling a window runs the toolkit's handlers (a tool
  // under the pointer puts its help in the status bar, which paints the
  // frame with every list on it).
  delete m_pWindowDisabler;
  m_pWindowDisabler = nullptr;
  // A task's thread still running may use a connection's proxy (a load's
  // progress, its calls): it ends before the connections are deleted.
  // What a worker frees then may yield to the event loop (an update's
  // record ends its progress dialog): no worker takes its idle turn there.
  m_bFinishingWorkers = true;
  for (__POSITION* pAt = m_lstCommandWorkers.GetHeadPosition(); pAt != nullptr;)
    m_lstCommandWorkers.GetNext(pAt)->FinishBeforeConnectionsClose();
  // The servers' connections close while the client side and the local
  // connection database still stand.
  m_tServerNodeFactory.Empty();
  delete m_pExitSignals;
  m_pExitSignals = nullptr;
  delete m_pModalExit;
  m_pModalExit = nullptr;
  OnExitBase();
  tCore.pfnDeleteUpdateQueue();
  // Unlinked before deletion, so the list never holds a deleted worker
  // whatever its destructor does.
  __POSITION* pPosition = m_lstCommandWorkers.GetHeadPosition();
  while (pPosition != nullptr)
  {
    __POSITION* pCurrent = pPosition;
    ICommandWorker* pWorker = m_lstCommandWorkers.GetNext(pPosition);
    m_lstCommandWorkers.RemoveAt(pCurrent);
    delete pWorker;
  }
  tCore.pfnDeflateCleanup();
  tCore.pfnInflateCleanup();
  if (m_pProviderList != nullptr)
  {
    tCore.pfnDeleteProviderList(m_pProviderList);
    m_pProviderList = nullptr;
  }
  if (m_pConnectDB != nullptr)
  {
    tCore.pfnDeleteConnectDB(m_pConnectDB);
    m_pConnectDB = nullptr;
  }
  // An orderly end leaves no dump file; a crash in what follows ends the
  // process as a crash without a handler would.
  ReleaseCrashHandler();
  return 0;
}

void CApplication::ListenForExitSignals()
{
  if (m_pExitSignals == nullptr)
    m_pExitSignals = new CExitSignals([this] { RequestExit(); });
}

// The menu's own command, so that every road meets the frame's close
// handler with its saving and vetoes as File > Exit does.
void CApplication::RequestExit()
{
  if (m_pFrame == nullptr)
  {
    ExitMainLoop();
    return;
  }
  wxCommandEvent tExit(wxEVT_MENU, wxID_EXIT);
  tExit.SetEventObject(m_pFrame);
  m_pFrame->GetEventHandler()->AddPendingEvent(tExit);
}

// The client goes on after a fault that reached its loop, as a user would
// want, but not silently: the line goes to standard error, where a test and
// whoever started the client see it. Not to the log pane: posted from here
// in the hosted frame it stopped the loop.
bool CApplication::OnExceptionInMainLoop()
{
  wxString strText;
  strText.Printf(L"Unhandled exception in the main loop - '%s'", ExceptionText(std::current_exception()));
  std::fprintf(stderr, "%s\n", strText.utf8_string().c_str());
  return true;
}

void CApplication::ProcessPendingEvents()
{
  for (;;)
  {
    try
    {
      CApplicationBase::ProcessPendingEvents();
      return;
    }
    catch (...)
    {
      if (!OnExceptionInMainLoop())
        throw;
    }
  }
}

bool CApplication::ProcessIdle()
{
  try
  {
    return CApplicationBase::ProcessIdle();
  }
  catch (...)
  {
    if (!OnExceptionInMainLoop())
      throw;
  }
  return false;
}

MCE::CProviderList* CApplication::GetProviderList()
{
  if (m_pProviderList == nullptr)
    m_pProviderList = TCoreServices::Get().pfnCreateProviderList();
  return m_pProviderList;
}

void CApplication::OnQueryEndSession(wxCloseEvent& event)
{
  if (m_pFrame != nullptr)
    m_pFrame->OnQueryEndSession(event);
  else
    event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
