// The server's answer to an issue search over 100,000 issues, of which every
// tenth holds "needle": from the call to the last of its 10,000 records,
// against one plain SQLite scan of the same rows with the same condition
// in the same store (at most 2x).

#include "BenchRatio.h"
#include "RawClient.h"
#include "ServerFrames.h"
#include "ServerProcess.h"
#include "kolvex/wire/WIREMessage.h"

#include <benchmark/benchmark.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace KOLVEX {
namespace BENCH {
namespace {

using SRV::TEST::CRawClient;
using SRV::TEST::CServerFrames;
using SRV::TEST::TBytes;

constexpr std::uint16_t kOpenView = 4;
constexpr std::uint16_t kSearch = 195;
constexpr std::uint16_t kReply = 0x8000;
constexpr int kNeedles = 10000;

// The server with the seeded issues, and user A logged in with the
// repository's view open; made once for every benchmark of this file.
class CSeededServer
{
public:
  CSeededServer()
  {
    char aTemplate[] = "/tmp/kolvex-bench-issues-XXXXXX";
    m_strDir = ::mkdtemp(aTemplate) != nullptr ? aTemplate : "";
    if (m_strDir.empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_strDir + "/data", "--port", "0", "--seed-demo", "--add-user", "A",
                               "--seed-issues", "demo:100000"},
      m_strDir + "/stderr.txt", "pw\n", 0, std::chrono::seconds(60));
    if (m_pServer->Port() == 0)
      return;
    m_pClient = std::make_unique<CRawClient>(m_pServer->Port());
    m_pClient->Send(CServerFrames::HelloAndUnixLogin("A", "pw"));
    if (CServerFrames::ReadUntil(*m_pClient, 14) != 14)
      return;
    WIRE::CMessage open;
    open.SetCode(kOpenView);
    open.SetCallerId(0x80000001u);
    open.Writer().PutU32(1);
    open.Writer().PutString("demo");
    m_pClient->Send(open.ToFrame());
    const WIRE::CMessage reply = Until(0, kOpenView | kReply);
    if (reply.Size() != 0)
    {
      WIRE::CMessage copy = reply;
      if (copy.Reader().GetU8() == 0)
        m_nView = copy.Reader().GetU16();
    }
  }
  ~CSeededServer()
  {
    m_pClient.reset();
    m_pServer.reset();
    std::error_code error;
    std::filesystem::remove_all(m_strDir, error);
  }

  bool IsReady() const { return m_nView != 0; }
  std::string Store() const { return m_strDir + "/data/server.sqlite"; }

  // One search from the call to its enumeration's end: the records it got.
  int Search()
  {
    WIRE::CMessage call;
    call.SetHandle(m_nView);
    call.SetCode(kSearch);
    call.SetCallerId(0x80000002u);
    call.Writer().PutString("needle");
    call.Writer().PutBool(false);
    call.Writer().PutU16(0);
    m_pClient->Send(call.ToFrame());
    WIRE::CMessage reply = Until(m_nView, kSearch | kReply);
    if (reply.Size() == 0 || reply.Reader().GetU8() != 0)
      return -1;
    const std::uint16_t nHandle = reply.Reader().GetU16();
    WIRE::CMessage fetch;
    fetch.SetHandle(nHandle);
    fetch.SetCode(0);
    fetch.Writer().PutU16(0);
    m_pClient->Send(fetch.ToFrame());
    // Read in bulk, as a client does: the frames are cut from what came.
    int nRecords = 0;
    while (true)
    {
      const WIRE::CMessage msg = NextMessage();
      if (msg.Size() == 0)
        return -1;
      if (msg.GetHandle() != nHandle)
        continue;
      if (msg.GetCode() != 0)
        break;
      ++nRecords;
    }
    WIRE::CMessage release;
    release.SetHandle(nHandle);
    release.SetCode(200);
    m_pClient->Send(release.ToFrame());
    return nRecords;
  }

private:
  // The next whole frame of what the socket brought, as a message; an
  // empty one when nothing more comes.
  WIRE::CMessage NextMessage()
  {
    while (true)
    {
      if (m_aPending.size() - m_nAt >= 2)
      {
        const std::size_t nSize = 2 + (static_cast<std::size_t>(m_aPending[m_nAt]) << 8 | m_aPending[m_nAt + 1]);
        if (m_aPending.size() - m_nAt >= nSize)
        {
          const TBytes frame(m_aPending.begin() + static_cast<std::ptrdiff_t>(m_nAt),
                             m_aPending.begin() + static_cast<std::ptrdiff_t>(m_nAt + nSize));
          m_nAt += nSize;
          return CServerFrames::AsMessage(frame);
        }
      }
      m_aPending.erase(m_aPending.begin(), m_aPending.begin() + static_cast<std::ptrdiff_t>(m_nAt));
      m_nAt = 0;
      pollfd p{m_pClient->Fd(), POLLIN, 0};
      std::uint8_t aChunk[65536];
      const ssize_t n = ::poll(&p, 1, 60000) > 0 ? ::recv(m_pClient->Fd(), aChunk, sizeof aChunk, 0) : -1;
      if (n <= 0)
        return WIRE::CMessage();
      m_aPending.insert(m_aPending.end(), aChunk, aChunk + n);
    }
  }

