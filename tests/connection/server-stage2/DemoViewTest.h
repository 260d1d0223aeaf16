#pragma once
// What the second-stage tests that drive the core's view objects share: a
// local server of theirs and a user of it logged in through a fresh
// connection, the demo repository's view online.

#include "HandshakeFixture.h"

#include "VROReposView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace TEST {

class DemoViewTest : public HandshakeTest
{
protected:
  // The view and the proxy's connection hold the connection: they go first.
  ~DemoViewTest() override;

  // Drops the view and connection held, then logs the user (password "pw")
  // in to m_pServer on a fresh connection and opens the demo's view; a
  // fatal failure of the test when any step does not hold.
  void LogIn(const wchar_t* pszUser);
  // The stream's own access list (user or group, permission), replaced
  // through the view; the server's status.
  uint8_t SetStreamAccess(unsigned int nStream, const std::vector<std::pair<uint32_t, uint32_t>>& aEntries);
  // The stream's own file list, as the property sheet saves it (empty: it
  // inherits); the server's status.
  uint8_t SetFileAccess(unsigned int nStream, const std::vector<std::pair<uint32_t, uint32_t>>& aEntries);
  // The global access table of the method (33 files, 34 streams) replaced
  // by the entries; the server's status.
  uint8_t SetGlobalAccess(uint16_t nMethod, const std::vector<std::pair<uint32_t, uint32_t>>& aEntries);
  // The rows of a query of the server's store (StoreRows).
  std::string Rows(const char* pszSql);
  // The ID of the view's stream or folder of that name, as the server
  // lists it now (the enumeration fetched again); 0 for none.
  unsigned int StreamID(const wchar_t* pszName);

  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  VRW::TObjectInvokeRef<VRO::CReposView> m_tView;
};

} // namespace TEST
} // namespace KOLVEX
