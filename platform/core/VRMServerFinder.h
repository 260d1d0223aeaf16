#pragma once
// The search for servers that answer: a thread that tries the loopback
// ports of the options (FinderPorts) and of the servers registered on this
// machine, one second each, and lists every peer
// that exchanges a hello and the server details. It sends no credentials.
// The list may be read from any thread while it grows; destroying the
// finder ends the search.

#include "VCMArray.h"

#include <wx/string.h>
#include <wx/thread.h>

#include <atomic>
#include <cstdint>
#include <ctime>

namespace KOLVEX {
namespace VRM {

class CServerFinder : public wxThread
{
public:
  struct TServerInfo;
  // Whole seconds; the probe of the Register Server wizard measures its
  // limit with it.
  typedef time_t (*TClock)();
  enum
  {
    PROBE_TIMEOUT_MS = 1000
  };

  CServerFinder();
  ~CServerFinder() override;
  CServerFinder(const CServerFinder&) = delete;
  CServerFinder& operator=(const CServerFinder&) = delete;

  int GetCount() const;
  TServerInfo GetServer(int nIndex) const;

  static time_t Now();
  // Null restores wxGetUTCTime.
  static void SetClock(TClock pfnClock);
  // One port of 127.0.0.1: true with the server's name, host and port when
  // a peer answered the hello with the details within the time-out.
  static bool Probe(int nPort, const std::atomic<bool>& bStop, TServerInfo& server);

protected:
  ExitCode Entry() override;

private:
  // The options' ports, then the ports of the servers registered on
  // 127.0.0.1 that the options do not name.
  static VCM::CArray<int> SearchedPorts();

  VCM::CArray<int> m_aPorts;
  mutable wxMutex m_tLock;
  VCM::CArray<TServerInfo>* m_pFound;
  std::atomic<bool> m_bStop;
  std::atomic<bool> m_bStarted;

public:
  // One server that answered the search.
  struct TServerInfo
  {
    TServerInfo() : m_nPort(0) {}

    // Exact member by member: a host that differs only in letter case, or
    // the same host on another port, is another server.
    bool operator==(const TServerInfo& other) const
    {
      return SameText(m_strName, other.m_strName) && SameText(m_strHost, other.m_strHost) &&
             m_nPort == other.m_nPort;
    }
    bool operator!=(const TServerInfo& other) const { return !(*this == other); }

    wxString m_strName;
    wxString m_strHost;
    int32_t m_nPort;

  private:
    static bool SameText(const wxString& a, const wxString& b)
    {
      return a.length() == b.length() && a.compare(b) == 0;
    }
  };
};

} // namespace VRM
} // namespace KOLVEX
