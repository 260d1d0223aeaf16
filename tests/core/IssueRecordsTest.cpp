// The core's issue records: each through its wire form and back with every
// member set, the custom values of a field walked in order, and the field
// values of an issue.

#include "VCMBuffer.h"
#include "VROIssueRecordCodec.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using VCM::CString;
using VRO::CIssueRecordCodec;

// Writes a record and reads it back into a fresh one, so a member that the wire form leaves out
// shows up with its default value. The check for unread bytes finds a reader that takes less than
// the writer put in, even where the members happen to agree.
template <class TRecord>
TRecord ThroughBuffer(const TRecord& record)
{
  VCM::CBuffer buffer;
  EXPECT_TRUE(CIssueRecordCodec::Add(buffer, record));
  TRecord back;
  CIssueRecordCodec::Get(buffer, back);
  EXPECT_EQ(buffer.GetUnreadSize(), 0u);
  return back;
}

// Lets a test write a list of IDs in braces; the order is kept and duplicates are not removed.
VCM::CArray<unsigned int> Ids(std::initializer_list<unsigned int> ids)
{
  VCM::CArray<unsigned int> a;
  for (unsigned int n : ids)
    a.Add(n);
  return a;
}

TEST(IssueRecords, TypeStateAndActionComeBackWhole)
{
  VRO::TIssueType type;
  type.nId = 1;
  type.strName = L"Bug";
  type.strRefPrefix = L"BUG-";
  type.nCreationAction = 1;
  type.nDisplayField = 2;
  type.nDefaultSubmissionAction = 3;
  type.anValidChildTypes = Ids({1, 4});
  // An issue type has its own comparison. The state and the action below are compared member by
  // member, so a failure names the member that was lost.
  EXPECT_TRUE(ThroughBuffer(type) == type);

  VRO::TIssueState state;
  state.nId = 2;
  state.nType = 1;
  state.strName = L"Resolved";
  state.strLabel = L"Done";
  state.tImage = 15;
  state.bActive = true;
  state.bChangeAccept = true;
  state.nActivationActionId = 3;
  state.anModifiableFields = Ids({1, 3});
  state.anValidActions = Ids({2});
  const VRO::TIssueState s = ThroughBuffer(state);
  EXPECT_EQ(s.nId, 2u);
  EXPECT_EQ(s.nType, 1u);
  EXPECT_EQ(s.strName, L"Resolved");
  EXPECT_EQ(s.strLabel, L"Done");
  EXPECT_EQ(s.tImage, 15u);
  EXPECT_TRUE(s.bActive && s.bChangeAccept);
  EXPECT_EQ(s.nActivationActionId, 3u);
  EXPECT_TRUE(s.anModifiableFields == state.anModifiableFields);
  EXPECT_TRUE(s.anValidActions == state.anValidActions);

  VRO::TIssueAction action;
  action.nId = 3;
  action.nType = 1;
  action.strName = L"Resolve";
  action.strLabel = L"Mark the bug resolved";
  action.nEndState = 2;
  action.tEndUserType = 2;
  action.anValidEndUsers = Ids({VRO::N_ISSUE_OWNER_USER_ID});
  // The list mixes a predefined user ID with an ordinary one, 9; both must come back as the same
  // plain numbers and in the same order.
  action.anValidOperators = Ids({VRO::N_EVERYONE_USER_ID, 9});
  action.anMandatoryFields = Ids({1});
  action.anNotifiedUsers = Ids({VRO::N_ISSUE_OPERATOR_USER_ID, VRO::N_NONE_USER_ID});
  // The four flags are set together and checked together, so a failure says that one of them was
  // lost but not which.
  action.bNeedsDescription = action.bRejectChanges = action.bRequiresChange = action.bRequiresTime = true;
  const VRO::TIssueAction a = ThroughBuffer(action);
  EXPECT_EQ(a.nId, 3u);
  EXPECT_EQ(a.nType, 1u);
  EXPECT_EQ(a.strName, L"Resolve");
  EXPECT_EQ(a.strLabel, L"Mark the bug resolved");
  EXPECT_EQ(a.nEndState, 2u);
  EXPECT_EQ(a.tEndUserType, 2u);
  EXPECT_TRUE(a.anValidEndUsers == action.anValidEndUsers);
  EXPECT_TRUE(a.anValidOperators == action.anValidOperators);
  EXPECT_TRUE(a.anMandatoryFields == action.anMandatoryFields);
  EXPECT_TRUE(a.anNotifiedUsers == action.anNotifiedUsers);
  EXPECT_TRUE(a.bNeedsDescription && a.bRejectChanges && a.bRequiresChange && a.bRequiresTime);
}

