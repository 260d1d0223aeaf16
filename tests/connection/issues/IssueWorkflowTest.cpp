// The demo's Bug type as the connection's enumerations list it, and the
// server's checks of every action and field change, whatever the client
// checked before.

#include "IssueFixture.h"

#include "VROIssueActionEnum.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueStateEnum.h"
#include "VROIssueTypeEnum.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {
namespace {

using VCM::CString;

// Drives the demo's Bug type through the client's calls and then asks the store what came of it.
// Create, Act and the issue enumerations make the changes, while StoreExec sets up owners, states
// and types straight in the store. A status of 0 is success; around many refusals the tests also
// compare Footprint, to show that nothing was stored, and Refusals, to show that each was logged
// once. Connect changes the user in the middle of a test, and enumerations are taken anew after
// it.
class IssueWorkflowTest : public IssueTest
{
};

TEST_F(IssueWorkflowTest, TheSeedListsBugWithItsFieldsStatesAndActions)
{
  StartIssues();
  VRO::TIssueType type;
  ASSERT_TRUE(m_tConnection->GetIssueTypeEnum()->GetByID(BUG, type));
  EXPECT_EQ(type.strName, L"Bug");
  EXPECT_EQ(type.strRefPrefix, L"BUG-");
  EXPECT_EQ(type.nCreationAction, CREATE);
  EXPECT_EQ(type.nDisplayField, SUMMARY);
  EXPECT_EQ(type.nDefaultSubmissionAction, RESOLVE);
  // Bug may hold Bug and no other type, which is what the link test builds on. The count is
  // asserted first because the next line indexes the array.
  ASSERT_EQ(type.anValidChildTypes.GetCount(), 1);
  EXPECT_EQ(type.anValidChildTypes[0], BUG);

  VRO::TIssueState open, resolved;
  VRO::CIssueStateEnum* pStates = m_tConnection->GetIssueStateEnum();
  ASSERT_TRUE(pStates->GetByID(OPEN, open) && pStates->GetByID(RESOLVED, resolved));
  EXPECT_EQ(open.strName, L"Open");
  EXPECT_TRUE(open.bActive);
  EXPECT_EQ(open.tImage, 1u);
  EXPECT_EQ(open.anValidActions.GetCount(), 2);
  EXPECT_EQ(open.anModifiableFields.GetCount(), 3);
  EXPECT_EQ(resolved.strName, L"Resolved");
  EXPECT_FALSE(resolved.bActive);
  EXPECT_EQ(resolved.tImage, 2u);
  // Resolved allows neither actions nor field changes. Later tests move an issue into it by a
  // store update to see both refused.
  EXPECT_EQ(resolved.anValidActions.GetCount(), 0);
  EXPECT_EQ(resolved.anModifiableFields.GetCount(), 0);

  std::vector<std::wstring> names;
  VRO::TIssueAction action;
  unsigned int nPosition = 0;
  VRO::CIssueActionEnum* pActions = m_tConnection->GetIssueActionEnum();
  // The walk over actions takes the type on every step, whereas the fields below take it in
  // GetFirst alone.
  for (bool bFound = pActions->GetFirst(BUG, action, nPosition); bFound;
       bFound = pActions->GetNext(BUG, action, nPosition))
    names.push_back(action.strName.ToStdWstring());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Create", L"Comment", L"Resolve"}));
  ASSERT_TRUE(pActions->GetByID(RESOLVE, action));
  EXPECT_EQ(action.strLabel, L"Mark the bug resolved");
  EXPECT_EQ(action.nEndState, RESOLVED);
  // This flag is why a Resolve without a changeset is refused in the test of the action rules.
  EXPECT_TRUE(action.bRequiresChange);

  VRO::TIssueField field;
  VRO::CIssueFieldEnum* pFields = m_tConnection->GetIssueFieldEnum();
  // nPosition still holds the end of the walk over actions; GetFirst does not depend on what it
  // finds there.
  EXPECT_FALSE(pFields->GetFirst(7, field, nPosition)) << "no fields of another type";
  ASSERT_TRUE(pFields->GetFirst(BUG, field, nPosition));
  EXPECT_EQ(field.strName, L"Summary");
  EXPECT_EQ(field.eValueType, VDB::issueValueString);
  EXPECT_EQ(field.nMaxChars, 100u);
  ASSERT_TRUE(pFields->GetNext(field, nPosition));
  EXPECT_EQ(field.strName, L"Severity");
  EXPECT_EQ(field.eValueType, VDB::issueValueEnumeration);
  EXPECT_EQ(field.strValues, L"Low;Medium;High");
  EXPECT_EQ(field.strDefault, L"Medium");
  ASSERT_TRUE(pFields->GetNext(field, nPosition));
  EXPECT_EQ(field.strName, L"Details");
  EXPECT_TRUE(field.bMultiLine);
  // Ends the walk after the third field, so a field added to the seed fails here.
  EXPECT_FALSE(pFields->GetNext(field, nPosition));
}

TEST_F(IssueWorkflowTest, CreationNumbersEachTypeAndRefusesAnEmptyMandatoryField)
{
  StartIssues();
  VRO::TIssue first, second;
  ASSERT_EQ(Create(L"x", &first), 0);
  EXPECT_EQ(first.strRef, L"BUG-1");
  EXPECT_EQ(first.nStateId, OPEN);
  EXPECT_EQ(first.nUserId, UserID("A"));
  // Creation is an action like the others and leaves one history entry, under the user who
  // performed it.
  EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM issue_history h JOIN user u ON u.id = h.operator_id "
                       "WHERE h.issue_id = 1 AND h.action_id = 1 AND u.name = 'A'"),
            1);
  ASSERT_EQ(Create(L"y", &second), 0);
  // The number in the reference is counted on within the type.
  EXPECT_EQ(second.strRef, L"BUG-2");

  // Both are taken just before the refused call, since the two creations above have changed the
  // store.
  const std::string strBefore = Footprint();
  const long long nRefusals = Refusals();
  // An empty Summary is refused with 1 and uses up no number: the next Bug would still be BUG-3.
  EXPECT_EQ(Create(L""), 1);
  EXPECT_EQ(Footprint(), strBefore) << "nothing stored, the counter unchanged";
  EXPECT_EQ(Refusals(), nRefusals + 1);
}

