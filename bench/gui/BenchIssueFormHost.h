#pragma once
// What the issue-form benchmarks open their panels in: a login to the
// benchmark's local server, the repository's node factory the panel reads
// its issue through, the user the panel opens as and a frame to parent it.

#include "BenchLocalLogin.h"
#include "VRWObjectInvokeRef.h"

#include <cstdint>

class wxFrame;

namespace KOLVEX {
namespace VRM {
class CConnection;
}
namespace VWX {
class CReposNodeFactory;
class CUserIssueXRCPanel;
} // namespace VWX
namespace BENCH {

class CIssueFormHost
{
public:
  CIssueFormHost() = default;
  // Destroys the frame and logs out, before the caller's server ends.
  ~CIssueFormHost();
  CIssueFormHost(const CIssueFormHost&) = delete;
  CIssueFormHost& operator=(const CIssueFormHost&) = delete;

  // Logs in to the server on the port; the raw connection, for the
  // caller's own set-up, or one that is not OK when any step failed.
  VRW::TObjectInvokeRef<VRM::CConnection> LogIn(uint16_t nPort);
  // A panel over the issue, as the issue window makes it.
  VWX::CUserIssueXRCPanel* Open(const wchar_t* pszTitle, uint32_t nTypeID, uint32_t nIssueID) const;

private:
  CLocalLogin m_tLogin;
  VWX::CReposNodeFactory* m_pFactory = nullptr;
  wxFrame* m_pParent = nullptr;
  unsigned int m_nUserID = 0;
};

} // namespace BENCH
} // namespace KOLVEX
