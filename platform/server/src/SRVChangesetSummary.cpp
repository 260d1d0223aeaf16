/*
 * Pairs the statement heads for changeset rows with the readers that turn a row into a summary.
 * The readers fetch columns by position, so a column added, dropped or moved in a head must be
 * matched in its reader: Select goes with Read, SelectOwn with ReadOwn. ReadHeld instead relies on
 * its caller's query to give the eight columns in order.
 */
#include "SRVChangesetSummary.h"

#include "SRVStatement.h"

namespace KOLVEX::SRV {

std::string CChangesetSummary::Select() {
  // Left joins keep a changeset that lacks a submitter, client or origin row, and IFNULL turns the
  // gaps into 0 or an empty text. The stream's kind is the smaller of 2 and 3 when it has both, 0
  // when it has neither.
  return std::string("SELECT c.id, c.id_text, c.description, ") + SubmitterColumns() +
         ", IFNULL(u.time, 0), c.item_count, c.stream_id, c.display_text, IFNULL(k.client_name, ''), "
         "c.merge_change, IFNULL((SELECT MIN(sd.kind) FROM stream_data sd WHERE sd.stream_id = c.stream_id AND "
         "sd.kind IN (2, 3) AND sd.repository_id = c.repository_id), 0), IFNULL(o.workspace_id, 0) "
         "FROM changeset c LEFT JOIN changeset_user u ON u.changeset_id = c.id "
         "LEFT JOIN user usr ON usr.id = u.user_id LEFT JOIN changeset_client k ON k.changeset_id = c.id "
         "LEFT JOIN changeset_origin o ON o.changeset_id = c.id ";
}

std::string CChangesetSummary::SelectOwn() {
  return "SELECT c.id, c.id_text, c.description, c.item_count, c.stream_id, c.display_text, c.merge_change "
         "FROM changeset c ";
}

// A statement that embeds this must join both u and usr, and usr by a left join, or rows whose
// user is gone would drop out.
const char* CChangesetSummary::SubmitterColumns() {
  // A submitter the user table no longer holds shows as its id; none (0)
  // as an empty name.
  return "CASE WHEN IFNULL(u.user_id, 0) = 0 THEN '' ELSE IFNULL(usr.name, CAST(u.user_id AS TEXT)) END";
}

WIRE::TChangesetSummaryRecord CChangesetSummary::Read(CStatement& rows) {
  WIRE::TChangesetSummaryRecord record;
  record.id = static_cast<std::uint32_t>(rows.Int(0));
  record.idText = rows.Text(1);
  record.description = rows.Text(2);
  record.user = rows.Text(3);
  record.time = static_cast<std::uint32_t>(rows.Int(4));
  record.itemCount = static_cast<std::uint32_t>(rows.Int(5));
  record.streamId = static_cast<std::uint32_t>(rows.Int(6));
  record.displayText = rows.Text(7);
  // The stand-in's reference numbers are the changesets' own.
  record.refNo = record.id;
  record.clientName = rows.Text(8);
  record.mergeChange = rows.Int(9) != 0;
  record.itemType = static_cast<std::uint32_t>(rows.Int(10));
  // The workspace it was submitted from, 0 for the seed's, merges and
  // clobbers.
  record.ownerWorkspaceId = static_cast<std::uint32_t>(rows.Int(11));
  return record;
}

void CChangesetSummary::ReadOwn(const CStatement& rows, WIRE::TChangesetSummaryView& view) {
  // Starting from a blank view lets a caller reuse one view for many rows without carrying over
  // values it filled in for the previous row.
  view = WIRE::TChangesetSummaryView();
  view.id = static_cast<std::uint32_t>(rows.Int(0));
  view.idText = rows.TextView(1);
  view.description = rows.TextView(2);
  view.itemCount = static_cast<std::uint32_t>(rows.Int(3));
  view.streamId = static_cast<std::uint32_t>(rows.Int(4));
  view.displayText = rows.TextView(5);
  view.refNo = view.id;
  view.mergeChange = rows.Int(6) != 0;
}

WIRE::TChangesetSummaryRecord CChangesetSummary::ReadHeld(CStatement& rows) {
  // Submitter name, display text, merge flag and item type are not set here and keep the record's
  // defaults.
  WIRE::TChangesetSummaryRecord record;
  record.id = static_cast<std::uint32_t>(rows.Int(0));
  record.idText = std::to_string(record.id);
  record.description = rows.Text(1);
  record.time = static_cast<std::uint32_t>(rows.Int(2));
  record.itemCount = static_cast<std::uint32_t>(rows.Int(3));
  record.streamId = static_cast<std::uint32_t>(rows.Int(4));
  record.refNo = record.id;
  record.clientName = rows.Text(5);
  record.ownerUserId = static_cast<std::uint32_t>(rows.Int(6));
  record.ownerWorkspaceId = static_cast<std::uint32_t>(rows.Int(7));
  return record;
}

}  // namespace KOLVEX::SRV
