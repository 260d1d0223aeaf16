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
  // The rows then: the states, demo's changesets, the links, the merge log;
  // "{S}" stands for the submitted changeset's number, "{M}" for the one
  // after it, which the merge takes.
  const char* pszStates;
  const char* pszDemo;
  const char* pszLinks;
  const char* pszLog;
};

// The rows with the numbers in place of their marks.
std::string Numbered(std::string strRows, uint32_t nSubmitted)
{
  for (const auto& [strMark, nNumber] : {std::pair<std::string, uint32_t>{"{S}", nSubmitted}, {"{M}", nSubmitted + 1}})
    for (size_t nAt = strRows.find(strMark); nAt != std::string::npos; nAt = strRows.find(strMark, nAt))
      strRows.replace(nAt, strMark.size(), std::to_string(nNumber));
  return strRows;
}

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
  const std::string strLast = Rows("SELECT max(id) FROM changeset");
  unsigned int nChangeset = 0;
  ASSERT_EQ(Submit(A(), L"from A", &nChangeset), 0);
  ASSERT_EQ(std::to_string(nChangeset - 1), strLast) << "the next number after the seed's";
  const std::string strSubmitted = std::to_string(nChangeset);
  EXPECT_EQ(Rows(("SELECT refno, source, destination, state FROM merge_state WHERE refno = " + strSubmitted).c_str()),
            Numbered(c.pszStates, nChangeset));
  EXPECT_EQ(Rows(("SELECT id, description FROM changeset WHERE stream_id = 1 AND id > " + strLast).c_str()),
            Numbered(c.pszDemo, nChangeset));
  EXPECT_EQ(
    Rows(("SELECT dest_changeset, source_changeset, items FROM integration WHERE source_changeset = " + strSubmitted)
           .c_str()),
    Numbered(c.pszLinks, nChangeset));
  EXPECT_EQ(Rows("SELECT kind, source_stream_id, dest_stream_id, refs, changeset_id, detail FROM merge_log"),
            Numbered(c.pszLog, nChangeset));
}

INSTANTIATE_TEST_SUITE_P(
  Rules, ChangeRuleSubmitTest,
  ::testing::Values(
    TRuleCase{"none", 0, false, "", "", "", ""}, TRuleCase{"pending", 2, true, "{S}|2|1|1", "", "", ""},
    TRuleCase{"auto", 1, false, "", "{M}|Merged change {S} from '/demo/demo_dev'", "{M}|{S}|1",
              "auto|2|1|{S}|{M}|status 0"},
    TRuleCase{"auto_conflict", 1, true, "{S}|2|1|1", "", "", "auto|2|1|{S}|0|status 6"},
    TRuleCase{"both_merged", 3, false, "", "{M}|Merged change {S} from '/demo/demo_dev'", "{M}|{S}|1",
              "auto|2|1|{S}|{M}|status 0"},
    TRuleCase{"both_conflict", 3, true, "{S}|2|1|1", "", "", "auto|2|1|{S}|0|status 6"}),
  [](const ::testing::TestParamInfo<TRuleCase>& info) { return std::string(info.param.pszName); });

} // namespace
} // namespace TEST
} // namespace KOLVEX
