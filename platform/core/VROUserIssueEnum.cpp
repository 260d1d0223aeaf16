/*
 * Holds the issues of one connection and repository in memory, backed by a local table. Initialise
 * loads the rows into m_aIssues, which the walk and lookup methods read without going to the
 * database. FinaliseChanges, Replace and Activate all store through Write, and they take the new
 * values into m_aIssues only after it succeeds, so memory does not run ahead of the table.
 */
#include "VROUserIssueEnum.h"

#include "VDBIterator.h"
#include "VROArrayWalk.h"
#include "VROLocalRows.h"

#include <unordered_map>
#include <unordered_set>

namespace KOLVEX {
namespace VRO {

namespace {

TUserIssue FromRow(const VDB::TUserIssueRecord& row)
{
  TUserIssue issue;
  issue.nTypeId = row.TypeID;
  issue.nId = row.IssueID;
  issue.strRef = row.Ref;
  issue.strDescription = row.Description;
  issue.nStateId = row.StateID;
  issue.strState = row.State;
  issue.nUserId = row.UserID;
  issue.strUserName = row.UserName;
  issue.tImage = row.Image;
  issue.nMappingId = row.MappingID;
  return issue;
}

// ConnectionID and ReposID are left alone: an issue does not carry them, so Write sets them on the
// row.
void ToRow(const TUserIssue& issue, VDB::TUserIssueRecord& row)
{
  row.IssueID = issue.nId;
  row.TypeID = issue.nTypeId;
  row.Ref = issue.strRef;
  row.Description = issue.strDescription;
  row.StateID = issue.nStateId;
  row.State = issue.strState;
  row.UserID = issue.nUserId;
  row.UserName = issue.strUserName;
  row.Image = issue.tImage;
  row.MappingID = issue.nMappingId;
}

} // namespace

bool CUserIssueEnum::Initialise(uint32_t nMappingID)
{
  return ReadLocalRows(m_aIssues, [&](VRM::CConnectDB& db) {
    VDB::CIterator<VDB::TUserIssueRecord> rows(db.GetUserIssueTable(), 0, nullptr);
    VDB::TUserIssueRecord row;
    row.ConnectionID = m_nConnectionID;
    row.ReposID = m_nReposID;
    // GetGTE lands on the first row at or after the key, and the loop ends at the first row of
    // another pair. For connection 2 and repository 5, rows (2,5,11) and (2,5,14) are visited and
    // (2,6,3) stops it.
    for (bool bFound = rows.GetGTE(&row, false);
         bFound && row.ConnectionID == m_nConnectionID && row.ReposID == m_nReposID; bFound = rows.GetNext(&row, false))
    {
      // ALL_MAPPINGS is 0, which is also the mapping of an issue active nowhere, so a call cannot
      // ask for the inactive issues alone.
      if (nMappingID == ALL_MAPPINGS || row.MappingID == nMappingID)
        m_aIssues.Add(FromRow(row));
    }
  });
}

bool CUserIssueEnum::GetFirst(TUserIssue& issue, unsigned int& nPosition) const
{
  return WalkFirst(m_aIssues, issue, nPosition);
}

bool CUserIssueEnum::GetNext(TUserIssue& issue, unsigned int& nPosition) const
{
  return WalkNext(m_aIssues, issue, nPosition);
}

bool CUserIssueEnum::GetByID(uint32_t nIssueID, TUserIssue& issue) const
{
  return FindByKey(m_aIssues, &TUserIssue::nId, nIssueID, issue);
}

// Changes gathered earlier but not finalised are discarded.
void CUserIssueEnum::BeginChanges()
{
  m_aPending.RemoveAll(false);
  m_bChanging = true;
}

bool CUserIssueEnum::UpdateIssue(const TUserIssue& issue)
{
  if (!m_bChanging)
    return false;
  // The last update of an issue wins: two updates of issue 14 leave one pending entry holding the
  // second.
  for (int i = 0; i < m_aPending.GetCount(); ++i)
  {
    if (m_aPending[i].nId == issue.nId)
    {
      m_aPending.SetAt(i, issue);
      return true;
    }
  }
  m_aPending.Add(issue);
  return true;
}

bool CUserIssueEnum::FinaliseChanges()
{
  if (!m_bChanging)
    return false;
  // Cleared before the write, so after a failure a new BeginChanges is needed, and that drops the
  // pending rows.
  m_bChanging = false;
  if (!Write(m_aPending, VCM::CArray<unsigned int>(0)))
    return false;
  // Repeats in memory what was just written, replacing known issues in place and appending new
  // ones.
  for (int i = 0; i < m_aPending.GetCount(); ++i)
  {
    const int nIndex = IndexOf(m_aPending[i].nId);
    if (nIndex < 0)
      m_aIssues.Add(m_aPending[i]);
    else
      m_aIssues.SetAt(nIndex, m_aPending[i]);
  }
  m_aPending.RemoveAll(false);
  return true;
}

// Only rows that differ are written: a refresh of thousands of unchanged
// issues then costs a read of the table and no write.
bool CUserIssueEnum::Replace(const VCM::CArray<TUserIssue>& aIssues)
{
  // Loads the rows of every workspace. With a filtered list, issues active elsewhere would look
  // new and lose their mapping.
  if (!Initialise())
    return false;
  std::unordered_map<uint32_t, int> held;
  held.reserve(static_cast<size_t>(m_aIssues.GetCount()));
  for (int i = 0; i < m_aIssues.GetCount(); ++i)
    held.emplace(m_aIssues[i].nId, i);
  std::unordered_set<uint32_t> kept;
  kept.reserve(static_cast<size_t>(aIssues.GetCount()));
  VCM::CArray<TUserIssue> aRows(0);
  VCM::CArray<TUserIssue> aChanged(0);
  for (int i = 0; i < aIssues.GetCount(); ++i)
  {
    TUserIssue issue = aIssues[i];
    const auto found = held.find(issue.nId);
    // The stored mapping is put back before the comparison, or every active issue would seem
    // changed. If issue 14 is held with mapping 3 and arrives with 0, it gets 3 again, compares
    // equal when nothing else differs, and is not written.
    issue.nMappingId = found != held.end() ? m_aIssues[found->second].nMappingId : 0;
    if (found == held.end() || !(m_aIssues[found->second] == issue))
      aChanged.Add(issue);
    kept.insert(issue.nId);
    aRows.Add(issue);
  }
  VCM::CArray<unsigned int> aGone(0);
  for (int i = 0; i < m_aIssues.GetCount(); ++i)
    if (kept.count(m_aIssues[i].nId) == 0)
      aGone.Add(m_aIssues[i].nId);
  if ((aChanged.GetCount() > 0 || aGone.GetCount() > 0) && !Write(aChanged, aGone))
    return false;
  // From here the list follows the order of the given array.
  m_aIssues = aRows;
  return true;
}

uint8_t CUserIssueEnum::Activate(const VCM::CArray<unsigned int>& aIssueIDs, uint32_t nMappingID)
{
  if (!Initialise())
    return 1;
  VCM::CArray<TUserIssue> aRows(0);
  // All IDs are resolved before anything is written, so one unknown ID stops the call with the
  // table untouched.
  for (int i = 0; i < aIssueIDs.GetCount(); ++i)
  {
    TUserIssue issue;
    if (!GetByID(aIssueIDs[i], issue))
      return 1;
    issue.nMappingId = nMappingID;
    aRows.Add(issue);
  }
  if (!Write(aRows, VCM::CArray<unsigned int>(0)))
    return 1;
  return Initialise() ? 0 : 1;
}

bool CUserIssueEnum::Write(const VCM::CArray<TUserIssue>& aRows, const VCM::CArray<unsigned int>& aDeleted)
{
  return WriteLocalRows([&](VRM::CConnectDB& db, VDB::CTransaction& transaction) {
    VDB::CIterator<VDB::TUserIssueRecord> rows(db.GetUserIssueTable(), 0, &transaction);
    for (int i = 0; i < aDeleted.GetCount(); ++i)
    {
      VDB::TUserIssueRecord row;
      row.ConnectionID = m_nConnectionID;
      row.ReposID = m_nReposID;
      row.IssueID = aDeleted[i];
      if (!rows.Delete(&row))
        return false;
    }
    for (int i = 0; i < aRows.GetCount(); ++i)
    {
      VDB::TUserIssueRecord row;
      row.ConnectionID = m_nConnectionID;
      row.ReposID = m_nReposID;
      row.IssueID = aRows[i].nId;
      // The lookup runs on a copy of the key, and its result chooses between Update and Add.
      VDB::TUserIssueRecord found = row;
      const bool bExists = rows.GetEqual(&found, false);
      ToRow(aRows[i], row);
      if (!(bExists ? rows.Update(&row, false) : rows.Add(&row, false)))
        return false;
    }
    rows.Close();
    return true;
  });
}

int CUserIssueEnum::IndexOf(uint32_t nIssueID) const
{
  return IndexOfKey(m_aIssues, &TUserIssue::nId, nIssueID);
}

} // namespace VRO
} // namespace KOLVEX
