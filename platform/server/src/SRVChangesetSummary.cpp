#include "SRVChangesetSummary.h"

#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

std::string Head(const std::string& submitter, const std::string& itemType, const std::string& joins) {
  return "SELECT c.id, c.id_text, c.description, " + submitter + ", c.item_count, c.stream_id, "
         "c.display_text, IFNULL(k.client_name, ''), c.merge_change, " + itemType +
         " FROM changeset c " + joins + "LEFT JOIN changeset_client k ON k.changeset_id = c.id ";
}

}  // namespace

std::string CChangesetSummary::Select() {
  return Head(std::string(SubmitterColumns()) + ", IFNULL(u.time, 0)",
              "IFNULL((SELECT MIN(sd.kind) FROM stream_data sd WHERE sd.stream_id = c.stream_id AND sd.kind IN "
              "(2, 3) AND sd.repository_id = c.repository_id), 0), IFNULL(o.workspace_id, 0)",
              "LEFT JOIN changeset_user u ON u.changeset_id = c.id LEFT JOIN user usr ON usr.id = u.user_id "
              "LEFT JOIN changeset_origin o ON o.changeset_id = c.id ");
}

std::string CChangesetSummary::SelectOwn() { return Head("'', 0", "0, 0", ""); }

const char* CChangesetSummary::SubmitterColumns() {
  // A submitter the user table no longer holds shows as its id; none (0)
  // as an empty name.
  return "CASE WHEN IFNULL(u.user_id, 0) = 0 THEN '' ELSE IFNULL(usr.name, CAST(u.user_id AS TEXT)) END";
}

WIRE::TChangesetSummaryRecord CChangesetSummary::Read(CStatement& rows) {
  WIRE::TChangesetSummaryRecord record;
  Read(rows, record);
  return record;
}

void CChangesetSummary::Read(const CStatement& rows, WIRE::TChangesetSummaryRecord& record) {
  record.id = static_cast<std::uint32_t>(rows.Int(0));
  record.idText.assign(rows.TextView(1));
  record.description.assign(rows.TextView(2));
  record.user.assign(rows.TextView(3));
  record.time = static_cast<std::uint32_t>(rows.Int(4));
  record.itemCount = static_cast<std::uint32_t>(rows.Int(5));
  record.streamId = static_cast<std::uint32_t>(rows.Int(6));
  record.displayText.assign(rows.TextView(7));
  // The stand-in's reference numbers are the changesets' own.
  record.refNo = record.id;
  record.clientName.assign(rows.TextView(8));
  record.mergeChange = rows.Int(9) != 0;
  record.itemType = static_cast<std::uint32_t>(rows.Int(10));
  // The workspace it was submitted from, 0 for the seed's, merges and
  // clobbers.
  record.ownerWorkspaceId = static_cast<std::uint32_t>(rows.Int(11));
}

WIRE::TChangesetSummaryRecord CChangesetSummary::ReadHeld(CStatement& rows) {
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
