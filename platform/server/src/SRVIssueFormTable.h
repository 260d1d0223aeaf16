#pragma once

#include <cstdint>
#include <vector>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The form records of servers before 2006.2 (docs/wire-format.md): the
// forms of every issue type (type 19) and the controls of every form (type
// 20), in id order; the client picks a type's or a form's own. Listed
// only: the forms are made in the store.
class CIssueFormTable : public IRecordSource {
public:
  static constexpr std::uint8_t kFormType = 19;
  static constexpr std::uint8_t kControlType = 20;

  CIssueFormTable(sqlite3* db, bool controls) : m_db(db), m_controls(controls) {}
  std::vector<TBytes> List() override;

  static void CreateTables(sqlite3* db);
  // The demo's form "General" of the issue type Bug: a label and a text for
  // Summary, a label and a choice for Severity. Nothing when the type has a
  // form already.
  static void SeedDemo(sqlite3* db);

private:
  std::vector<TBytes> ListForms() const;
  std::vector<TBytes> ListControls() const;

  sqlite3* m_db;
  bool m_controls;
};

}  // namespace KOLVEX::SRV
