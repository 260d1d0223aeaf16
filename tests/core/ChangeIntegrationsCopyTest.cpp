// A changeset's integrations copied onto another's, as a list's walk copies
// each record into the caller's: whatever either side held, the target
// ends with the source's changesets and issues and nothing of its own.

#include "VDBChangeIntegrations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace KOLVEX;

namespace {

VDB::CChangeIntegrations Make(int nChanges, int nIssues)
{
  VDB::CChangeIntegrations set;
  for (int i = 0; i < nChanges; ++i)
  {
    VDB::TChangeInteg integ;
    integ.nID = static_cast<uint32_t>(100 + i);
    set.Add(integ);
  }
  for (int i = 0; i < nIssues; ++i)
  {
    VDB::TIssueInteg integ;
    integ.nID = static_cast<uint32_t>(200 + i);
    set.Add(integ);
  }
  return set;
}

std::vector<uint32_t> IssueIds(const VDB::CChangeIntegrations& set)
{
  std::vector<uint32_t> ids;
  int nCursor = 0;
  VDB::TIssueInteg integ;
  while (set.GetNextChildOf(0, nCursor, integ))
    ids.push_back(integ.nID);
  return ids;
}

TEST(ChangeIntegrationsCopy, TheTargetEndsWithTheSourcesChangesetsAndIssuesAlone)
{
  const struct
  {
    int nChanges;
    int nIssues;
  } aShapes[] = {{0, 0}, {2, 0}, {0, 3}, {1, 2}};
  for (const auto& source : aShapes)
  {
    for (const auto& target : aShapes)
    {
      SCOPED_TRACE(testing::Message() << "source " << source.nChanges << "/" << source.nIssues << ", target "
                                      << target.nChanges << "/" << target.nIssues);
      const VDB::CChangeIntegrations tSource = Make(source.nChanges, source.nIssues);
      VDB::CChangeIntegrations tTarget = Make(target.nChanges, target.nIssues);
      tTarget = tSource;
      EXPECT_TRUE(tTarget == tSource);
      EXPECT_EQ(tTarget.GetCount(), source.nChanges);
      EXPECT_EQ(IssueIds(tTarget), IssueIds(tSource));
      EXPECT_EQ(tTarget.IsEmpty(), source.nChanges == 0 && source.nIssues == 0);
    }
  }
}

} // namespace
