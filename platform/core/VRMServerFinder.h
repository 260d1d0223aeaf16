#pragma once
// The search for servers that answer on the local network.

#include <wx/string.h>

#include <cstdint>

namespace KOLVEX {
namespace VRM {

class CServerFinder
{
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
