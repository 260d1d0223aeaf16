#pragma once
// The long histories of one file that the file history benchmarks walk: a
// stream file of many revisions on a local server of the benchmark's own,
// and a workspace file of many own revisions.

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
namespace VRW {
class CWSDatabase;
} // namespace VRW
namespace BENCH {

class CLocalLogin;

// Writes nRevisions version files ("revision N") and their list into the
// folder, starts a server of the demo seed that loads them as long.txt's
// history in the stream, and logs in as "ann"; long.txt's file ID there,
// or 0 when a step failed.
uint32_t StartLongHistory(const std::string& strFolder, uint32_t nStreamID, uint32_t nRevisions,
                          std::unique_ptr<SRV::TEST::CServerProcess>& pServer, CLocalLogin& login);
// The stream record and root folder, then the file's own revisions 1 to
// nRevisions (the first a server revision, the others local check-ins) and
// its record, holding server revision nHeld, in one transaction.
void AddOwnHistory(VRW::CWSDatabase& db, uint32_t nFileID, const VCM::CString& strName, int nRevisions,
                   uint32_t nHeld);
// The file's own revision records walked from nHead to the oldest with the
// database's iterator; how many there were.
int WalkOwnRevisions(VRW::CWSDatabase& db, uint32_t nFileID, uint32_t nHead);

} // namespace BENCH
} // namespace KOLVEX
