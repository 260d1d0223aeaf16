// Which shelved changesets the dialog offers to take over: the client
// names' user part compared exactly, the host part in any case.

#include "VWXUnshelveRules.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {
namespace {

using VWX::CUnshelveRules;

// Each pair is asked in both orders, so a comparison that treats its two names differently fails
// here too.
TEST(UnshelveRulesTest, TheUserIsComparedExactlyAndTheHostInAnyCase)
{
  struct TCase
  {
    const wchar_t* pszA;
    const wchar_t* pszB;
    bool bSame;
  };
  // A name without an @ counts as all user part: "dev" and "DEV" differ, and "dev" is not
  // "dev@build1". With two @ signs the part after the last one may still differ in case. Two empty
  // names are the same client.
  const TCase aCases[] = {
    {L"dev@build1", L"dev@build1", true},
    {L"dev@build1", L"dev@BUILD1", true},
    {L"dev@build1", L"Dev@build1", false},
    {L"dev@build1", L"ops@build1", false},
    {L"dev@build1", L"dev@build2", false},
    {L"dev@a@build1", L"dev@a@Build1", true},
    {L"dev", L"dev", true},
    {L"dev", L"DEV", false},
    {L"dev@build1", L"dev", false},
    {L"", L"", true},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(wxString(tCase.pszA) + L" / " + tCase.pszB);
    EXPECT_EQ(CUnshelveRules::SameClient(tCase.pszA, tCase.pszB), tCase.bSame);
    EXPECT_EQ(CUnshelveRules::SameClient(tCase.pszB, tCase.pszA), tCase.bSame);
  }
}

TEST(UnshelveRulesTest, OwnershipIsOfferedWithoutAnOwnerForTheOwnClientAndInTheOwnList)
{
  struct TCase
  {
    uint32_t nOwner;
    uint32_t nWorkspace;
    const wchar_t* pszClient;
    bool bMyList;
    bool bOffered;
  };
  // For another client's name outside the own list, owner and workspace must both be 0: 7 with 0
  // and 0 with 3 are each refused. With owner 7 and workspace 3, either dev@HOST (the own client
  // but for the host's case) or the own list is enough.
  const TCase aCases[] = {
    {0, 0, L"lead@buildhost", false, true},  {7, 0, L"lead@buildhost", false, false},
    {0, 3, L"lead@buildhost", false, false}, {7, 3, L"dev@HOST", false, true},
    {7, 3, L"Dev@host", false, false},       {7, 3, L"lead@buildhost", true, true},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(wxString(tCase.pszClient) + wxString::Format(L" %u %u", tCase.nOwner, tCase.nWorkspace));
    VRO::TChange change;
    change.nClientId = tCase.nOwner;
    change.nMappingID = tCase.nWorkspace;
    change.pszClientName = tCase.pszClient;
    EXPECT_EQ(CUnshelveRules::MayTakeOwnership(change, L"dev@host", tCase.bMyList), tCase.bOffered);
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