TEST_F(IssueWorkflowTest, EveryRuleOfAnActionIsTheServersAndEachRefusalIsLogged)
{
  StartIssues();
  ASSERT_EQ(Create(L"x"), 0);                              // BUG-1, A's
  // B is a member of G and A is not named as one, which the case of the owning group below rests
  // on.
  const uint32_t nG = AddGroupG();
  ASSERT_EQ(Create(L"owned by G"), 0);                     // BUG-2, handed to G below
  StoreExec("UPDATE issue SET owner_id = " + std::to_string(nG) + " WHERE id = 2");
  // An action only the owner may perform, leaving the issue where it is.
  StoreExec("INSERT INTO issue_action (id, type_id, name, end_state, end_users, operators) VALUES "
            "(9, 1, 'Touch', 1, x'0001fffffffe', x'0001fffffffe');"
            "UPDATE issue_state SET valid_actions = x'00030000000200000003" "00000009' WHERE id = 1");

  // Passed as the end user in place of a real user's id. The second case passes 0 instead, and is
  // refused for that alone, as its description is given.
  const uint32_t nOwner = VRO::N_ISSUE_OWNER_USER_ID;
  struct TCase
  {
    const char* pszWhat;
    const char* pszUser;
    uint32_t nIssue, nAction, nEndUser;
    const wchar_t* pszDescription;
    uint8_t nStatus;
  };
  // The first three rows each break one rule of the action and get 1. The fourth and fifth are the
  // same action by the same user and differ in the issue: on A's it gets 4, on the group's it is
  // accepted, so membership counts as ownership.
  const TCase cases[] = {
    {"a comment without a description", "B", 1, COMMENT, nOwner, L"", 1},
    {"an end user the action does not list", "B", 1, COMMENT, 0, L"why", 1},
    {"an action that needs a changeset", "A", 1, RESOLVE, nOwner, L"", 1},
    {"the owner's action by another user", "B", 1, 9, nOwner, L"", 4},
    {"the owner's action by a member of the owning group", "B", 2, 9, nOwner, L"", 0},
    {"B's comment with a description", "B", 1, COMMENT, nOwner, L"seen it", 0},
  };
  for (const TCase& c : cases)
  {
    Connect(c.pszUser);
    // Taken for each row and after Connect, so that neither an accepted row nor the change of user
    // is counted against the call under test.
    const std::string strBefore = Footprint();
    const long long nRefusals = Refusals();
    EXPECT_EQ(Act(c.nIssue, c.nAction, c.nEndUser, c.pszDescription), c.nStatus) << c.pszWhat;
    if (c.nStatus != 0)
    {
      EXPECT_EQ(Footprint(), strBefore) << c.pszWhat;
      EXPECT_EQ(Refusals(), nRefusals + 1) << c.pszWhat;
    }
  }
  EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM issue_history WHERE issue_id = 1"), 2) << "Create and Comment";

  // Resolved lists no action: nothing more can be done to it.
  StoreExec("UPDATE issue SET state_id = 2 WHERE id = 1");
  Connect("A");
  const long long nRefusals = Refusals();
  // The same action with a description was accepted while the issue was open, so the state alone
  // refuses it now, even to the owner.
  EXPECT_EQ(Act(1, COMMENT, nOwner, L"late"), 1);
  EXPECT_EQ(Refusals(), nRefusals + 1);
}

