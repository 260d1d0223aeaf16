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
  static WIRE::TChangesetSummaryRecord Read(CStatement& rows);
};

}  // namespace KOLVEX::SRV
