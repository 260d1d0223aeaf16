#pragma once

struct sqlite3;

namespace KOLVEX::SRV {

// The demo's issues to merge: two Bug issues, one Open whose history names
// demo_dev's changeset 2, one Resolved naming its changeset 3, and the
// issue view folder "Views" holding the view "Open bugs" (Bug, Open). Adds
// only what is missing; nothing without the demo's Bug workflow.
class CMergeIssueSeed {
public:
  static void Add(sqlite3* db);
};

}  // namespace KOLVEX::SRV
