// Administration requests against kills: with the test-only fault switch
// the server dies right after each SQL statement of a request in turn; after
// a restart the store is sound and holds the request wholly or not at all,
// its event-log row included.

#include <signal.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ServerFrames.h"
#include "ServerTestSupport.h"
#include "SessionClient.h"

namespace KOLVEX::SRV::TEST {
namespace {

using namespace std::chrono_literals;

// The figures of the store a request changes; the store is in one of two
// states, before or after, never in between.
struct TKillCase {
  const char* name;
  std::uint16_t method;
  TBytes payload;
  // Each query gives one number, and the two lists below match the queries by position.
  std::vector<const char*> figures;
  std::vector<long long> before;
  std::vector<long long> after;
};

class CStoreReader {
public:
  explicit CStoreReader(const std::string& path) { sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr); }
  ~CStoreReader() { sqlite3_close(m_db); }
  CStoreReader(const CStoreReader&) = delete;
  CStoreReader& operator=(const CStoreReader&) = delete;

  // The first column of the first row; an SQL NULL becomes an empty text. The value is copied
  // before the statement is finalized, as its memory belongs to the statement.
  std::string Text(const char* sql) const {
    sqlite3_stmt* stmt = nullptr;
    std::string text = "(no answer)";
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* value = sqlite3_column_text(stmt, 0);
      text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    }
    sqlite3_finalize(stmt);
    return text;
  }

  std::vector<long long> Figures(const std::vector<const char*>& queries) const {
    std::vector<long long> values;
    for (const char* sql : queries) {
      // stoll throws on "(no answer)", so a query that fails ends the test instead of passing for
      // a 0.
      values.push_back(std::stoll(Text(sql)));
    }
    return values;
  }

private:
  sqlite3* m_db = nullptr;
};

class ServerAtomicWrites : public ServerFixture, public ::testing::WithParamInterface<TKillCase> {
protected:
  static constexpr unsigned kMostStatements = 60;

  void Serve(const std::string& data, std::vector<std::string> args) {
    // Port 0 lets the system choose a free one, which is then asked from the process.
    args.insert(args.begin(), {"--data", data, "--port", "0"});
    m_server = std::make_unique<CServerProcess>(args, m_dir.File("stderr.txt"));
    ASSERT_NE(m_server->Port(), 0) << m_dir.Read("stderr.txt");
  }

  void Stop() {
    ::kill(m_server->Pid(), SIGTERM);
    // Exit status 0 shows an orderly end, after which the store's files are at rest and can be
    // copied or read.
    EXPECT_EQ(m_server->WaitExit(10s), std::optional<int>(0));
    m_server.reset();
  }

  // The demo and an administrator, made once and copied for every run.
  void MakePristine() {
    m_server = std::make_unique<CServerProcess>(
        std::vector<std::string>{"--data", m_dir.File("pristine"), "--seed-demo", "--add-user", "admin"},
        m_dir.File("stderr.txt"), "pw\n");
    ASSERT_NE(m_server->Port(), 0) << m_dir.Read("stderr.txt");
    // Stopped before anything is copied; the files of a running server could be caught in the
    // middle of a write.
    Stop();
  }
};

