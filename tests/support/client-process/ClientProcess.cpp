/*
 * Runs the client as a separate process and drives it from outside, as a user at an X display
 * would. The constructor forks it into a process group of its own with its error output in a
 * temporary file. Windows are found by walking the X tree for the client's process ID, and keys
 * and clicks go through xdotool. Reap is the one place that collects the exit status without
 * blocking; the waiting methods build on it, and the recorded exit keeps the destructor from
 * signalling a process already collected.
 */
#include "ClientProcess.h"

#include "ProcessArguments.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace std::chrono_literals;

// A program run to its end with no shell; its standard output, or empty.
std::string RunTool(const std::vector<std::string>& aArgs)
{
  int aPipe[2];
  if (::pipe(aPipe) != 0)
    return std::string();
  // Arguments are prepared before the fork, so the child has nothing to allocate between fork and
  // exec.
  std::vector<std::string> aTexts = aArgs;
  std::vector<char*> aArgv = Pointers(aTexts);
  const pid_t nPid = ::fork();
  if (nPid == 0)
  {
    ::dup2(aPipe[1], 1);
    ::close(aPipe[0]);
    ::close(aPipe[1]);
    ::execvp(aArgv[0], aArgv.data());
    ::_exit(127);
  }
  ::close(aPipe[1]);
  std::string strOut;
  char szBuffer[512];
  // Read to the end before waiting: a child with more output than the pipe holds would otherwise
  // block in write while the parent blocked in waitpid. The end comes only because the parent has
  // closed its own write end.
  for (ssize_t n; (n = ::read(aPipe[0], szBuffer, sizeof(szBuffer))) > 0;)
    strOut.append(szBuffer, static_cast<size_t>(n));
  ::close(aPipe[0]);
  int nStatus = 0;
  if (nPid > 0)
    ::waitpid(nPid, &nStatus, 0);
  // A failed fork, a failed exec (127) and any other nonzero status give an empty string, and so
  // does a success that printed nothing.
  return nPid > 0 && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0 ? strOut : std::string();
}