  WIRE::CMessage Until(std::uint16_t nHandle, std::uint16_t nCode)
  {
    while (true)
    {
      const WIRE::CMessage msg = NextMessage();
      if (msg.Size() == 0 || (msg.GetHandle() == nHandle && msg.GetCode() == nCode))
        return msg;
    }
  }

  std::string m_strDir;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  std::unique_ptr<CRawClient> m_pClient;
  std::uint16_t m_nView = 0;
  TBytes m_aPending;
  std::size_t m_nAt = 0;
};

CSeededServer& Seeded()
{
  static CSeededServer server;
  return server;
}

void IssueSearchOnTheServer(benchmark::State& state)
{
  if (!Seeded().IsReady())
  {
    state.SkipWithError("the seeded server did not start");
    return;
  }
  for (auto _ : state)
  {
    if (Seeded().Search() != kNeedles)
    {
      state.SkipWithError("the search did not list every needle");
      return;
    }
  }
}
BENCHMARK(IssueSearchOnTheServer)->Unit(benchmark::kMillisecond);

// The same rows, the same condition, read from the same store.
void IssueSearchPlainScan(benchmark::State& state)
{
  if (!Seeded().IsReady())
  {
    state.SkipWithError("the seeded server did not start");
    return;
  }
  sqlite3* pDb = nullptr;
  if (sqlite3_open_v2(Seeded().Store().c_str(), &pDb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
  {
    sqlite3_close(pDb);
    state.SkipWithError("the store does not open");
    return;
  }
  const char* pszSql =
    "SELECT i.id, t.ref_prefix || i.number, v.value FROM issue i JOIN issue_type t ON t.id = i.type_id "
    "JOIN issue_value v ON v.issue_id = i.id JOIN issue_field f ON f.id = v.field_id "
    "WHERE i.repository_id = 1 AND f.value_type = 0 AND (instr(lower(t.ref_prefix || i.number), lower(?1)) > 0 "
    "OR instr(lower(v.value), lower(?1)) > 0)";
  for (auto _ : state)
  {
    sqlite3_stmt* pStmt = nullptr;
    sqlite3_prepare_v2(pDb, pszSql, -1, &pStmt, nullptr);
    sqlite3_bind_text(pStmt, 1, "needle", -1, SQLITE_STATIC);
    int nRows = 0;
    while (sqlite3_step(pStmt) == SQLITE_ROW)
    {
      benchmark::DoNotOptimize(sqlite3_column_text(pStmt, 2));
      ++nRows;
    }
    sqlite3_finalize(pStmt);
    if (nRows != kNeedles)
    {
      state.SkipWithError("the scan did not find every needle");
      break;
    }
  }
  sqlite3_close(pDb);
}
BENCHMARK(IssueSearchPlainScan)->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("IssueSearchOnTheServer", "IssueSearchPlainScan", 2.0);

} // namespace
} // namespace BENCH
} // namespace KOLVEX