TEST_F(IssueWorkflowTest, FieldValuesMergeAndOnlyTheOwnerChangesThemWhereTheStateAllows)
{
  StartIssues();
  VRO::TIssue issue;
  issue.nTypeId = BUG;
  issue.SetFieldValue(SUMMARY, L"x");
  issue.SetFieldValue(DETAILS, L"long story");
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = Issues();
  // DoAction writes the new issue's id into the record, and the records below take it from there.
  ASSERT_EQ(issues->DoAction(issue, CREATE, VRO::N_ISSUE_OPERATOR_USER_ID, L"", L""), 0);

  // Holds the id and one value. Fields that are not set in the record keep what is stored, so
  // Summary and Details must survive this change.
  VRO::TIssue severity;
  severity.nId = issue.nId;
  severity.SetFieldValue(SEVERITY, L"High");
  EXPECT_EQ(issues->ModifyIssueFieldValues(severity), 0);
  issues->Release();
  VRO::TIssue stored;
  // A second enumeration, so that the values compared are those the server gives back and not
  // those of the records sent.
  VRW::TObjectInvokeRef<VRO::CIssueEnum> again = Issues();
  ASSERT_TRUE(again->GetByID(issue.nId, stored));
  CString strValue;
  EXPECT_TRUE(stored.GetFieldValue(SUMMARY, strValue, true) && strValue == L"x");
  EXPECT_TRUE(stored.GetFieldValue(DETAILS, strValue, true) && strValue == L"long story");
  EXPECT_TRUE(stored.GetFieldValue(SEVERITY, strValue, true) && strValue == L"High");
  again->Release();

  Connect("B");
  VRO::TIssue byB;
  byB.nId = issue.nId;
  byB.SetFieldValue(SUMMARY, L"mine now");
  // B neither owns the issue nor belongs to an owning group, hence 4, the status for a user
  // without the right, and not 1.
  EXPECT_EQ(Issues()->ModifyIssueFieldValues(byB), 4);

  StoreExec("UPDATE issue SET state_id = 2 WHERE id = 1");
  Connect("A");
  VRO::TIssue late;
  late.nId = issue.nId;
  late.SetFieldValue(SUMMARY, L"x");
  late.SetFieldValue(SEVERITY, L"High");
  // Resolved lets no field be changed, yet this succeeds: what counts is a difference from the
  // stored value, not that a value was sent.
  EXPECT_EQ(Issues()->ModifyIssueFieldValues(late), 0) << "every value sent unchanged";
  late.SetFieldValue(SEVERITY, L"Low");
  const std::string strBefore = Footprint();
  // Summary is still equal and Severity now differs; one differing value is enough to refuse the
  // call.
  EXPECT_EQ(Issues()->ModifyIssueFieldValues(late), 1);
  EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM issue_value WHERE value = 'Low'"), 0);
  EXPECT_EQ(Footprint(), strBefore);

  // A property value's count is 16 bits: the client cannot send it.
  VRO::TIssue huge;
  huge.nId = issue.nId;
  // 65,537 characters, where 16 bits count to 65,535. A count cut to 16 bits would come out as 1,
  // so the value has to be refused before it is sent.
  huge.SetFieldValue(DETAILS, CString(std::wstring(64 * 1024 + 1, L'a')));
  EXPECT_EQ(Issues()->ModifyIssueFieldValues(huge), 1);
  EXPECT_EQ(Issues()->DoAction(huge, COMMENT, VRO::N_ISSUE_OWNER_USER_ID, L"why", L""), 1);
}

