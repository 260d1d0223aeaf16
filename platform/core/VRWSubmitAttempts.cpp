/*
 * Records submit attempts in two SQLite tables: one row per local changeset under way, and a
 * single counter row that holds the last number and the nonce. Begin raises the counter and stores
 * the attempt in one transaction, Pending reads that row back, and End deletes it while the
 * counter stays. Token reads the nonce that Begin creates on first use, so it needs an attempt
 * that came from Begin or Pending.
 */
#include "VRWSubmitAttempts.h"

#include "VDBTransaction.h"
#include "VRWStatementRow.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <wx/utils.h>

#include <iomanip>
#include <random>
#include <sstream>

namespace KOLVEX {
namespace VRW {

namespace {

std::string NewNonce()
{
  std::random_device device;
  std::ostringstream out;
  // Four 32-bit draws of eight digits each give 32 hex digits. The width applies to one output
  // only, so it is set again in each pass; without the padding a draw of 0x1f would add two digits
  // instead of 0000001f.
  for (int i = 0; i < 4; ++i)
    out << std::hex << std::setw(8) << std::setfill('0') << static_cast<uint32_t>(device());
  return out.str();
}

std::string Join(const std::vector<uint32_t>& aItems)
{
  std::string strText;
  // {4, 17} becomes "4,17", and an empty list becomes an empty text, which Split turns back into
  // an empty list.
  for (uint32_t nItem : aItems)
    strText += (strText.empty() ? "" : ",") + std::to_string(nItem);
  return strText;
}

std::vector<uint32_t> Split(const std::string& strText)
{
  std::vector<uint32_t> aItems;
  std::istringstream in(strText);
  for (std::string strItem; std::getline(in, strItem, ',');)
    if (!strItem.empty())
      aItems.push_back(static_cast<uint32_t>(std::stoul(strItem)));
  return aItems;
}

} // namespace

CSubmitAttempts::CSubmitAttempts(CWorkspace& workspace) : m_workspace(workspace), m_db(*workspace.GetDB()) {}

void CSubmitAttempts::Prepare(CWSDatabase& db)
{
  db.Execute("CREATE TABLE IF NOT EXISTS submit_attempt (change_id INTEGER PRIMARY KEY, attempt INTEGER NOT NULL, "
             "items TEXT NOT NULL)",
             nullptr);
  db.Execute("CREATE TABLE IF NOT EXISTS submit_counter (id INTEGER PRIMARY KEY CHECK (id = 1), "
             "nonce TEXT NOT NULL, last INTEGER NOT NULL)",
             nullptr);
}

bool CSubmitAttempts::Pending(uint32_t nChangeID, TAttempt& attempt)
{
  CStatementRow row(m_db, "SELECT attempt, items FROM submit_attempt WHERE change_id = ?1");
  row.Bind(static_cast<int64_t>(nChangeID));
  if (!row.Step())
    return false;
  attempt.nNumber = row.Int(0);
  attempt.aItems = Split(row.Bytes(1));
  return true;
}

CSubmitAttempts::TAttempt CSubmitAttempts::Begin(uint32_t nChangeID, const std::vector<uint32_t>& aItems)
{
  VDB::CTransaction transaction(&m_db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  // The nonce is kept the first time only: once row 1 exists the insert is ignored. A changed
  // nonce would change the token of an attempt still pending.
  CStatementRow(m_db, "INSERT OR IGNORE INTO submit_counter (id, nonce, last) VALUES (1, ?1, 0)").Bind(NewNonce()).Run();
  CStatementRow(m_db, "UPDATE submit_counter SET last = last + 1 WHERE id = 1").Run();
  TAttempt attempt;
  {
    CStatementRow last(m_db, "SELECT last FROM submit_counter WHERE id = 1");
    attempt.nNumber = last.Step() ? last.Int(0) : 0;
  }
  attempt.aItems = aItems;
  // The changeset is the primary key, so a new attempt replaces the one before it.
  CStatementRow(m_db, "INSERT OR REPLACE INTO submit_attempt (change_id, attempt, items) VALUES (?1, ?2, ?3)")
    .Bind(static_cast<int64_t>(nChangeID))
    .Bind(static_cast<int64_t>(attempt.nNumber))
    .Bind(Join(aItems))
    .Run();
  transaction.Commit();
  return attempt;
}

void CSubmitAttempts::End(uint32_t nChangeID)
{
  CStatementRow(m_db, "DELETE FROM submit_attempt WHERE change_id = ?1").Bind(static_cast<int64_t>(nChangeID)).Run();
}

std::string CSubmitAttempts::Token(uint32_t nChangeID, const TAttempt& attempt)
{
  std::string strNonce;
  {
    CStatementRow row(m_db, "SELECT nonce FROM submit_counter WHERE id = 1");
    if (row.Step())
      strNonce = row.Bytes(0);
  }
  return wxGetFullHostName().Lower().utf8_string() + "|" + strNonce + "|" + std::to_string(m_workspace.GetWorkspaceID()) +
         "|" + std::to_string(nChangeID) + "|" + std::to_string(attempt.nNumber);
}

} // namespace VRW
} // namespace KOLVEX
