#include "SRVReleaseSeed.h"

#include <cstdint>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVChangesetClientTable.h"
#include "SRVMergeRules.h"
#include "SRVStatement.h"
#include "SRVStreamMaker.h"

namespace KOLVEX::SRV {

void CReleaseSeed::Add() {
  CStatement demo(m_db, "SELECT id FROM repository WHERE name = 'demo'");
  if (!demo.Step()) {
    return;
  }
  const long long repository = demo.Int(0);
  CStreamMaker maker(m_db);
  const long long root = maker.IdOf(repository, "demo");
  const long long dev = maker.IdOf(repository, "demo_dev");
  if (root == 0 || dev == 0 || maker.IdOf(repository, "demo_release") != 0) {
    return;
  }
  // Found by what it is rather than by its number, which a store that grew
  // other changesets before this step may have moved.
  CStatement taken(m_db, "SELECT id FROM changeset WHERE stream_id = ?1 AND description = 'a.txt, revision 5' "
                         "ORDER BY id LIMIT 1");
  taken.Bind(1, dev);
  if (!taken.Step()) {
    return;
  }
  const auto source = static_cast<std::uint32_t>(taken.Int(0));
  const long long release = maker.Insert(repository, "demo_release", false, 0, root, 0);
  CChangeTable changes(m_db);
  // The new stream holds no file yet: what the source changeset edited
  // comes in as new files, as a merge into it would record them.
  std::vector<CChangeTable::TItem> items;
  for (CChangeTable::TItem item : changes.Items(source)) {
    if (item.action != "delete") {
      item.action = "add";
      items.push_back(item);
    }
  }
  const std::uint32_t merged =
      changes.Commit(static_cast<std::uint32_t>(release), "Merged from demo_dev", "", items);
  CMergeRules(m_db).Link(merged, source, static_cast<std::uint32_t>(items.size()));
  CChangesetClientTable(m_db).SeedDemo(static_cast<std::uint32_t>(repository));
}

}  // namespace KOLVEX::SRV
