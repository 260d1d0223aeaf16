// The user's tasks as this client keeps them: linked to a workspace's
// local changeset and back, per registration and repository, and narrowed
// by stream, workspace and changeset where 0 matches any.

#include "TempHome.h"
#include "VCMFilePath.h"
#include "VRMConnectDB.h"
#include "VRWMyTasksEnum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KOLVEX;

namespace {

// The link fields, nMappingId and nChangeId, are not set here, so the task starts out without a
// changeset.
VDB::TTaskRecord Task(uint32_t nItem, uint32_t nStream, const wchar_t* pszName)
{
  VDB::TTaskRecord task;
  task.nStreamDataId = nItem;
  task.nStreamId = nStream;
  task.nState = 1;
  task.strName = pszName;
  return task;
}

// The names the walk gives after SetDetails(stream, workspace, change).
std::vector<std::string> Walk(uint32_t nStream, uint32_t nMapping, uint32_t nChange)
{
  // A new enumerator for registration 1 and repository 2 on each walk, so the names come from what
  // is stored and not from an object used earlier.
  VRW::CMyTasksEnum tasks(1, 2);
  tasks.SetDetails(nStream, nMapping, nChange);
  std::vector<std::string> aNames;
  VDB::TTaskRecord task;
  for (bool b = tasks.GetFirst(task); b; b = tasks.GetNext(task))
    aNames.push_back(task.strName.ToUTF8String());
  return aNames;
}

} // namespace

TEST(MyTasksEnum, ALinkedTaskIsFoundByItsChangesetAndUnlinkedIsFoundByNone)
{
  TEST::CTempHome home;
  // Opening the database makes it the one GetDB returns. The enumerators are not handed it, so it
  // must stay alive for the whole test.
  VRM::CConnectDB db{VCM::CFilePath()};
  ASSERT_EQ(VRM::CConnectDB::GetDB(), &db) << db.GetOpenError().ToUTF8String();

  VRW::CMyTasksEnum tasks(1, 2);
  VDB::TTaskRecord parser = Task(10, 5, L"parser"), docs = Task(11, 5, L"docs"), other = Task(12, 6, L"other");
  ASSERT_TRUE(tasks.UpdateTaskChangeID(parser, 7, 3));
  EXPECT_EQ(parser.nMappingId, 7u);
  EXPECT_EQ(parser.nChangeId, 3u) << "the record given takes the link";
  ASSERT_TRUE(tasks.UpdateTaskChangeID(docs, 7, 4));
  ASSERT_TRUE(tasks.UpdateTaskChangeID(other, 8, 3));
  // Another registration's and another repository's tasks stay apart.
  VDB::TTaskRecord foreign = Task(10, 5, L"foreign");
  // Both foreign tasks have the item, stream and link of "parser", so only the registration or the
  // repository can keep them out of the walks below.
  ASSERT_TRUE(VRW::CMyTasksEnum(9, 2).UpdateTaskChangeID(foreign, 7, 3));
  ASSERT_TRUE(VRW::CMyTasksEnum(1, 9).UpdateTaskChangeID(foreign, 7, 3));

  struct TCase
  {
    uint32_t nStream, nMapping, nChange;
    std::vector<std::string> aNames;
  };
  // Each nonzero number narrows further. {0, 0, 3} finds "parser" in workspace 7 and "other" in
  // workspace 8, because the workspace is left open.
  const TCase aCases[] = {
    {0, 0, 0, {"parser", "docs", "other"}},
    {5, 7, 3, {"parser"}},
    {5, 7, 4, {"docs"}},
    {5, 7, 9, {}},
    {0, 7, 0, {"parser", "docs"}},
    {0, 0, 3, {"parser", "other"}},
    {6, 0, 0, {"other"}},
  };
  for (const TCase& tCase : aCases)
    EXPECT_EQ(Walk(tCase.nStream, tCase.nMapping, tCase.nChange), tCase.aNames)
      << tCase.nStream << " " << tCase.nMapping << " " << tCase.nChange;

  // As a link 0 means none, whereas in SetDetails it matches any.
  ASSERT_TRUE(tasks.UpdateTaskChangeID(parser, 0, 0));
  EXPECT_EQ(Walk(5, 7, 3), std::vector<std::string>()) << "unlinked";
  VDB::TTaskRecord found;
  ASSERT_TRUE(tasks.GetByID(10, found));
  // The update cleared the link in parser as well, so the stored record must equal it in every
  // compared field.
  EXPECT_EQ(found, parser) << "the rest of the record kept, the link cleared";
  EXPECT_FALSE(tasks.GetByID(99, found));
}

TEST(MyTasksEnum, WithoutTheLocalDatabaseThereAreNoTasksAndNothingIsWritten)
{
  TEST::CTempHome home;
  // No CConnectDB object is alive in this test, so there is nothing for the enumerator to find.
  ASSERT_EQ(VRM::CConnectDB::GetDB(), nullptr);
  VRW::CMyTasksEnum tasks(1, 2);
  VDB::TTaskRecord task = Task(10, 5, L"parser");
  // A failed update must leave the record as given, or the caller would hold a link that was never
  // stored.
  EXPECT_FALSE(tasks.UpdateTaskChangeID(task, 7, 3));
  EXPECT_EQ(task.nChangeId, 0u) << "the record keeps its link when nothing was written";
  EXPECT_FALSE(tasks.GetFirst(task));
}
