// The issue records with every member set come back through their readers,
// and a record cut anywhere short of its end is a decode error.

#include <gtest/gtest.h>

#include <string>

#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::WIRE {
namespace {

using TBytes = std::vector<std::uint8_t>;

// Needs a record with a default constructor and operator==. A member that operator== leaves out
// would go unchecked here.
template <class TRecord>
void ExpectRoundTrip(const TRecord& record) {
  TBytes bytes;
  CWriter w(bytes);
  ASSERT_TRUE(CRecordCodec::Put(w, record));
  CReader r(bytes.data(), bytes.size());
  TRecord back;
  CRecordCodec::Get(r, back);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_TRUE(back == record);
  // Tries each shorter length from 0 up to one byte short. A codec that took a missing last member
  // as a default would fail here.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    CReader shorter(bytes.data(), cut);
    TRecord partial;
    EXPECT_THROW(CRecordCodec::Get(shorter, partial), EDecodeError) << "cut at " << cut;
  }
}

// Give a new member a value other than its default: one the codec drops would otherwise still
// compare equal.
TEST(WireIssueRecords, EveryMemberComesBack) {
  ExpectRoundTrip(TIssueTypeRecord{1, "Bug ä", "BUG-", 2, 3, 4, {1, 7}});
  // The braces fill members by position, so reordering the struct changes what these values mean.
  TIssueStateRecord state{5, 1, "Open", true, 9, {2, 3}, "Opened", 15, true, {1, 2, 3}};
  ExpectRoundTrip(state);
  TIssueActionRecord action;
  action.id = 3;
  action.type = 1;
  action.name = "Resolve";
  action.label = "Mark the bug resolved";
  action.endState = 2;
  action.endUserType = TIssueActionRecord::kUsers;
  action.validEndUsers = {TIssueActionRecord::kIssueOwner, 12};
  action.validOperators = {TIssueActionRecord::kEveryone, TIssueActionRecord::kIssueOperator};
  action.mandatoryFields = {1};
  action.notifiedUsers = {TIssueActionRecord::kNone};
  action.needsDescription = true;
  action.rejectChanges = true;
  action.requiresChange = true;
  action.requiresTime = true;
  ExpectRoundTrip(action);
  // 0xFFFFFFF6 needs all 32 bits, so an encoding that narrowed the value would not bring it back.
  TIssueFieldRecord field{2, 1, "Severity", "Severity:", "Medium", 3, true, 100, 0xFFFFFFF6u, 10, "Low;Medium;High",
                          "(field:0x1:0 = \"x\")", "(field:0x3:0 #1 2)"};
  ExpectRoundTrip(field);
  TIssueRecord issue{4, "BUG-4", 1, 2, 9, 17, true, true, {}};
  // The last character takes four bytes in UTF-8, so the stored length differs from the number of
  // characters.
  issue.fields.SetText(1, "Crash on start 𝄞");
  issue.fields.SetText(2, "High");
  ExpectRoundTrip(issue);
  ExpectRoundTrip(TIssueHistoryRecord{8, 4, 17, 3, 9, "Fixed it", "1.5", 1700000000u});
  ExpectRoundTrip(TUserIssueRecord{1, 4, "BUG-4", "Crash", 1, "Open", 9, "ann", 1});
}

}  // namespace
}  // namespace KOLVEX::WIRE
