// A workspace submit into the source of a merge rule: the rule's bits
// decide whether the new changeset waits on the rule, is merged into the
// destination at once with its link, or, when that merge conflicts, waits
// instead; the store's tables show what the submit wrote.

#include "ChangeFixture.h"
#include "StoreRows.h"

#include "VROMergePathEnum.h"

namespace KOLVEX {
namespace TEST {
namespace {

struct TRuleCase
{
  const char* pszName;
  uint32_t nFlags;
  // dir/b.txt is changed (demo changed that line otherwise: the merge
  // conflicts), else a new file is added.
  bool bEditB;
  // The rows then: the states, demo's changesets, the links, the merge log.
  const char* pszStates;
  const char* pszDemo;
  const char* pszLinks;
  const char* pszLog;
};

class ChangeRuleSubmitTest : public ChangeTest, public ::testing::WithParamInterface<TRuleCase>
{
protected:
  std::string Rows(const char* pszSql)
  {
    return SRV::TEST::StoreRows(m_tDir.File("server-data") + "/server.sqlite", pszSql);
  }

  // The demo's rule from demo_dev to demo (pending, 0x2) gets the flags.
  void SetRuleFlags(uint32_t nFlags)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(A())->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    VRW::TObjectInvokeRef<VRO::CMergePathEnum> rules = view->GetMergePathEnum(1, DEMO_DEV, false);
    ASSERT_TRUE(rules.IsOk());
    VRO::TMergePath rule;
    ASSERT_TRUE(rules->GetFirst(rule));
    rule.nFlags = nFlags;
    ASSERT_EQ(rules->Update(rule), 0);
    rules->Release();
  }
};

TEST_P(ChangeRuleSubmitTest, TheRulesBitsDecideWhatBecomesOfTheNewChangeset)
{
  const TRuleCase& c = GetParam();
  SetRuleFlags(c.nFlags);
  if (c.bEditB)
  {
    ASSERT_TRUE(Edit(A(), L"dir/b.txt"));
    WriteFile(m_strA + "/dir/b.txt", "dir b from A\n");
  }
  else
  {
    WriteFile(m_strA + "/new.txt", "new from A\n");
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    VCM::CFilePath path(L"new.txt");
    ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", L""), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
  }
  unsigned int nChangeset = 0;
  ASSERT_EQ(Submit(A(), L"from A", &nChangeset), 0);
  EXPECT_EQ(nChangeset, 23u) << "after the demo's twenty-two";
  EXPECT_EQ(Rows("SELECT refno, source, destination, state FROM merge_state WHERE refno = 23"), c.pszStates);
  EXPECT_EQ(Rows("SELECT id, description FROM changeset WHERE stream_id = 1 AND id > 22"), c.pszDemo);
  EXPECT_EQ(Rows("SELECT dest_changeset, source_changeset, items FROM integration WHERE source_changeset = 23"),
            c.pszLinks);
  EXPECT_EQ(Rows("SELECT kind, source_stream_id, dest_stream_id, refs, changeset_id, detail FROM merge_log"),
            c.pszLog);
}

INSTANTIATE_TEST_SUITE_P(
  Rules, ChangeRuleSubmitTest,
  ::testing::Values(
    TRuleCase{"none", 0, false, "", "", "", ""}, TRuleCase{"pending", 2, true, "23|2|1|1", "", "", ""},
    TRuleCase{"auto", 1, false, "", "24|Merged change 23 from '/demo/demo_dev'", "24|23|1",
              "auto|2|1|23|24|status 0"},
    TRuleCase{"auto_conflict", 1, true, "23|2|1|1", "", "", "auto|2|1|23|0|status 6"},
    TRuleCase{"both_merged", 3, false, "", "24|Merged change 23 from '/demo/demo_dev'", "24|23|1",
              "auto|2|1|23|24|status 0"},
    TRuleCase{"both_conflict", 3, true, "23|2|1|1", "", "", "auto|2|1|23|0|status 6"}),
  [](const ::testing::TestParamInfo<TRuleCase>& info) { return std::string(info.param.pszName); });

} // namespace
} // namespace TEST
} // namespace KOLVEX