TEST_F(IssueWorkflowTest, LinksFollowTheTypesAndNeverMakeACycle)
{
  StartIssues();
  ASSERT_EQ(Create(L"parent"), 0);
  ASSERT_EQ(Create(L"child"), 0);
  // The new issue is the third row and so has id 3, which aTask names. Type 7 is not among the
  // child types of Bug.
  StoreExec("INSERT INTO issue_type (id, name, ref_prefix, creation_action) VALUES (7, 'Task', 'T-', 1);"
            "INSERT INTO issue (repository_id, type_id, number, state_id, owner_id) VALUES (1, 7, 1, 1, 1)");
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = Issues();
  VCM::CArray<unsigned int> aTwo, aOne, aTask;
  aTwo.Add(2);
  aOne.Add(1);
  aTask.Add(3);
  EXPECT_EQ(issues->AddIssueChildren(1, aTwo), 0);
  const long long nRefusals = Refusals();
  // Issue 1 already holds 2, so this link would close the circle 1, 2, 1. The next call is the
  // shortest cycle, an issue under itself. Both get 5, while a child of the wrong type gets 4.
  EXPECT_EQ(issues->AddIssueChildren(2, aOne), 5);
  EXPECT_EQ(issues->AddIssueChildren(1, aOne), 5);
  EXPECT_EQ(issues->AddIssueChildren(1, aTask), 4);
  EXPECT_EQ(Refusals(), nRefusals + 3);
  // The one link that was accepted.
  EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM issue_link"), 1);
  issues->Release();

  VRO::TIssue parent, child;
  // Taken after the links were made, so that the flags for parent and child reflect them.
  VRW::TObjectInvokeRef<VRO::CIssueEnum> all = Issues();
  ASSERT_TRUE(all->GetByID(1, parent) && all->GetByID(2, child));
  EXPECT_TRUE(parent.bHasChildren && !parent.bHasParent);
  EXPECT_TRUE(child.bHasParent && !child.bHasChildren);
  EXPECT_TRUE(all->GetByRef(L"BUG-2", child) && child.nId == 2u);
  all->Release();

  VRW::TObjectInvokeRef<VRO::CIssueEnum> parents = m_pView->GetReposViewOnline()->GetIssueParentEnum(2);
  ASSERT_TRUE(parents.IsOk());
  ASSERT_EQ(parents->GetCount(), 1);
  ASSERT_TRUE(parents->GetByID(1, parent));
  EXPECT_EQ(parent.strRef, L"BUG-1");
  EXPECT_EQ(parents->DeleteIssueChildren(1, aTwo), 0);
  // The link went with the call before, so there is nothing left to remove and the answer is 1,
  // not a silent success.
  EXPECT_EQ(parents->DeleteIssueChildren(1, aTwo), 1);
  parents->Release();
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
