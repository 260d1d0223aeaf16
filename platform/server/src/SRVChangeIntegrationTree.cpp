#include "SRVChangeIntegrationTree.h"

#include "SRVStatement.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

namespace {

// One changeset taken in wholly: every one of its items came. A link that
// brought none is no whole one, whatever the changeset holds.
bool Whole(long long items, long long itemCount) { return items > 0 && items >= itemCount; }

}  // namespace

std::vector<WIRE::TChangeIntegrationRecord> CChangeIntegrationTree::MergedFrom(std::uint32_t changesetId) const {
  return Walk(kFrom, changesetId);
}

std::vector<WIRE::TChangeIntegrationRecord> CChangeIntegrationTree::MergedTo(std::uint32_t changesetId) const {
  return Walk(kTo, changesetId);
}

void CChangeIntegrationTree::Fill(WIRE::TChangesetSummaryRecord& record) {
  const std::vector<WIRE::TChangeIntegrationRecord>* tree = TreeOf(record.id);
  record.mergedFrom.clear();
  if (tree != nullptr) {
    record.mergedFrom = *tree;
  }
}

const std::vector<WIRE::TChangeIntegrationRecord>* CChangeIntegrationTree::TreeOf(std::uint32_t changesetId) {
  if (!m_made) {
    m_made.emplace();
    CStatement made(m_db, "SELECT DISTINCT dest_changeset FROM integration");
    while (made.Step()) {
      m_made->insert(static_cast<std::uint32_t>(made.Int(0)));
    }
  }
  if (changesetId == 0 || m_made->count(changesetId) == 0) {
    return nullptr;
  }
  m_tree = MergedFrom(changesetId);
  return &m_tree;
}

// A changeset's links one way, in number order; how whole a link is
// measures the changeset that was taken in.
std::vector<CChangeIntegrationTree::TEdge> CChangeIntegrationTree::Edges(EWay way, std::uint32_t changesetId) const {
  CStatement rows(m_db, way == kFrom ? "SELECT g.source_changeset, c.id_text, c.stream_id, g.items, c.item_count "
                                       "FROM integration g JOIN changeset c ON c.id = g.source_changeset "
                                       "WHERE g.dest_changeset = ?1 ORDER BY g.source_changeset"
                                     : "SELECT g.dest_changeset, c.id_text, c.stream_id, g.items, t.item_count "
                                       "FROM integration g JOIN changeset c ON c.id = g.dest_changeset "
                                       "JOIN changeset t ON t.id = g.source_changeset "
                                       "WHERE g.source_changeset = ?1 ORDER BY g.dest_changeset");
  rows.Bind(1, changesetId);
  std::vector<TEdge> edges;
  while (rows.Step()) {
    TEdge edge;
    edge.id = static_cast<std::uint32_t>(rows.Int(0));
    edge.idText = rows.Text(1);
    edge.streamId = static_cast<std::uint32_t>(rows.Int(2));
    edge.full = Whole(rows.Int(3), rows.Int(4));
    edges.push_back(std::move(edge));
  }
  return edges;
}

// Depth first with a stack of its own, as a chain of merges may be longer
// than a call stack is deep. A link to a changeset on the branch above it
// is the only kind that could close a loop, and it is the one left out.
std::vector<WIRE::TChangeIntegrationRecord> CChangeIntegrationTree::Walk(EWay way, std::uint32_t root) const {
  struct TFrame {
    std::uint32_t id;
    std::vector<TEdge> edges;
    std::size_t next;
  };
  std::vector<WIRE::TChangeIntegrationRecord> tree;
  std::set<std::uint32_t> onBranch = {root};
  std::set<std::uint32_t> expanded = {root};
  std::vector<TFrame> stack;
  stack.push_back({root, Edges(way, root), 0});
  while (!stack.empty() && tree.size() < WIRE::CRecordCodec::kMaxIds) {
    TFrame& top = stack.back();
    if (top.next == top.edges.size()) {
      onBranch.erase(top.id);
      stack.pop_back();
      continue;
    }
    const TEdge edge = top.edges[top.next++];
    if (onBranch.count(edge.id) != 0) {
      continue;
    }
    tree.push_back({top.id == root ? 0u : top.id, edge.id, edge.idText, edge.streamId, edge.full});
    if (expanded.insert(edge.id).second) {
      onBranch.insert(edge.id);
      stack.push_back({edge.id, Edges(way, edge.id), 0});
    }
  }
  return tree;
}

}  // namespace KOLVEX::SRV
