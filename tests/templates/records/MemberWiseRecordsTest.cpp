// Records compared member by member, the issue records, and the system's
// own wizard and list records: which members take part, default values,
// and deep copies of nested arrays.

#include "TDBDatabaseChecker.h"
#include "VCMArray.h"
#include "VCMDirectoryData.h"
#include "VCMDirectoryData2.h"
#include "VCMIntegration.h"
#include "VCMStringPool.h"
#include "VDBFieldDetails.h"
#include "VDBIndexDetails.h"
#include "VROIssue.h"
#include "VROIssueAction.h"
#include "VROUserIssue.h"
#include "VWARevLCS.h"
#include "VWXIssueActions.h"
#include "VWXIssueEndUser.h"
#include "VWXIssueEndUsers.h"
#include "VWXUserGroupList.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace KOLVEX;
using VCM::CArray;
using VCM::CString;
using VCM::CStringRef;

namespace {

template <class T>
struct TProbe
{
  const char* pszWhat;
  std::function<void(T&)> change;
  bool bFound;
};

// Each probe is the stored record with one change; whether the array finds
// it is the point of the table.
template <class T>
void ExpectProbes(const T& stored, const std::vector<TProbe<T>>& probes)
{
  CArray<T> a;
  a.Add(stored);
  for (const auto& p : probes)
  {
    T probe;
    probe = stored;
    p.change(probe);
    EXPECT_EQ(a.Find(probe), p.bFound) << p.pszWhat;
    CArray<T> b;
    b.Add(probe);
    EXPECT_EQ(a == b, p.bFound) << p.pszWhat;
  }
}

VRO::TIssue StoredIssue()
{
  VRO::TIssue r;
  r.nId = 41;
  r.strRef = L"BUG-41";
  r.nTypeId = 2;
  r.nStateId = 3;
  r.nUserId = 4;
  r.nReviewChangeId = 5;
  r.bHasChildren = true;
  r.bHasParent = false;
  r.propFields.SetString(7, CString(L"Crash on start"));
  return r;
}

VRO::TUserIssue ActiveIssue(uint32_t nId, uint32_t nMappingId)
{
  VRO::TUserIssue r;
  r.nTypeId = 1;
  r.nId = nId;
  r.strRef = wxString::Format(L"T-%u", nId);
  r.strDescription = L"Do it";
  r.nStateId = 2;
  r.strState = L"Open";
  r.nUserId = 3;
  r.strUserName = L"ann";
  r.tImage = 4;
  r.nMappingId = nMappingId;
  return r;
}

} // namespace

TEST(IssueRecords, IssueComparesItsEightMembersOnly)
{
  ExpectProbes<VRO::TIssue>(StoredIssue(), {
    {"other field values", [](VRO::TIssue& r) { r.propFields.SetString(7, CString(L"Other")); }, true},
    {"no field values", [](VRO::TIssue& r) { r.propFields.Clear(); }, true},
    {"has-parent", [](VRO::TIssue& r) { r.bHasParent = true; }, false},
    {"has-children", [](VRO::TIssue& r) { r.bHasChildren = false; }, false},
    {"reference case", [](VRO::TIssue& r) { r.strRef = L"bug-41"; }, false},
    {"reference length", [](VRO::TIssue& r) { r.strRef = L"BUG-41 "; }, false},
    {"id", [](VRO::TIssue& r) { r.nId = 42; }, false},
    {"type", [](VRO::TIssue& r) { r.nTypeId = 0; }, false},
    {"state", [](VRO::TIssue& r) { r.nStateId = 0; }, false},
    {"owner", [](VRO::TIssue& r) { r.nUserId = 0; }, false},
    {"review change", [](VRO::TIssue& r) { r.nReviewChangeId = 0; }, false},
  });
}