// A program run to its end with no shell, its output left where it goes;
// true when it ended with status 0.
bool RunsToSuccess(const std::vector<std::string>& aArgs)
{
  std::vector<std::string> aTexts = aArgs;
  std::vector<char*> aArgv = Pointers(aTexts);
  const pid_t nPid = ::fork();
  if (nPid == 0)
  {
    ::execvp(aArgv[0], aArgv.data());
    ::_exit(127);
  }
  int nStatus = 0;
  return nPid > 0 && ::waitpid(nPid, &nStatus, 0) == nPid && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

// A window of the client may go while a walk reads it (a dialog closed by
// the key just sent): the read fails and the walk goes on, where Xlib's own
// handler would end the test program.
int IgnoreVanishedWindows(Display*, XErrorEvent* pError)
{
  // A vanished window is expected and stays quiet; other errors are printed, but the program goes
  // on.
  if (pError->error_code != BadWindow)
    std::fprintf(stderr, "X error %d of request %d\n", pError->error_code, pError->request_code);
  return 0;
}

// The display connection of one call.
class CDisplay
{
public:
  // The error handler belongs to the process, not to this connection, and stays installed after
  // the display is closed.
  CDisplay() : m_pDisplay(XOpenDisplay(nullptr)) { XSetErrorHandler(&IgnoreVanishedWindows); }
  ~CDisplay()
  {
    if (m_pDisplay != nullptr)
      XCloseDisplay(m_pDisplay);
  }
  CDisplay(const CDisplay&) = delete;
  CDisplay& operator=(const CDisplay&) = delete;

  Display* Get() const { return m_pDisplay; }

private:
  Display* m_pDisplay;
};

// The first 32-bit value of the window's property of that type; -1 when it
// has none.
long FirstValue(Display* pDisplay, Window nWindow, const char* pszName, Atom nPropertyType)
{
  Atom nType = None;
  int nFormat = 0;
  unsigned long nItems = 0, nAfter = 0;
  unsigned char* pData = nullptr;
  long nValue = -1;
  // Offset 0 and length 1 ask for a single 32-bit item; a property of another type yields no
  // items. Xlib hands such items over as longs, 8 bytes each on 64-bit Linux, which is why the
  // data is read as unsigned long.
  if (XGetWindowProperty(pDisplay, nWindow, XInternAtom(pDisplay, pszName, False), 0, 1, False, nPropertyType,
                         &nType, &nFormat, &nItems, &nAfter, &pData) == Success &&
      pData != nullptr && nItems == 1 && nFormat == 32)
    nValue = static_cast<long>(*reinterpret_cast<unsigned long*>(pData));
  if (pData != nullptr)
    XFree(pData);
  return nValue;
}

long CardinalProperty(Display* pDisplay, Window nWindow, const char* pszName)
{
  return FirstValue(pDisplay, nWindow, pszName, XA_CARDINAL);
}

std::string Title(Display* pDisplay, Window nWindow)
{
  char* pszName = nullptr;
  std::string strTitle;
  // A window without a name gives an empty title, which WaitForUntitledWindow looks for.
  if (XFetchName(pDisplay, nWindow, &pszName) != 0 && pszName != nullptr)
    strTitle = pszName;
  if (pszName != nullptr)
    XFree(pszName);
  return strTitle;
}

bool IsOnScreen(Display* pDisplay, Window nWindow)
{
  XWindowAttributes tAttributes;
  // IsViewable needs the window and all its ancestors mapped, so one inside a hidden frame does
  // not count.
  return XGetWindowAttributes(pDisplay, nWindow, &tAttributes) != 0 && tAttributes.map_state == IsViewable;
}

// Depth first through the tree: under a window manager the client's window
// sits inside the manager's frame.
Window FindWindow(Display* pDisplay, Window nParent, const std::function<bool(Window)>& fnIsIt)
{
  Window nRoot = 0, nParentOut = 0;
  Window* pChildren = nullptr;
  unsigned int nChildren = 0;
  // A parent that vanished during the walk counts as having no match, and its siblings are still
  // searched.
  if (XQueryTree(pDisplay, nParent, &nRoot, &nParentOut, &pChildren, &nChildren) == 0)
    return 0;
  Window nFound = 0;
  // Each child is tested before its own subtree, and the first match ends the search. The starting
  // window itself is not tested.
  for (unsigned int i = 0; i < nChildren && nFound == 0; ++i)
    nFound = fnIsIt(pChildren[i]) ? pChildren[i] : FindWindow(pDisplay, pChildren[i], fnIsIt);
  if (pChildren != nullptr)
    XFree(pChildren);
  return nFound;
}

// A menu of the process on the screen: a menu bar's or a context menu,
// each a window of its own that the toolkit names by its type.
bool IsShownMenu(Display* pDisplay, Window nWindow, long nPid)
{
  if (CardinalProperty(pDisplay, nWindow, "_NET_WM_PID") != nPid || !IsOnScreen(pDisplay, nWindow))
    return false;
  // The type is an atom, not a cardinal, so CardinalProperty would miss it.
  const long nType = FirstValue(pDisplay, nWindow, "_NET_WM_WINDOW_TYPE", XA_ATOM);
  return nType == static_cast<long>(XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", False)) ||
         nType == static_cast<long>(XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False));
}

// The client keeps ignoring the end signals its starter ignored (nohup, a
// shell's background job), as it should; but a test or benchmark run in the
// background would then hand that on and its signal roads would wait in
// vain. The client is started as a desktop or a terminal starts it: those
// signals at their defaults and none blocked. Only async-signal-safe calls:
// this runs between fork and exec in a program with threads.
void StartAsADesktopWould()
{
  struct sigaction tDefault = {};
  tDefault.sa_handler = SIG_DFL;
  sigemptyset(&tDefault.sa_mask);
  // An ignored signal stays ignored across exec, so it has to be reset here, before the client's
  // program begins.
  for (const int nSignal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
    ::sigaction(nSignal, &tDefault, nullptr);
  // The mask of blocked signals survives exec as well; an empty one lets them all through.
  sigset_t tNone;
  sigemptyset(&tNone);
  ::sigprocmask(SIG_SETMASK, &tNone, nullptr);
}

} // namespace

// Failure does not throw: without the error file or the fork, m_nPid stays at or below 0, and
// Signal, Reap and WaitForExit test for that.
CClientProcess::CClientProcess(const std::string& strProgram, const TEnv& mapEnv, const std::string& strArgv0,
                               const std::string& strWorkingDir)
  : m_nPid(-1), m_bExited(false), m_nStatus(-1)
{
  // A file instead of a pipe: the client can write any amount without someone reading along, and
  // the text is still there after it ends.
  char szErr[] = "/tmp/kolvex-client-err-XXXXXX";
  const int nErr = ::mkstemp(szErr);
  if (nErr < 0)
    return;
  m_strErrPath = szErr;
  // Only the name the client sees as its own changes; the file executed is still strProgram.
  std::vector<std::string> aArgTexts = {strArgv0.empty() ? strProgram : strArgv0};
  std::vector<std::string> aEnvTexts = ChangedEnvironment(mapEnv);
  std::vector<char*> aArgv = Pointers(aArgTexts);
  std::vector<char*> aEnvp = Pointers(aEnvTexts);
  m_nPid = ::fork();
  if (m_nPid == 0)
  {
    ::setpgid(0, 0);
    StartAsADesktopWould();
    const int nNull = ::open("/dev/null", O_RDWR);
    ::dup2(nNull, 0);
    ::dup2(nNull, 1);
    ::dup2(nErr, 2);
    // Done before exec, so a relative strProgram is looked up from the new directory. Status 126
    // means the directory failed, 127 that exec did.
    if (!strWorkingDir.empty() && ::chdir(strWorkingDir.c_str()) != 0)
      ::_exit(126);
    ::execve(strProgram.c_str(), aArgv.data(), aEnvp.data());
    ::_exit(127);
  }
  ::close(nErr);
  // Set by parent and child alike: whichever runs first, the group exists before the parent can
  // signal it.
  if (m_nPid > 0)
    ::setpgid(m_nPid, m_nPid);
}

CClientProcess::~CClientProcess()
{
  // The negative ID kills the whole group, including helpers the client started that stayed in it.
  // Once collected, the ID may belong to another process, so nothing is sent.
  if (m_nPid > 0 && !m_bExited)
  {
    ::kill(-m_nPid, SIGKILL);
    int nStatus = 0;
    ::waitpid(m_nPid, &nStatus, 0);
  }
  if (!m_strErrPath.empty())
    ::unlink(m_strErrPath.c_str());
}

bool CClientProcess::PassFirstStart(std::chrono::milliseconds tLimit)
{
  for (const char* pszTitle : {"Register Server", "Repository Selection"})
  {
    // The limit applies to each dialog in turn, so the two may take twice tLimit together.
    const unsigned long nWindow = WaitForWindow(pszTitle, tLimit);
    if (nWindow == 0 || !SendKeys(nWindow, {"Escape"}))
      return false;
  }
  return true;
}

unsigned long CClientProcess::WaitForWindow(const std::string& strTitle, std::chrono::milliseconds tLimit)
{
  // A match at position 0 only, so the title may go on after strTitle but not begin with other
  // text.
  return WaitForShown([&](const std::string& strName) { return strName.rfind(strTitle, 0) == 0; }, tLimit);
}

unsigned long CClientProcess::WaitForUntitledWindow(std::chrono::milliseconds tLimit)
{
  return WaitForShown([](const std::string& strName) { return strName.empty(); }, tLimit);
}

unsigned long CClientProcess::WaitForShown(const std::function<bool(const std::string&)>& fnTitleFits,
                                           std::chrono::milliseconds tLimit)
{
  const auto tEnd = std::chrono::steady_clock::now() + tLimit;
  CDisplay tDisplay;
  if (tDisplay.Get() == nullptr)
    return 0;
  // Tested before each walk: with a limit of zero no window is looked for.
  while (std::chrono::steady_clock::now() < tEnd)
  {
    Display* pDisplay = tDisplay.Get();
    const Window nWindow = FindWindow(pDisplay, DefaultRootWindow(pDisplay), [&](Window nCandidate) {
      // The process ID is compared first, so other programs' windows cost one request each.
      return CardinalProperty(pDisplay, nCandidate, "_NET_WM_PID") == m_nPid &&
             fnTitleFits(Title(pDisplay, nCandidate)) && IsOnScreen(pDisplay, nCandidate);
    });
    if (nWindow != 0)
      return nWindow;
    // An ended client will show nothing more, so the wait stops early instead of running out the
    // limit.
    if (Reap())
      return 0;
    std::this_thread::sleep_for(20ms);
  }
  return 0;
}

CHeldDumpFile CClientProcess::HeldDumpFile() const
{
  return CHeldDumpFile(m_nPid);
}

bool CClientProcess::Focus(unsigned long nWindow) const
{
  // With --sync, xdotool returns once the focus has arrived, so keys sent next go to this window.
  return RunsToSuccess({"xdotool", "windowfocus", "--sync", std::to_string(nWindow)});
}

bool CClientProcess::SendKeys(unsigned long nWindow, const std::vector<std::string>& aKeys) const
{
  // One xdotool run carries out its commands in order. Window 5 and Escape become: xdotool
  // windowfocus --sync 5 key --clearmodifiers Escape.
  std::vector<std::string> aArgs = {"xdotool"};
  // Window 0 leaves the focus alone, and the keys go to whatever has it.
  if (nWindow != 0)
    aArgs.insert(aArgs.end(), {"windowfocus", "--sync", std::to_string(nWindow)});
  aArgs.insert(aArgs.end(), {"key", "--clearmodifiers"});
  aArgs.insert(aArgs.end(), aKeys.begin(), aKeys.end());
  return RunsToSuccess(aArgs);
}

bool CClientProcess::WaitForMenu(std::chrono::milliseconds tLimit) const
{
  // Being const, this cannot call Reap: if the client ends, it waits out the full limit.
  const auto tEnd = std::chrono::steady_clock::now() + tLimit;
  CDisplay tDisplay;
  Display* pDisplay = tDisplay.Get();
  if (pDisplay == nullptr)
    return false;
  while (std::chrono::steady_clock::now() < tEnd)
  {
    const Window nMenu = FindWindow(pDisplay, DefaultRootWindow(pDisplay),
                                    [&](Window nCandidate) { return IsShownMenu(pDisplay, nCandidate, m_nPid); });
    if (nMenu != 0)
      return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

bool CClientProcess::OpenMenu(unsigned long nWindow, const std::string& strKey,
                              std::chrono::milliseconds tLimit) const
{
  // No menu is awaited when the key could not be sent.
  return SendKeys(nWindow, {strKey}) && WaitForMenu(tLimit);
}

bool CClientProcess::Click(unsigned long nWindow, int nX, int nFromBottom, int nButton) const
{
  int nHeight = 0;
  {
    // Scoped so that this connection is closed before xdotool opens its own.
    CDisplay tDisplay;
    XWindowAttributes tAttributes;
    if (tDisplay.Get() == nullptr || XGetWindowAttributes(tDisplay.Get(), nWindow, &tAttributes) == 0)
      return false;
    nHeight = tAttributes.height;
  }
  // In a window 600 high, nFromBottom 20 gives y 580. The closing getmouselocation prints a line,
  // which makes RunTool's result nonempty on success; moving and clicking print nothing.
  return !RunTool({"xdotool", "mousemove", "--window", std::to_string(nWindow), std::to_string(nX),
                   std::to_string(nHeight - nFromBottom), "click", std::to_string(nButton), "getmouselocation"})
            .empty();
}

bool CClientProcess::RequestClose(unsigned long nWindow) const
{
  CDisplay tDisplay;
  Display* pDisplay = tDisplay.Get();
  if (pDisplay == nullptr)
    return false;
  // The message a window manager sends for its close button: the client may ask the user or
  // refuse, so follow up with WaitForExit.
  XEvent tEvent = {};
  tEvent.xclient.type = ClientMessage;
  tEvent.xclient.window = nWindow;
  tEvent.xclient.message_type = XInternAtom(pDisplay, "WM_PROTOCOLS", False);
  tEvent.xclient.format = 32;
  tEvent.xclient.data.l[0] = static_cast<long>(XInternAtom(pDisplay, "WM_DELETE_WINDOW", False));
  tEvent.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server sends the event to the client that created the window.
  const bool bSent = XSendEvent(pDisplay, nWindow, False, NoEventMask, &tEvent) != 0;
  // Waits until the server has handled the event, so an error about the window arrives while the
  // connection is open.
  XSync(pDisplay, False);
  return bSent;
}

bool CClientProcess::Signal(int nSignal) const
{
  // The test on m_nPid matters: kill with -1 would signal every process it may. Only the client
  // gets the signal, not its group.
  return m_nPid > 0 && ::kill(m_nPid, nSignal) == 0;
}

std::string CClientProcess::WindowClass(unsigned long nWindow) const
{
  const std::string strOut = RunTool({"xprop", "-id", std::to_string(nWindow), "WM_CLASS"});
  // From WM_CLASS(STRING) = "a", "b" the separator is found at 16, and the text from 19 on is
  // returned, quotes included. Without the property there is no separator and the result is empty.
  const size_t nEquals = strOut.find(" = ");
  if (nEquals == std::string::npos)
    return std::string();
  std::string strValue = strOut.substr(nEquals + 3);
  while (!strValue.empty() && strValue.back() == '\n')
    strValue.pop_back();
  return strValue;
}

bool CClientProcess::Reap()
{
  int nStatus = 0;
  // waitpid gives 0 while the client runs. A collected child cannot be waited for again, so the
  // recorded exit is checked first.
  if (m_bExited || m_nPid <= 0 || ::waitpid(m_nPid, &nStatus, WNOHANG) != m_nPid)
    return m_bExited;
  m_bExited = true;
  // Exit status 3 is kept as 3; an end by signal becomes -1.
  m_nStatus = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
  return true;
}

int CClientProcess::WaitForExit(std::chrono::milliseconds tLimit)
{
  if (m_nPid <= 0)
    return -1;
  const auto tEnd = std::chrono::steady_clock::now() + tLimit;
  // Reap comes first, so a client that has already ended is noticed even with a zero limit.
  while (!Reap() && std::chrono::steady_clock::now() < tEnd)
    std::this_thread::sleep_for(1ms);
  if (m_bExited)
    return m_nStatus;
  ::kill(-m_nPid, SIGKILL);
  // SIGKILL cannot be caught, so this blocking wait ends soon and leaves no zombie.
  int nStatus = 0;
  ::waitpid(m_nPid, &nStatus, 0);
  // m_nStatus is still -1, so later calls return -1 as well.
  m_bExited = true;
  return -1;
}

std::string CClientProcess::ReadStderr() const
{
  // Can be read while the client runs, and then holds what it has written so far.
  std::ifstream tIn(m_strErrPath);
  std::stringstream tText;
  tText << tIn.rdbuf();
  return tText.str();
}

} // namespace TEST
} // namespace KOLVEX
