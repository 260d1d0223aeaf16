// --load-history: a file's versions become changesets of a stream, and
// anything that would load a wrong history stops the start.

#include "ChildProcess.h"
#include "StoreRows.h"
#include "VROChangeEnum.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {
namespace {

// Writes two upper-case digits for each byte, high half first, the form SQLite's hex() gives, so
// that stored content can be compared byte for byte. The loop variable is unsigned because a byte
// such as E9 could otherwise be negative and index before DIGITS; here it gives 14 and 9, "E9".
std::string Hex(const std::string& strBytes)
{
  static const char DIGITS[] = "0123456789ABCDEF";
  std::string strHex;
  for (unsigned char ch : strBytes)
    strHex += std::string{DIGITS[ch >> 4], DIGITS[ch & 15]};
  return strHex;
}

class HistoryLoaderTest : public WorkspaceTest
{
protected:
  // Reads the database file of the server that Start() runs, not what the client has been told.
  // Rows come back joined by ';' and columns by '|', as the expected strings below are written.
  std::string Store(const char* pszSql)
  {
    return SRV::TEST::StoreRows(m_tDir.File("server-data") + "/server.sqlite", pszSql);
  }

  // The list of three versions: CR LF ends, no final line end, a Latin-1
  // byte, as the files are.
  std::string ThreeVersions()
  {
    m_tDir.Write("v1.txt", "one\r\ntwo\r\n");
    m_tDir.Write("v2.txt", "one\r\ntwo\r\nthree");
    m_tDir.Write("v3.txt", "one\n\xE9t\xE9\nthree");
    // The list mixes full paths, a bare file name and a blank line. The first test expects exactly
    // three versions from it, in this order.
    m_tDir.Write("list", m_tDir.File("v1.txt") + "\nv2.txt\n\n" + m_tDir.File("v3.txt") + "\n");
    return m_tDir.File("list");
  }

  // The server's start with these options, which must fail.
  TChildResult FailedStart(const std::vector<std::string>& aOptions)
  {
    // The data directory is another one than Store() reads, so a start that should be refused
    // cannot touch the store of a running server.
    std::vector<std::string> aArgs = {
      KOLVEX_LOCAL_SERVER_BINARY, "--data", m_tDir.File("refused-data"), "--port", "0", "--seed-demo"};
    aArgs.insert(aArgs.end(), aOptions.begin(), aOptions.end());
    return RunChild(aArgs, TEnvChanges(), std::chrono::seconds(30));
  }
};

TEST_F(HistoryLoaderTest, EachVersionIsAChangesetOfTheStream)
{
  const std::string strList = ThreeVersions();
  Start("A", {"--load-history", "3:docs/guide.txt:" + strList});
  // Only the first version may be an add; each later one edits the same path. The order by
  // changeset number is the order of the list.
  EXPECT_EQ(Store("SELECT c.description, i.action, i.path, cc.client_name FROM changeset c "
                  "JOIN change_item i ON i.changeset_id = c.id JOIN changeset_client cc ON cc.changeset_id = c.id "
                  "WHERE c.stream_id = 3 AND i.path = 'docs/guide.txt' ORDER BY c.id"),
            "Version 1|add|docs/guide.txt|loader@localhost;Version 2|edit|docs/guide.txt|loader@localhost;"
            "Version 3|edit|docs/guide.txt|loader@localhost");
  // Compared in hex so that the CR LF ends, the missing last line end and the Latin-1 byte must
  // all come through unchanged.
  EXPECT_EQ(Store("SELECT hex(i.content) FROM changeset c JOIN change_item i ON i.changeset_id = c.id "
                  "WHERE i.path = 'docs/guide.txt' ORDER BY c.id"),
            Hex("one\r\ntwo\r\n") + ";" + Hex("one\r\ntwo\r\nthree") + ";" + Hex("one\n\xE9t\xE9\nthree"));
  // A minute apart, the last at the load.
  EXPECT_EQ(Store("SELECT MAX(u.time) - MIN(u.time), COUNT(*) FROM changeset c "
                  "JOIN changeset_user u ON u.changeset_id = c.id WHERE c.description LIKE 'Version %'"),
            "120|3");
  // strftime gives text, and the subtraction turns it into a number for the comparison. The 600
  // seconds leave room for a slow start.
  EXPECT_EQ(Store("SELECT COUNT(*) FROM changeset c JOIN changeset_user u ON u.changeset_id = c.id "
                  "WHERE c.description = 'Version 3' AND u.time >= strftime('%s', 'now') - 600"),
            "1");
  // The client sees them as the stream's changesets.
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->EnumSubmittedChanges(3, 0, 0, false, VCM::CString());
  ASSERT_TRUE(changes.IsOk());
  std::vector<std::string> aDescriptions;
  VRO::TChange change;
  for (bool b = changes->GetFirst(change); b; b = changes->GetNext(change))
    aDescriptions.push_back(change.pszDescription.ToUTF8String());
  // The stream may list other changesets too, so one description that only the loader writes is
  // enough.
  EXPECT_NE(std::find(aDescriptions.begin(), aDescriptions.end(), "Version 3"), aDescriptions.end());
}

TEST_F(HistoryLoaderTest, WhatWouldLoadAWrongHistoryStopsTheStart)
{
  const std::string strList = ThreeVersions();
  // Blank lines alone: a list that can be read but holds no version.
  m_tDir.Write("empty", "\n\n");
  m_tDir.Write("missing", m_tDir.File("v1.txt") + "\n" + m_tDir.File("nowhere.txt") + "\n");
  // Each row holds the option's value and a piece of the message it must cause, so that a refusal
  // for another reason does not pass.
  const std::vector<std::pair<std::string, std::string>> aCases = {
    {"3:../x:" + strList, "'../x'"},
    {"3:/abs.txt:" + strList, "'/abs.txt'"},
    {"99:x.txt:" + strList, "no stream 99"},
    {"3:x.txt:" + m_tDir.File("empty"), "names no version"},
    {"3:x.txt:" + m_tDir.File("missing"), "nowhere.txt"},
    {"3:x.txt:" + m_tDir.File("no list"), "no list"},
    {"3:" + strList, "STREAM:PATH:LIST"},
  };
  for (const auto& bad : aCases)
  {
    const TChildResult result = FailedStart({"--load-history", bad.first});
    EXPECT_EQ(result.nStatus, 2) << bad.first << result.strStderr;
    EXPECT_NE(result.strStderr.find(bad.second), std::string::npos) << bad.first << ": " << result.strStderr;
    // Exactly one line end: the refusal is a single line, with no second message after it.
    EXPECT_EQ(std::count(result.strStderr.begin(), result.strStderr.end(), '\n'), 1) << result.strStderr;
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