TEST(IssueRecords, UserIssueComparesAllTenMembers)
{
  ExpectProbes<VRO::TUserIssue>(ActiveIssue(9, 6), {
    {"type", [](VRO::TUserIssue& r) { r.nTypeId = 0; }, false},
    {"id", [](VRO::TUserIssue& r) { r.nId = 0; }, false},
    {"reference", [](VRO::TUserIssue& r) { r.strRef = L"t-9"; }, false},
    {"description", [](VRO::TUserIssue& r) { r.strDescription = L"Do it!"; }, false},
    {"state id", [](VRO::TUserIssue& r) { r.nStateId = 0; }, false},
    {"state name", [](VRO::TUserIssue& r) { r.strState = L"open"; }, false},
    {"user id", [](VRO::TUserIssue& r) { r.nUserId = 0; }, false},
    {"user name", [](VRO::TUserIssue& r) { r.strUserName = L"Ann"; }, false},
    {"image", [](VRO::TUserIssue& r) { r.tImage = 0; }, false},
    {"workspace", [](VRO::TUserIssue& r) { r.nMappingId = 0; }, false},
  });
}

TEST(IssueRecords, UserIssueRemoveValueTakesTheFirstEqualOnly)
{
  CArray<VRO::TUserIssue> a;
  a.Add(ActiveIssue(1, 0));
  a.Add(ActiveIssue(2, 6));
  a.Add(ActiveIssue(3, 0));
  a.Add(ActiveIssue(2, 6));

  EXPECT_FALSE(a.RemoveValue(ActiveIssue(2, 7))) << "another active workspace is another record";
  ASSERT_EQ(a.GetCount(), 4);

  ASSERT_TRUE(a.RemoveValue(ActiveIssue(2, 6)));
  ASSERT_EQ(a.GetCount(), 3);
  EXPECT_EQ(a[0].nId, 1u);
  EXPECT_EQ(a[1].nId, 3u) << "the rest shift down";
  EXPECT_EQ(a[2].nId, 2u);
  EXPECT_EQ(a[2].nMappingId, 6u);
}

TEST(MemberWiseRecords, EveryListedMemberTakesPart)
{
  VDB::TFieldDetails field;
  field.strName = L"Type";
  field.nType = 4;
  field.nOptions = 1;
  ExpectProbes<VDB::TFieldDetails>(field, {
    {"same", [](VDB::TFieldDetails&) {}, true},
    {"16-bit value", [](VDB::TFieldDetails& r) { r.nOptions = 2; }, false},
    {"32-bit value", [](VDB::TFieldDetails& r) { r.nType = 5; }, false},
    {"name case", [](VDB::TFieldDetails& r) { r.strName = L"type"; }, false},
  });

  VDB::TIndexDetails index;
  for (short c : {3, 1, 2})
    index.aColumns.Add(c);
  index.nOptions = 1;
  ExpectProbes<VDB::TIndexDetails>(index, {
    {"same", [](VDB::TIndexDetails&) {}, true},
    {"other order", [](VDB::TIndexDetails& r) { std::swap(r.aColumns[0], r.aColumns[2]); }, false},
    {"one more column", [](VDB::TIndexDetails& r) { r.aColumns.Add(4); }, false},
    {"option byte", [](VDB::TIndexDetails& r) { r.nOptions = 0; }, false},
  });

  using TRevision = TDB::CDatabaseChecker::TRevision;
  ExpectProbes<TRevision>(TRevision{7, 8, 9}, {
    {"same", [](TRevision&) {}, true},
    {"first", [](TRevision& r) { r.nTable = 0; }, false},
    {"second", [](TRevision& r) { r.nPage = 0; }, false},
    {"third", [](TRevision& r) { r.nRevision = 10; }, false},
  });
}

