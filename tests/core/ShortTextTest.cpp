// A record's short text: the texts of a fetched record (a changeset's
// number, description and client, an issue's reference) take no heap block
// of their own, and a copy, a move or an assignment of a record is a text
// of its own that reads back exactly what was set, however long.

#include "AllocationProbe.h"
#include "VCMConversionError.h"
#include "VCMShortText.h"
#include "VROChange.h"
#include "VROIssue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace {

using VCM::CShortText;

// As the wire hands a record's texts over: UTF-8 bytes.
VRO::TChange SubmittedChange(const std::string& strID, const std::string& strDescription,
                             const std::string& strClient)
{
  VRO::TChange change;
  change.nID = 12345;
  change.pszID.SetUTF8(strID);
  change.pszDescription.SetUTF8(strDescription);
  change.pszClientName.SetUTF8(strClient);
  return change;
}

TEST(ShortTextLayout, ARecordsShortTextsTakeNoHeapBlockSetCopiedMovedOrAssigned)
{
  // A changeset of a long list and an issue of a search: as wide strings
  // their texts took a heap block each for every record held and for every
  // copy a walk handed out. The wire's texts are made before the probe
  // watches: their bytes are not the record's.
  const std::string strID = "12345";
  const std::string strDescription = "Bulk change 12345";
  const std::string strClient = "demo@localhost";
  const std::string strRef = "BUG-12345";
  std::size_t nRequests = 0;
  bool bSame = false;
  {
    WIRE::TEST::CAllocationProbe probe;
    VRO::TChange change = SubmittedChange(strID, strDescription, strClient);
    VRO::TChange copy(change);
    VRO::TChange assigned;
    assigned = copy;
    VRO::TChange moved(std::move(copy));
    VRO::TIssue issue;
    issue.strRef.SetUTF8(strRef);
    VRO::TIssue issueCopy;
    issueCopy = issue;
    bSame = assigned == change && moved == change && issueCopy == issue;
    nRequests = probe.Requests();
  }
  EXPECT_TRUE(bSame);
  EXPECT_EQ(nRequests, 0u);
}

TEST(ShortText, CopiesMovesAndAssignmentsStayIndependentAndIntact)
{
  const std::string aTexts[] = {
    "",
    "BUG-1",
    std::string(48, 'a'), // the most held inside
    std::string(49, 'b'), // the least on the heap
    std::string(300, 'c'),
    "Gr\xC3\xB6\xC3\x9F" "e \xE2\x9C\x93 \xF0\x9D\x84\x9E", // two, three and four bytes a character
  };
  for (const std::string& strText : aTexts)
  {
    SCOPED_TRACE(strText);
    const VCM::CString strWide = VCM::CString::FromUTF8Strict(strText);
    CShortText text;
    text.SetUTF8(strText);
    EXPECT_EQ(text.ToUTF8String(), strText);
    EXPECT_EQ(text.ToString(), strWide);
    EXPECT_EQ(text.IsEmpty(), strText.empty());
    EXPECT_TRUE(text == strWide);

    // From a wide string, as a caller sets a record's text.
    const CShortText fromWide(strWide);
    EXPECT_EQ(fromWide, text);

    CShortText copy(text);
    CShortText assigned;
    assigned = L"something else before";
    assigned = text;
    text.SetUTF8("changed after the copies");
    EXPECT_EQ(copy.ToUTF8String(), strText);
    EXPECT_EQ(assigned.ToUTF8String(), strText);

    CShortText moved(std::move(copy));
    EXPECT_EQ(moved.ToUTF8String(), strText);
    CShortText moveAssigned;
    moveAssigned.SetUTF8(std::string(100, 'x'));
    moveAssigned = std::move(assigned);
    EXPECT_EQ(moveAssigned.ToUTF8String(), strText);

    CShortText& self = moveAssigned;
    moveAssigned = self;
    EXPECT_EQ(moveAssigned.ToUTF8String(), strText);
  }
}

TEST(ShortText, RecordsOfAListCopiedAndFreedKeepTheirOwnTexts)
{
  // Records filled, copied into a list and the originals freed, as a walk
  // hands out copies of a list that is released after it.
  std::vector<VRO::TChange> aCopies;
  {
    std::vector<VRO::TChange> aList;
    for (int i = 0; i < 200; ++i)
      aList.push_back(SubmittedChange(std::to_string(i), "Change " + std::string(static_cast<size_t>(i), 'd'),
                                      "user" + std::to_string(i) + "@host"));
    aCopies = aList;
    for (VRO::TChange& change : aList)
      change.pszDescription = L"overwritten";
  }
  ASSERT_EQ(aCopies.size(), 200u);
  for (int i = 0; i < 200; ++i)
  {
    const VRO::TChange& change = aCopies[static_cast<size_t>(i)];
    EXPECT_EQ(change.pszID.ToUTF8String(), std::to_string(i));
    EXPECT_EQ(change.pszDescription.ToUTF8String(), "Change " + std::string(static_cast<size_t>(i), 'd'));
    EXPECT_EQ(change.pszClientName.ToString(), VCM::CString::FromUTF8Strict("user" + std::to_string(i) + "@host"));
  }
}

TEST(ShortText, BytesThatAreNotUTF8AreRefusedAndLeaveTheTextAsItWas)
{
  const std::string aBad[] = {"\xFF", "ab\xC3", "\xED\xA0\x80", "\xC0\xAF"};
  for (const std::string& strBad : aBad)
  {
    CShortText text;
    text.SetUTF8("kept");
    EXPECT_THROW(text.SetUTF8(strBad), VCM::EConversionError);
    EXPECT_EQ(text.ToUTF8String(), "kept");
  }
}

} // namespace
} // namespace KOLVEX