TEST(IssueRecords, FieldIssueAndHistoryComeBackWhole)
{
  VRO::TIssueField field;
  field.nID = 2;
  field.nTypeID = 1;
  field.strName = L"Severity";
  field.strLabel = L"Severity:";
  field.strDefault = L"Medium";
  field.eValueType = VDB::issueValueNone;
  field.bMultiLine = true;
  field.nMaxChars = 100;
  // The negative lower limit shows that the sign survives the wire form.
  field.nMinValue = -10;
  field.nMaxValue = 10;
  field.strValues = L"Low;Medium;High";
  // The conditions travel as text. They name fields 1 and 3, which do not exist here, and nothing
  // on the way evaluates them.
  field.strVisibleCondition = L"(field:0x1:0 = \"x\")";
  field.strModifyCondition = L"(field:0x3:0 #1 2)";
  const VRO::TIssueField f = ThroughBuffer(field);
  EXPECT_EQ(f.nID, 2u);
  EXPECT_EQ(f.nTypeID, 1u);
  EXPECT_EQ(f.strName, L"Severity");
  EXPECT_EQ(f.strLabel, L"Severity:");
  EXPECT_EQ(f.strDefault, L"Medium");
  EXPECT_EQ(f.eValueType, VDB::issueValueNone);
  EXPECT_TRUE(f.bMultiLine);
  EXPECT_EQ(f.nMaxChars, 100u);
  EXPECT_EQ(f.nMinValue, -10);
  EXPECT_EQ(f.nMaxValue, 10);
  EXPECT_EQ(f.strValues, L"Low;Medium;High");
  EXPECT_EQ(f.strVisibleCondition, field.strVisibleCondition);
  EXPECT_EQ(f.strModifyCondition, field.strModifyCondition);

  VRO::TIssue issue;
  issue.nId = 4;
  issue.strRef = L"BUG-4";
  issue.nTypeId = 1;
  issue.nStateId = 2;
  issue.nUserId = 9;
  issue.nReviewChangeId = 17;
  issue.bHasChildren = issue.bHasParent = true;
  // U+1D11E lies outside the 16-bit range: it takes two units in UTF-16 and four bytes in UTF-8,
  // so a conversion that handles single units only would damage it.
  issue.SetFieldValue(1, L"Crash \U0001D11E");
  const VRO::TIssue i = ThroughBuffer(issue);
  EXPECT_TRUE(i == issue);
  // The field values are compared on their own too, so the test does not rely on the comparison of
  // whole issues to cover them.
  EXPECT_TRUE(i.propFields == issue.propFields);

  VRO::TIssueHistory entry;
  entry.nId = 8;
  entry.nIssueId = 4;
  entry.nChangeId = 17;
  entry.nActionId = 3;
  entry.nUserId = 9;
  entry.strDescription = L"Fixed";
  entry.strHours = L"1.5";
  entry.oTimestamp = VCM::CTimestamp(1700000000);
  const VRO::TIssueHistory h = ThroughBuffer(entry);
  EXPECT_EQ(h.nId, 8u);
  EXPECT_EQ(h.nIssueId, 4u);
  EXPECT_EQ(h.nChangeId, 17u);
  EXPECT_EQ(h.nActionId, 3u);
  EXPECT_EQ(h.nUserId, 9u);
  EXPECT_EQ(h.strDescription, L"Fixed");
  EXPECT_EQ(h.strHours, L"1.5");
  EXPECT_TRUE(h.oTimestamp == entry.oTimestamp);
}

TEST(IssueRecords, CustomValuesAreWalkedInOrderThenFalse)
{
  VRO::TIssueField field;
  field.strValues = L"Low;Medium;High";
  CString strValue;
  // The position belongs to the caller and carries the walk from one call to the next; the field
  // itself keeps no state. GetFirstEnumValue sets it, so it must come before GetNextEnumValue.
  int nPosition = 0;
  ASSERT_TRUE(field.GetFirstEnumValue(strValue, nPosition));
  EXPECT_EQ(strValue, L"Low");
  ASSERT_TRUE(field.GetNextEnumValue(strValue, nPosition));
  EXPECT_EQ(strValue, L"Medium");
  ASSERT_TRUE(field.GetNextEnumValue(strValue, nPosition));
  EXPECT_EQ(strValue, L"High");
  EXPECT_FALSE(field.GetNextEnumValue(strValue, nPosition));
  // Asking again after the end still gives false, so the walk does not start over.
  EXPECT_FALSE(field.GetNextEnumValue(strValue, nPosition));

  field.strValues.clear();
  // An empty list has no first value; it does not count as one empty value.
  EXPECT_FALSE(field.GetFirstEnumValue(strValue, nPosition));
}

// The last argument says what happens to the caller's string when the field has no value: with
// false it keeps its content, with true it is emptied. The return value is false either way.
TEST(IssueRecords, AFieldValueIsAbsentUntilSet)
{
  VRO::TIssue issue;
  CString strValue = L"kept";
  EXPECT_FALSE(issue.GetFieldValue(1, strValue, false));
  EXPECT_EQ(strValue, L"kept");
  EXPECT_FALSE(issue.GetFieldValue(1, strValue, true));
  EXPECT_EQ(strValue, L"");
  issue.SetFieldValue(1, L"x");
  // 0x10000 is the first ID that does not fit in 16 bits. The value is dropped without an error
  // and not stored under a shortened ID, which would be 0, so the count below stays at 1.
  issue.SetFieldValue(0x10000, L"too large an ID");
  ASSERT_TRUE(issue.GetFieldValue(1, strValue, true));
  EXPECT_EQ(strValue, L"x");
  EXPECT_EQ(issue.propFields.GetCount(), 1);
}

} // namespace
} // namespace KOLVEX
