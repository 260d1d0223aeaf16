#pragma once
// Attaches the calling thread to a connection database for the scope of the
// object; a null database attaches nothing.

namespace KOLVEX {
namespace VRM {

class CConnectDB;

class CConnectDBAutoAttach
{
public:
  explicit CConnectDBAutoAttach(CConnectDB* pDB);
  ~CConnectDBAutoAttach();
  CConnectDBAutoAttach(const CConnectDBAutoAttach&) = delete;
  CConnectDBAutoAttach& operator=(const CConnectDBAutoAttach&) = delete;

private:
  CConnectDB* m_pDB;
};

} // namespace VRM
} // namespace KOLVEX
