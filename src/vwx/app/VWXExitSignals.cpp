#include "VWXExitSignals.h"

#include <wx/app.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace KOLVEX {
namespace VWX {

namespace {

// The byte the destructor writes to end the watcher; a signal writes its
// own number, which is never 0.
const char STOP = 0;

// Written by the handler, so a plain int: the handler may run on any
// thread at any moment.
volatile std::sig_atomic_t s_nWriteEnd = -1;

} // namespace

const int CExitSignals::SIGNALS[3] = {SIGTERM, SIGINT, SIGHUP};

CExitSignals::CExitSignals(std::function<void()> fnRequest)
  : m_fnRequest(std::move(fnRequest)), m_pOwner(std::make_shared<std::atomic<CExitSignals*>>(this)), m_aPipe{-1, -1}
{
  if (s_nWriteEnd >= 0 || ::pipe2(m_aPipe, O_CLOEXEC) != 0)
  {
    m_aPipe[0] = m_aPipe[1] = -1;
    return;
  }
  m_tWatcher = std::thread(&CExitSignals::Watch, this);
  s_nWriteEnd = m_aPipe[1];
  struct sigaction tAction = {};
  tAction.sa_handler = &CExitSignals::OnSignal;
  sigemptyset(&tAction.sa_mask);
  tAction.sa_flags = SA_RESTART;
  // A signal the starter set to be ignored (nohup, a shell's background
  // job) stays ignored.
  for (size_t i = 0; i < sizeof(SIGNALS) / sizeof(SIGNALS[0]); ++i)
  {
    ::sigaction(SIGNALS[i], nullptr, &m_aOld[i]);
    if (m_aOld[i].sa_handler != SIG_IGN)
      ::sigaction(SIGNALS[i], &tAction, nullptr);
  }
}

CExitSignals::~CExitSignals()
{
  if (m_aPipe[1] < 0)
    return;
  for (size_t i = 0; i < sizeof(SIGNALS) / sizeof(SIGNALS[0]); ++i)
    ::sigaction(SIGNALS[i], &m_aOld[i], nullptr);
  s_nWriteEnd = -1;
  m_pOwner->store(nullptr);
  while (::write(m_aPipe[1], &STOP, 1) < 0 && errno == EINTR)
  {
  }
  m_tWatcher.join();
  ::close(m_aPipe[0]);
  ::close(m_aPipe[1]);
}

// Async-signal-safe: one write, errno kept for the code the signal broke
// into.
void CExitSignals::OnSignal(int nSignal)
{
  const int nSavedErrno = errno;
  const int nFile = s_nWriteEnd;
  if (nFile >= 0)
  {
    const char cSignal = static_cast<char>(nSignal);
    [[maybe_unused]] const ssize_t nWritten = ::write(nFile, &cSignal, 1);
  }
  errno = nSavedErrno;
}

void CExitSignals::Watch()
{
  const std::shared_ptr<std::atomic<CExitSignals*>> pOwner = m_pOwner;
  for (;;)
  {
    char cByte = STOP;
    const ssize_t nRead = ::read(m_aPipe[0], &cByte, 1);
    if (nRead < 0 && errno == EINTR)
      continue;
    if (nRead <= 0 || cByte == STOP)
      return;
    if (wxTheApp != nullptr)
      wxTheApp->CallAfter([pOwner] {
        if (CExitSignals* pSignals = pOwner->load())
          pSignals->Deliver();
      });
  }
}

void CExitSignals::Deliver()
{
  if (m_fnRequest)
    m_fnRequest();
}

} // namespace VWX
} // namespace KOLVEX
