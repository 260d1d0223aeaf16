#pragma once
// The long histories of one file that the file history benchmarks walk: a
// stream file of many revisions on a local server of the benchmark's own,
// and a workspace file of many own revisions.

#include "BenchFolder.h"
#include "BenchLocalLogin.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KOLVEX {
namespace SRV {
namespace TEST {
class CServerProcess;
} // namespace TEST
} // namespace SRV
namespace VCM {
class CString;
} // namespace VCM
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VRW {
class CWSDatabase;
} // namespace VRW
namespace VWX {
class CReposNodeFactory;
} // namespace VWX
namespace BENCH {

// A folder of its own holding nRevisions version files ("revision N") and a
// server of the demo seed that loaded them as long.txt's history in the
// stream, logged in as "ann", with a repository node factory over the
// login's view; the toolkit is started first.
class CLongHistoryServer
{
public:
  CLongHistoryServer(const char* pszTag, uint32_t nStreamID, uint32_t nRevisions);
  ~CLongHistoryServer();
  CLongHistoryServer(const CLongHistoryServer&) = delete;
  CLongHistoryServer& operator=(const CLongHistoryServer&) = delete;

  // Empty when the folder could not be made.
  const std::string& Folder() const { return m_tFolder.Path(); }
  // long.txt's ID on the server; 0 when a step failed.
  uint32_t FileID() const { return m_nFileID; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }
  // Null when a step failed.
  VWX::CReposNodeFactory* Repos() const { return m_pRepos.get(); }

private:
  uint32_t Start(uint32_t nStreamID, uint32_t nRevisions);

  CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  CLocalLogin m_tLogin;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  uint32_t m_nFileID = 0;
};

// The stream record and root folder, then the file's own revisions 1 to
// nRevisions (the first a server revision, the others local check-ins) and
// its record, holding server revision nHeld, in one transaction.
void AddOwnHistory(VRW::CWSDatabase& db, uint32_t nFileID, const VCM::CString& strName, int nRevisions, uint32_t nHeld);
// The file's own revision records walked from nHead to the oldest with the
// database's iterator; how many there were.
int WalkOwnRevisions(VRW::CWSDatabase& db, uint32_t nFileID, uint32_t nHead);

} // namespace BENCH
} // namespace KOLVEX
