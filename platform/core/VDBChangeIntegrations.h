#pragma once
// The integrations of one changeset: the changesets (and issues) a merge
// took into it, or the ones it was taken into, each below the changeset it
// hangs from, so that the whole history of the merges reads as a tree from
// the changeset down. Callers that only ask how many there are read the
// array's count directly, so the array keeps its shared form.

#include "VCMArray.h"
#include "VDBChangeInteg.h"
#include "VDBIssueInteg.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRO {
class CStreamEnum;
}
namespace VDB {

class CChangeIntegrations
{
public:
  CChangeIntegrations() = default;
  CChangeIntegrations(const CChangeIntegrations&) = default;
  CChangeIntegrations(CChangeIntegrations&&) noexcept = default;
  CChangeIntegrations& operator=(CChangeIntegrations&&) noexcept = default;
  // Most changesets have no issue integrations: copying one record after
  // another, two empty lists cost a call each.
  CChangeIntegrations& operator=(const CChangeIntegrations& other)
  {
    m_aIntegs = other.m_aIntegs;
    if (!m_aIssueIntegs.empty() || !other.m_aIssueIntegs.empty())
      m_aIssueIntegs = other.m_aIssueIntegs;
    return *this;
  }

  int GetCount() const { return m_aIntegs.GetCount(); }
  // Neither a changeset nor an issue.
  bool IsEmpty() const { return m_aIntegs.GetCount() == 0 && m_aIssueIntegs.empty(); }
  void Add(const TChangeInteg& integ) { m_aIntegs.Add(integ); }
  void Add(const TIssueInteg& integ) { m_aIssueIntegs.push_back(integ); }
  void RemoveAll();

  // The next integration below the parent (0: the changeset the set
  // belongs to) from the cursor on, in the set's order; the cursor, 0 at
  // the start, moves past it. False when there is none left.
  bool GetNextChildOf(uint32_t nParentID, int& nCursor, TChangeInteg& out) const;
  bool GetNextChildOf(uint32_t nParentID, int& nCursor, TIssueInteg& out) const;
  // Each changeset's stream path as the enumeration names it now; one the
  // enumeration does not hold keeps the name it had. Nothing without one.
  void ResolveStreamNames(VRO::CStreamEnum* pStreams);

  bool operator==(const CChangeIntegrations& other) const
  {
    return m_aIntegs == other.m_aIntegs && m_aIssueIntegs == other.m_aIssueIntegs;
  }
  bool operator!=(const CChangeIntegrations& other) const { return !(*this == other); }

  VCM::CArray<TChangeInteg> m_aIntegs;

private:
  std::vector<TIssueInteg> m_aIssueIntegs;
};

} // namespace VDB
} // namespace KOLVEX