TEST(MemberWiseRecords, DirectoryEntriesCompareNameAsTextAndEveryValue)
{
  VCM::CStringPool pool;
  using TEntry = VCM::CDirectoryData::TItemData;
  TEntry entry;
  entry.oName = pool.AddString(L"src");
  entry.nID = 12;
  ExpectProbes<TEntry>(entry, {
    {"same text in another holder",
     [&pool](TEntry& r) {
       CStringRef longer = pool.AddString(L"xsrc");
       r.oName = CStringRef(longer.GetHolder(), longer.GetOffset() + 1);
     },
     true},
    {"other id", [](TEntry& r) { r.nID = 13; }, false},
    {"name case", [&pool](TEntry& r) { r.oName = pool.AddString(L"Src"); }, false},
  });

  using TEntry2 = VCM::CDirectoryData2::TItemData;
  TEntry2 entry2;
  entry2.oName = pool.AddString(L"a.txt");
  entry2.nFileID = 1;
  entry2.nValue1 = 2;
  entry2.nValue2 = 3;
  entry2.nModTime = -4;
  ExpectProbes<TEntry2>(entry2, {
    {"same", [](TEntry2&) {}, true},
    {"file id", [](TEntry2& r) { r.nFileID = 0; }, false},
    {"second value", [](TEntry2& r) { r.nValue1 = 0; }, false},
    {"third value", [](TEntry2& r) { r.nValue2 = 0; }, false},
    {"modification time", [](TEntry2& r) { r.nModTime = 4; }, false},
  });

  // A name that refers to no text is the empty name.
  TEntry unnamed;
  unnamed.nID = 5;
  TEntry emptyNamed;
  emptyNamed.oName = pool.AddString(L"");
  emptyNamed.nID = 5;
  EXPECT_TRUE(unnamed.oName.IsNull());
  EXPECT_TRUE(unnamed == emptyNamed);
  EXPECT_TRUE(emptyNamed == unnamed);
  emptyNamed.nID = 6;
  EXPECT_FALSE(unnamed == emptyNamed);

  TEntry2 unnamed2;
  TEntry2 emptyNamed2;
  emptyNamed2.oName = CStringRef(entry2.oName.GetHolder(), 5);
  EXPECT_TRUE(unnamed2 == emptyNamed2) << "the empty tail of a text";
}

TEST(SystemRecords, DefaultValues)
{
  VDB::TFieldDetails field;
  EXPECT_EQ(field.strName, CString());
  EXPECT_EQ(field.nType, 0u);
  EXPECT_EQ(field.nOptions, 0u);

  VDB::TIndexDetails index;
  EXPECT_EQ(index.aColumns.GetCapacity(), 0);
  EXPECT_EQ(index.nOptions, 0u);

  VWX::TIssueEndUser endUser;
  EXPECT_FALSE(endUser.bGroup);
  EXPECT_EQ(endUser.nId, 0u);
  EXPECT_EQ(endUser.strName, CString());

  VWX::TIssueActions actions;
  EXPECT_EQ(actions.aActions.GetCount(), 0);
  EXPECT_EQ(actions.aActions.GetCapacity(), 0);
  EXPECT_EQ(actions.nDefaultActionID, 0u);
  EXPECT_EQ(actions.tUserIssue.nId, 0u);

  VWX::TIssueEndUsers endUsers;
  EXPECT_EQ(endUsers.aEndUsers.GetCapacity(), 0);
  EXPECT_EQ(endUsers.tUserIssue.strRef, CString());

  VWX::CUserGroupList::TUserGroupInfo info;
  EXPECT_TRUE(info.bUser);
  EXPECT_EQ(info.tUser.nID, 0u);
  EXPECT_EQ(info.tUser.strName, CString());
  EXPECT_EQ(info.tGroup.nID, 0u);
  EXPECT_EQ(info.tGroup.strName, CString());

  // A vacated row is a user entry again, with both records at default.
  CArray<VWX::CUserGroupList::TUserGroupInfo> rows;
  VWX::CUserGroupList::TUserGroupInfo group;
  group.bUser = false;
  group.tGroup.nID = 9;
  group.tGroup.strName = L"devs";
  rows.Add(group);
  rows.Add(group);
  rows.RemoveAt(0, 1);
  VWX::CUserGroupList::TUserGroupInfo& vacated = rows.GetAt(0);
  EXPECT_FALSE(vacated.bUser);
  rows.RemoveAt(0, 1);
  EXPECT_TRUE(vacated.bUser);
  EXPECT_EQ(vacated.tGroup.nID, 0u);
  EXPECT_EQ(vacated.tGroup.strName, CString());
}

