// A handle value answers only for the kind it was registered with: a value
// of another kind, a stale one reissued to another kind, the null-object
// value and a foreign address are refused.

#include "SdkFixture.h"
#include "SdkTestExports.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KOLVEX;
using SDK::CHandleTable;
using SDK::THandleKind;

namespace {

const std::vector<THandleKind> TABLE_KINDS = {SDK::HANDLE_REPOS,           SDK::HANDLE_WORKSPACE,
                                               SDK::HANDLE_WS_TXN,          SDK::HANDLE_ISSUE_QUERY,
                                               SDK::HANDLE_CHANGESETS_QUERY, SDK::HANDLE_CHANGE_QUERY,
                                               SDK::HANDLE_FILE_STREAM,     SDK::HANDLE_FOLDER,
                                               SDK::HANDLE_FILE,            SDK::HANDLE_STREAM_TYPES};

const std::vector<THandleKind> QUERY_KINDS = {SDK::HANDLE_STREAM_FOLDER_QUERY, SDK::HANDLE_STREAM_FILE_QUERY,
                                               SDK::HANDLE_STREAM_FILE_REV_QUERY};

} // namespace

TEST(HandleKinds, AValueAnswersOnlyForItsOwnKind)
{
  CHandleTable table;
  std::vector<int> aObjects(TABLE_KINDS.size());
  std::vector<void*> aValues;
  for (size_t i = 0; i < TABLE_KINDS.size(); ++i)
    aValues.push_back(table.CreateOrLookup(&aObjects[i], TABLE_KINDS[i]));
  for (size_t nRegistered = 0; nRegistered < TABLE_KINDS.size(); ++nRegistered)
    for (size_t nAsked = 0; nAsked < TABLE_KINDS.size(); ++nAsked)
      EXPECT_EQ(table.Lookup(aValues[nRegistered], TABLE_KINDS[nAsked]),
                nRegistered == nAsked ? &aObjects[nRegistered] : nullptr)
        << "registered as kind " << TABLE_KINDS[nRegistered] << ", asked as " << TABLE_KINDS[nAsked];
}

TEST(HandleKinds, AValueReissuedToAnotherKindIsRefusedUnderTheOld)
{
  CHandleTable table;
  int nWorkspace = 0;
  int nTransaction = 0;
  void* pValue = table.CreateOrLookup(&nWorkspace, SDK::HANDLE_WORKSPACE);
  table.Delete(pValue);
  table.SetNextValue(static_cast<int32_t>(reinterpret_cast<intptr_t>(pValue)));
  ASSERT_EQ(table.CreateOrLookup(&nTransaction, SDK::HANDLE_WS_TXN), pValue);
  EXPECT_EQ(table.Lookup(pValue, SDK::HANDLE_WORKSPACE), nullptr);
  EXPECT_EQ(table.Lookup(pValue, SDK::HANDLE_WS_TXN), &nTransaction);
}

TEST(HandleKinds, TheNullObjectValueLooksUpNullUnderEveryKind)
{
  CHandleTable table;
  int nObject = 0;
  table.CreateOrLookup(&nObject, SDK::HANDLE_REPOS);
  void* pNullValue = table.CreateOrLookup(nullptr, SDK::HANDLE_ISSUE_QUERY);
  for (THandleKind tKind : TABLE_KINDS)
  {
    EXPECT_EQ(table.CreateOrLookup(nullptr, tKind), pNullValue);
    EXPECT_EQ(table.Lookup(pNullValue, tKind), nullptr);
  }
}

TEST(HandleKinds, AStreamQueryAddressAnswersOnlyWhileRegisteredUnderItsKind)
{
  CHandleTable table;
  int aQueries[3] = {};
  int nForeign = 0;
  for (size_t i = 0; i < QUERY_KINDS.size(); ++i)
    table.RegisterAddress(&aQueries[i], QUERY_KINDS[i]);
  for (size_t nRegistered = 0; nRegistered < QUERY_KINDS.size(); ++nRegistered)
    for (size_t nAsked = 0; nAsked < QUERY_KINDS.size(); ++nAsked)
      EXPECT_EQ(table.LookupAddress(&aQueries[nRegistered], QUERY_KINDS[nAsked]),
                nRegistered == nAsked ? &aQueries[nRegistered] : nullptr);
  for (THandleKind tKind : QUERY_KINDS)
  {
    EXPECT_EQ(table.LookupAddress(&nForeign, tKind), nullptr);
    EXPECT_EQ(table.LookupAddress(nullptr, tKind), nullptr);
  }
  table.ForgetAddress(&aQueries[0]);
  EXPECT_EQ(table.LookupAddress(&aQueries[0], QUERY_KINDS[0]), nullptr);
  // The addresses use no table values.
  EXPECT_EQ(table.GetCount(), 0);
}

class WorkspaceExport : public TEST::CSdkFixture
{
};

TEST_F(WorkspaceExport, AnswersFailureWithItsDetailLineForEveryHandleThatIsNoWorkspace)
{
  int nTransaction = 0;
  int nDeleted = 0;
  int nWorkspace = 0;
  void* pDeletedValue = SDK::SDKCreateOrLookupHandle(&nDeleted, SDK::HANDLE_WORKSPACE);
  SDK::SDKDeleteHandle(pDeletedValue);
  struct TCase
  {
    const char* pszName;
    void* hHandle;
  } aCases[] = {
    {"a transaction", SDK::SDKCreateOrLookupHandle(&nTransaction, SDK::HANDLE_WS_TXN)},
    {"the null-object value", SDK::SDKCreateOrLookupHandle(nullptr, SDK::HANDLE_WORKSPACE)},
    {"a deleted workspace", pDeletedValue},
    {"a value never issued", reinterpret_cast<void*>(static_cast<intptr_t>(60000))},
  };
  void* pWorkspaceValue = SDK::SDKCreateOrLookupHandle(&nWorkspace, SDK::HANDLE_WORKSPACE);
  TraceToFile();
  for (const TCase& row : aCases)
  {
    const size_t nBefore = TraceLines().size();
    void* pFound = nullptr;
    EXPECT_EQ(TEST::KVX_TestWorkspace(row.hHandle, &pFound), kvxFailure) << row.pszName;
    EXPECT_EQ(pFound, nullptr) << row.pszName;
    const std::vector<std::string> aLines = TraceLines();
    ASSERT_EQ(aLines.size(), nBefore + 3) << row.pszName;
    EXPECT_EQ(aLines[nBefore + 1], "  ** Workspace not found!") << row.pszName;
    EXPECT_EQ(aLines[nBefore + 2], "  Returns 2") << row.pszName;
  }
  void* pFound = nullptr;
  EXPECT_EQ(TEST::KVX_TestWorkspace(pWorkspaceValue, &pFound), kvxSuccess);
  EXPECT_EQ(pFound, &nWorkspace);
  EXPECT_EQ(TraceLines().back(), "  Returns 0");
  SDK::SDKDeleteHandle(pWorkspaceValue);
}
