#pragma once
// The user's issues of one registration and repository as the local
// connection database keeps them (table "user_issue"): read on
// Initialise, walked from memory. Changes gather between BeginChanges and
// FinaliseChanges, which writes them in one local transaction; the
// workspace an issue is active in (nMappingId) is the client's alone.

#include "VCMArray.h"
#include "VROUserIssue.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CUserIssueEnum
{
public:
  // Every row, whatever workspace it is active in.
  static constexpr uint32_t ALL_MAPPINGS = 0;

  CUserIssueEnum(uint32_t nConnectionID, uint32_t nReposID) : m_nConnectionID(nConnectionID), m_nReposID(nReposID) {}

  // The rows of the registration and repository, of one workspace only
  // unless ALL_MAPPINGS; false when the database cannot be read.
  bool Initialise(uint32_t nMappingID = ALL_MAPPINGS);
  bool GetFirst(TUserIssue& issue, unsigned int& nPosition) const;
  bool GetNext(TUserIssue& issue, unsigned int& nPosition) const;
  bool GetByID(uint32_t nIssueID, TUserIssue& issue) const;

  void BeginChanges();
  // Adds the row or replaces the one of its issue ID, among the changes.
  bool UpdateIssue(const TUserIssue& issue);
  bool FinaliseChanges();

  // The server's answer becomes the table: rows no longer there go, new
  // ones come, and those still there keep their workspace. One transaction.
  bool Replace(const VCM::CArray<TUserIssue>& aIssues);
  // 0 done; 1 when an ID is not in the table (nothing changed then) or the
  // database refuses.
  uint8_t Activate(const VCM::CArray<unsigned int>& aIssueIDs, uint32_t nMappingID);

private:
  // Writes the rows and deletes the IDs in one transaction.
  bool Write(const VCM::CArray<TUserIssue>& aRows, const VCM::CArray<unsigned int>& aDeleted);
  int IndexOf(uint32_t nIssueID) const;

  uint32_t m_nConnectionID;
  uint32_t m_nReposID;
  VCM::CArray<TUserIssue> m_aIssues{0};
  VCM::CArray<TUserIssue> m_aPending{0};
  bool m_bChanging = false;
};

} // namespace VRO
} // namespace KOLVEX