TEST(SystemRecords, NestedArraysAreCopiedInFull)
{
  VWX::TIssueActions entry;
  entry.tUserIssue = ActiveIssue(3, 1);
  entry.nDefaultActionID = 77;
  for (uint32_t id : {5u, 6u, 7u})
  {
    VRO::TIssueAction action;
    action.nId = id;
    action.strName = wxString::Format(L"action %u", id);
    entry.aActions.Add(action);
  }
  CArray<VWX::TIssueActions> actions;
  actions.Add(VWX::TIssueActions());
  actions.Add(entry);
  CArray<VWX::TIssueActions> actionsCopy;
  actionsCopy = actions;
  ASSERT_EQ(actionsCopy[1].aActions.GetCount(), 3);
  EXPECT_EQ(actionsCopy[1].aActions[2].strName, CString(L"action 7"));
  EXPECT_EQ(actionsCopy[1].nDefaultActionID, 77u);
  EXPECT_EQ(actionsCopy[1].tUserIssue.strRef, CString(L"T-3"));
  actionsCopy[1].aActions[0].strName = L"changed";
  actionsCopy[1].aActions.RemoveAt(1, 1);
  EXPECT_EQ(actions[1].aActions.GetCount(), 3);
  EXPECT_EQ(actions[1].aActions[0].strName, CString(L"action 5"));

  VWX::TIssueEndUsers owners;
  owners.tUserIssue = ActiveIssue(4, 0);
  VWX::TIssueEndUser none;
  none.bGroup = true;
  none.nId = static_cast<uint32_t>(-3);
  none.strName = L"[None]";
  VWX::TIssueEndUser user;
  user.nId = 12;
  user.strName = L"bob";
  owners.aEndUsers.Add(none);
  owners.aEndUsers.Add(user);
  CArray<VWX::TIssueEndUsers> list;
  list.Add(owners);
  CArray<VWX::TIssueEndUsers> listCopy(list);
  ASSERT_EQ(listCopy[0].aEndUsers.GetCount(), 2);
  EXPECT_TRUE(listCopy[0].aEndUsers[0].bGroup);
  EXPECT_EQ(static_cast<int32_t>(listCopy[0].aEndUsers[0].nId), -3);
  EXPECT_EQ(listCopy[0].aEndUsers[0].strName, CString(L"[None]"));
  EXPECT_FALSE(listCopy[0].aEndUsers[1].bGroup);
  EXPECT_EQ(listCopy[0].aEndUsers[1].nId, 12u);
  EXPECT_EQ(listCopy[0].aEndUsers[1].strName, CString(L"bob"));
  listCopy[0].aEndUsers[1].strName = L"carl";
  EXPECT_EQ(list[0].aEndUsers[1].strName, CString(L"bob"));

  // Resetting a slot leaves its nested array without storage.
  VWX::TIssueEndUsers& slot = list.GetAt(0);
  ASSERT_EQ(slot.aEndUsers.GetCapacity(), 16);
  list.RemoveAll(false);
  EXPECT_EQ(slot.aEndUsers.GetCapacity(), 0);
  EXPECT_EQ(slot.tUserIssue.nId, 0u);
}

TEST(SystemRecords, RecordCopiesShareNothing)
{
  VDB::TIndexDetails index;
  index.aColumns.Add(1);
  VDB::TIndexDetails indexCopy;
  indexCopy = index;
  indexCopy.aColumns[0] = 2;
  EXPECT_EQ(index.aColumns[0], 1);

  VWA::TRevLCS revision;
  revision.aRuns.Add(VCM::TLCSSequence(0, 0, 5));
  VWA::TRevLCS revisionCopy;
  revisionCopy = revision;
  revisionCopy.aRuns[0].nCount = 6;
  revisionCopy.aRuns.Add(VCM::TLCSSequence(9, 9, 1));
  EXPECT_EQ(revision.aRuns.GetCount(), 1);
  EXPECT_EQ(revision.aRuns[0].nCount, 5);
  EXPECT_TRUE(revision != revisionCopy);

  VCM::TIntegration integ;
  integ.aChangeIDs.Add(1);
  VCM::TIntegration integCopy;
  integCopy = integ;
  integCopy.aChangeIDs[0] = 2;
  EXPECT_EQ(integ.aChangeIDs[0], 1u);
}