TEST_P(ServerAtomicWrites, AKillAfterAnyStatementLeavesTheRequestWhollyDoneOrNotAtAll) {
  const TKillCase& test = GetParam();
  MakePristine();
  const std::string store = m_dir.File("run/server.sqlite");
  unsigned killedBefore = 0;
  bool answered = false;
  // Each round dies one statement later, until the request gets through. If it takes 7 statements,
  // rounds 1 to 7 are killed and round 8 is answered, which ends the loop.
  for (unsigned statement = 1; statement <= kMostStatements && !answered; ++statement) {
    SCOPED_TRACE("killed after statement " + std::to_string(statement));
    // Every round starts from a fresh copy, so nothing an earlier kill left behind can count for
    // this one.
    std::filesystem::remove_all(m_dir.File("run"));
    std::filesystem::copy(m_dir.File("pristine"), m_dir.File("run"), std::filesystem::copy_options::recursive);
    ASSERT_EQ(CStoreReader(store).Figures(test.figures), test.before);

    Serve(m_dir.File("run"),
          {"--kill-after-statement", std::to_string(test.method) + ":" + std::to_string(statement)});
    {
      // Lives in a block of its own, so the connection is closed before the server is stopped.
      CSessionClient client(m_server->Port());
      ASSERT_TRUE(client.Login("admin", "pw"));
      const WIRE::CMessage reply = client.Call(0, test.method, test.payload);
      // A reply of no more than a header means the server died before it answered.
      answered = reply.Size() > WIRE::CMessage::kHeaderSize;
    }
    if (answered) {
      Stop();
    } else {
      // 128 plus the signal, 137 here, tells the intended kill from any other way of ending.
      ASSERT_EQ(m_server->WaitExit(10s), std::optional<int>(128 + SIGKILL));
      ++killedBefore;
      // The next start finds what the kill left and makes it whole.
      Serve(m_dir.File("run"), {});
      Stop();
    }
    const CStoreReader reader(store);
    EXPECT_EQ(reader.Text("PRAGMA integrity_check"), "ok");
    const std::vector<long long> figures = reader.Figures(test.figures);
    // The figures are compared as a whole, so a mixture fails: a new repository without its event
    // row matches neither list.
    EXPECT_TRUE(figures == test.before || figures == test.after) << ::testing::PrintToString(figures);
    if (answered) {
      EXPECT_EQ(figures, test.after) << "the answered request is done";
    }
  }
  EXPECT_TRUE(answered) << "the request took more than " << kMostStatements << " statements";
  // Without this, a switch that never fired would pass, as the first round would be answered at
  // once.
  EXPECT_GE(killedBefore, 3u) << "the switch stopped the request at its statements";
}

// The order is that of the before and after lists below. A doubled quote is SQL's way to write one
// inside a text, so the name sought is Repository 'fresh' created.
const char* const kRepositoryFigures[] = {
    "SELECT COUNT(*) FROM repository",
    "SELECT COUNT(*) FROM stream",
    "SELECT COUNT(*) FROM repository_option",
    "SELECT COUNT(*) FROM repository_access",
    "SELECT COUNT(*) FROM event WHERE name = 'Repository ''fresh'' created'",
    "SELECT COUNT(*) FROM event WHERE name = 'Repository ''demo'' deleted'",
    "SELECT COUNT(*) FROM changeset",
    "SELECT COUNT(*) FROM change_item",
    "SELECT COUNT(*) FROM merge_path",
    "SELECT COUNT(*) FROM merge_state",
    "SELECT COUNT(*) FROM integration",
};

// Adding takes the repositories from 1 to 2 and the streams from 10 to 12, and adds one option,
// two access rows and one event; the rest stays. Deleting the demo brings every count to 0 except
// its own event, which becomes 1. The figures depend on the demo data and have to change with it.
INSTANTIATE_TEST_SUITE_P(
    Server, ServerAtomicWrites,
    ::testing::Values(
        TKillCase{"add_repository", 5, CServerFrames::NewRepository("fresh"),
                  std::vector<const char*>(std::begin(kRepositoryFigures), std::end(kRepositoryFigures)),
                  {1, 10, 0, 0, 0, 0, 24, 240, 2, 4, 2}, {2, 12, 1, 2, 1, 0, 24, 240, 2, 4, 2}},
        TKillCase{"delete_repository", 6, CServerFrames::Join({CServerFrames::U32(1), CServerFrames::Text("demo")}),
                  std::vector<const char*>(std::begin(kRepositoryFigures), std::end(kRepositoryFigures)),
                  {1, 10, 0, 0, 0, 0, 24, 240, 2, 4, 2}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        TKillCase{"start_plugin", 40, CServerFrames::Join({CServerFrames::U32(1), {0, 1}}),
                  {"SELECT running FROM plugin WHERE name = 'indexer'",
                   "SELECT COUNT(*) FROM event WHERE name = 'Plug-in ''indexer'' started'"},
                  {0, 0}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace KOLVEX::SRV::TEST
