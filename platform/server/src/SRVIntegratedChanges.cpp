/*
 * Lists one stream's changesets with how far each went into another stream. ListInto first reads
 * the links and merge states into maps and a set, then walks the changesets once, works out each
 * state from them and lets Lists decide by the kind whether the record is added. List is the same
 * walk, split into separate byte records. The maps are built anew for each call.
 */
#include "SRVIntegratedChanges.h"

#include "SRVChangesetSummary.h"
#include "SRVListedSummaries.h"
#include "SRVRecordList.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

// The constructor takes a kind unchecked and Lists treats an unknown one like kAlong, so a caller
// tells them apart here.
bool CIntegratedChanges::IsKind(std::uint32_t kind) {
  return kind == kAlong || kind == kLinked || kind == kUnmerged || kind == kPartial;
}

std::map<std::uint32_t, std::uint32_t> CIntegratedChanges::ItemsBroughtOver() const {
  std::map<std::uint32_t, std::uint32_t> items;
  // A changeset can go over in several steps: links of 3 and 2 items add up to 5. One without
  // links has no entry.
  CStatement rows(m_db,
                  "SELECT g.source_changeset, SUM(g.items) FROM integration g "
                  "JOIN changeset s ON s.id = g.source_changeset JOIN changeset d ON d.id = g.dest_changeset "
                  "WHERE s.stream_id = ?1 AND d.stream_id = ?2 GROUP BY g.source_changeset");
  rows.Bind(1, m_streamId).Bind(2, m_otherStreamId);
  while (rows.Step()) {
    items[static_cast<std::uint32_t>(rows.Int(0))] = static_cast<std::uint32_t>(rows.Int(1));
  }
  return items;
}

CIntegratedChanges::TLinks CIntegratedChanges::Links() const {
  TLinks links;
  // The first half finds links going out of this stream, the second those coming in, both keyed by
  // this stream's changeset. The order by column 2 sorts a changeset's links by the other side's
  // id.
  CStatement rows(m_db,
                  "SELECT g.source_changeset, d.id, d.id_text FROM integration g "
                  "JOIN changeset s ON s.id = g.source_changeset JOIN changeset d ON d.id = g.dest_changeset "
                  "WHERE s.stream_id = ?1 AND d.stream_id = ?2 "
                  "UNION ALL SELECT g.dest_changeset, s.id, s.id_text FROM integration g "
                  "JOIN changeset s ON s.id = g.source_changeset JOIN changeset d ON d.id = g.dest_changeset "
                  "WHERE d.stream_id = ?1 AND s.stream_id = ?2 ORDER BY 1, 2");
  rows.Bind(1, m_streamId).Bind(2, m_otherStreamId);
  while (rows.Step()) {
    links[static_cast<std::uint32_t>(rows.Int(0))].emplace_back(static_cast<std::uint32_t>(rows.Int(1)),
                                                                 rows.Text(2));
  }
  return links;
}

std::set<std::uint32_t> CIntegratedChanges::WithState() const {
  std::set<std::uint32_t> refNos;
  CStatement rows(m_db, "SELECT refno FROM merge_state WHERE source = ?1 AND destination = ?2");
  rows.Bind(1, m_streamId).Bind(2, m_otherStreamId);
  while (rows.Step()) {
    refNos.insert(static_cast<std::uint32_t>(rows.Int(0)));
  }
  return refNos;
}

bool CIntegratedChanges::Lists(std::uint32_t changesetId, std::uint32_t state, const TLinks& links,
                               const std::set<std::uint32_t>& withState) const {
  switch (m_kind) {
    case kLinked: return links.count(changesetId) != 0;
    case kUnmerged: return state == kNot && withState.count(changesetId) == 0;
    case kPartial: return state == kPartly;
    default: return true;
  }
}

std::vector<TBytes> CIntegratedChanges::List() {
  CRecordList records;
  ListInto(records);
  return records.Split();
}

void CIntegratedChanges::ListInto(CRecordList& records) {
  const std::map<std::uint32_t, std::uint32_t> brought = ItemsBroughtOver();
  const TLinks links = Links();
  const std::set<std::uint32_t> withState = WithState();
  CStatement rows(m_db, (CChangesetSummary::SelectOwn() +
                         "WHERE c.repository_id = ?1 AND c.stream_id = ?2 ORDER BY c.id DESC")
                            .c_str());
  rows.Bind(1, m_repositoryId).Bind(2, m_streamId);
  CListedSummaries summaries(m_db, m_repositoryId);
  WIRE::TChangesetSummaryView summary;
  while (rows.Step()) {
    summaries.Read(rows, summary);
    const auto over = brought.find(summary.id);
    const std::uint32_t items = over == brought.end() ? 0 : over->second;
    // Of 5 items, 0 brought over gives kNot, 3 kPartly and 5 or more kFully. Zero is tested first,
    // so a changeset without items is not taken as fully integrated.
    summary.integState = items == 0 ? kNot : items >= summary.itemCount ? kFully : kPartly;
    if (!Lists(summary.id, summary.integState, links, withState)) {
      continue;
    }
    const auto linked = links.find(summary.id);
    if (linked != links.end()) {
      // Points into links, which stays unchanged until the loop is over.
      summary.integrations = &linked->second;
    }
    records.Add(summary);
  }
}

}  // namespace KOLVEX::SRV
