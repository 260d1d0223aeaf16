#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

namespace KOLVEX::SRV {

// An issue type of many fields for the tests and benchmarks of issue forms
// (--seed-issue-type REPOSITORY:NAME:FIELDS[:USER]): the type with the
// string fields Field1 to FieldN, the state Open that lets each change, the
// creation action Create, the designer's form of the fields
// (SRVIssueFieldsForm.h) and one issue of the repository, each field
// holding "Value n", owned by the user or by none; in one transaction.
class CFieldsTypeSeed {
public:
  // Throws EStartupError for an unknown repository or user, or a type of
  // that name already there.
  static void Run(sqlite3* db, const std::string& repository, const std::string& name, std::uint32_t fields,
                  const std::optional<std::string>& user);
};

}  // namespace KOLVEX::SRV
