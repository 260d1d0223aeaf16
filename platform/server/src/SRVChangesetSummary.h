#pragma once

#include <string>

#include "kolvex/wire/WIREChangeRecords.h"

namespace KOLVEX::SRV {

class CStatement;

// The one statement head that reads a submitted changeset's summary
// (`changeset` as c, with its submitter, time, client and merge), shared by
// method 83, the file history and the changeset enumeration, so that all
// of them show a changeset alike.
class CChangesetSummary {
public:
  // "SELECT ... FROM changeset c LEFT JOIN ... " to be followed by a
  // WHERE clause on c.
  static std::string Select();
  // Only the changeset's own columns (no submitter, time, client, stream
  // item type or workspace), for a caller that adds those to many rows at
  // once; read with ReadOwn.
  static std::string SelectOwn();
  // The submitter's name from `changeset_user` u and `user` usr.
  static const char* SubmitterColumns();
  static WIRE::TChangesetSummaryRecord Read(CStatement& rows);
  // A row of SelectOwn as a view of its texts, valid until the statement
  // steps again; the values the row lacks set to none.
  static void ReadOwn(const CStatement& rows, WIRE::TChangesetSummaryView& view);
  // A shelved, review or held changeset's row: id, description, time,
  // item count, stream, client name, owning user, owning workspace. Its ID
  // text and reference number are its number.
  static WIRE::TChangesetSummaryRecord ReadHeld(CStatement& rows);
};

}  // namespace KOLVEX::SRV
