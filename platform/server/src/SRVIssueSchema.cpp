/*
 * Creates the issue tracking tables and fills in one working example type, "Bug". CreateTables can
 * run on a new or an existing store: tables and indexes are made only if absent, and columns that
 * older stores lack are added one by one. SeedDemo needs those tables, and in one transaction adds
 * the type, its fields, states and actions, and finally the type's own settings. The seeded rows
 * refer to each other by fixed ids, and InsertRow binds their mixed numbers, texts and id lists.
 */
#include "SRVIssueSchema.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "SRVIdList.h"
#include "SRVIssueDemoForm.h"
#include "SRVIssueFormTable.h"
#include "SRVStatement.h"
#include "SRVStoreTransaction.h"

namespace KOLVEX::SRV {

namespace {

bool HasColumn(sqlite3* db, const char* table, const char* column) {
  CStatement info(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
  info.Bind(1, std::string(table)).Bind(2, std::string(column));
  return info.Step();
}

// The type's members beyond its id and name, added to a store made before
// them.
void GrowIssueType(sqlite3* db) {
  // Each column has a constant default because SQLite refuses to add a NOT NULL column without a
  // non-null one; existing rows take that default.
  static const char* const columns[][2] = {
      {"ref_prefix", "TEXT NOT NULL DEFAULT ''"},
      {"creation_action", "INTEGER NOT NULL DEFAULT 0"},
      {"display_field", "INTEGER NOT NULL DEFAULT 0"},
      {"default_submission_action", "INTEGER NOT NULL DEFAULT 0"},
      {"child_types", "BLOB NOT NULL DEFAULT x''"},
      {"counter", "INTEGER NOT NULL DEFAULT 0"},
      {"form", "TEXT NOT NULL DEFAULT ''"},
  };
  for (const auto& column : columns) {
    // SQLite's ADD COLUMN has no IF NOT EXISTS form and fails on a duplicate, so this test is what
    // makes a second run harmless.
    if (!HasColumn(db, "issue_type", column[0])) {
      CStatement::Exec(db, (std::string("ALTER TABLE issue_type ADD COLUMN ") + column[0] + " " + column[1]).c_str());
    }
  }
}

// The field's conditions, added to a store made before them.
void GrowIssueField(sqlite3* db) {
  // Both conditions are text with the same default, so the names alone are listed here.
  for (const char* column : {"visible_condition", "modify_condition"}) {
    if (!HasColumn(db, "issue_field", column)) {
      CStatement::Exec(db, (std::string("ALTER TABLE issue_field ADD COLUMN ") + column + " TEXT NOT NULL DEFAULT ''")
                               .c_str());
    }
  }
}

// The two lists hold ids, not positions: `validActions` those given in SeedActions and
// `modifiableFields` those given in SeedFields.
struct TDemoState {
  long long id;
  const char* name;
  bool active;
  long long image;
  std::vector<std::uint32_t> validActions;
  std::vector<std::uint32_t> modifiableFields;
};

// `endState` is an id from SeedStates and `mandatory` lists ids from SeedFields, so renumbering
// there must be followed here.
struct TDemoAction {
  long long id;
  const char* name;
  const char* label;
  long long endState;
  std::uint32_t endUser;
  std::vector<std::uint32_t> mandatory;
  bool needsDescription;
  bool requiresChange;
};

// Stored in an action's end_users list by SeedActions: the first for Create, the second for
// Comment and Resolve.
constexpr std::uint32_t kIssueOperator = 0xFFFFFFFF;
constexpr std::uint32_t kIssueOwner = 0xFFFFFFFE;

// One value of a seeded row, bound at its place: a number (a flag is 0 or
// 1), a text or a list of ids.
class CSeedValue {
public:
  // The constructors are implicit so that a braced list can mix numbers, flags, texts and id
  // lists. A literal 0 would be ambiguous between the number and the pointer; pass a typed
  // variable or 0LL.
  CSeedValue(long long number) : m_number(number) {}
  CSeedValue(const char* text) : m_kind(kText), m_text(text) {}
  CSeedValue(std::vector<std::uint32_t> ids) : m_kind(kIds), m_ids(std::move(ids)) {}

  void BindTo(CStatement& row, int index) const {
    if (m_kind == kText) {
      row.Bind(index, m_text);
    } else if (m_kind == kIds) {
      // Id lists are stored as the bytes IdListBytes makes, matching the BLOB columns of the
      // tables.
      row.BindBlob(index, IdListBytes(m_ids));
    } else {
      row.Bind(index, m_number);
    }
  }

private:
  // The default lets the number constructor leave the kind unset; the other two must set it, or
  // BindTo would bind 0.
  enum { kNumber, kText, kIds } m_kind = kNumber;
  long long m_number = 0;
  std::string m_text;
  std::vector<std::uint32_t> m_ids;
};

// Runs the insert with the values bound to ?1, ?2, ... in their order.
void InsertRow(sqlite3* db, const char* sql, std::initializer_list<CSeedValue> values) {
  CStatement row(db, sql);
  int index = 0;
  for (const CSeedValue& value : values) {
    // SQLite numbers parameters from 1, hence the increment before use.
    value.BindTo(row, ++index);
  }
  row.Run();
}

void SeedFields(sqlite3* db, long long type) {
  struct TField {
    long long id;
    const char* name;
    long long valueType;
    bool multiLine;
    long long maxChars;
    const char* values;
    const char* defaultValue;
  };
  // The ids are fixed because other seeds name them: Open lets 1, 2 and 3 be modified, Create
  // makes 1 mandatory, and display_field is 1.
  const TField fields[] = {
      {1, "Summary", 0, false, 100, "", ""},
      {2, "Severity", 3, false, 0, "Low;Medium;High", "Medium"},
      {3, "Details", 0, true, 0, "", ""},
  };
  for (const TField& f : fields) {
    // The name is used twice, as ?3 for both name and label, so nine columns take only eight
    // values. A value added to the list must keep the order of the numbers.
    InsertRow(db,
              "INSERT INTO issue_field (id, type_id, name, label, default_value, value_type, multi_line, "
              "max_chars, custom_values) VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7, ?8)",
              {f.id, type, f.name, f.defaultValue, f.valueType, f.multiLine, f.maxChars, f.values});
  }
}

void SeedStates(sqlite3* db, long long type) {
  // Open offers actions 2 and 3 but not 1, which is the type's creation action. Resolved lists no
  // actions and no fields, so the seed gives no way to reopen a bug or edit it there.
  const TDemoState states[] = {
      {1, "Open", true, 1, {2, 3}, {1, 2, 3}},
      {2, "Resolved", false, 2, {}, {}},
  };
  for (const TDemoState& s : states) {
    InsertRow(db,
              "INSERT INTO issue_state (id, type_id, name, label, image, active, valid_actions, "
              "modifiable_fields) VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7)",
              {s.id, type, s.name, s.image, s.active, s.validActions, s.modifiableFields});
  }
}

void SeedActions(sqlite3* db, long long type) {
  // Create and Comment end in state 1, so commenting leaves a bug Open, while Resolve ends in
  // state 2. Comment is the one that needs a description and Resolve the one that requires a
  // change.
  const TDemoAction actions[] = {
      {1, "Create", "Create", 1, kIssueOperator, {1}, false, false},
      {2, "Comment", "Add a comment", 1, kIssueOwner, {}, true, false},
      {3, "Resolve", "Mark the bug resolved", 2, kIssueOwner, {}, false, true},
  };
  // One list holding the single id 0, stored as the operators of all three actions.
  const std::vector<std::uint32_t> everyOperator = {0};
  for (const TDemoAction& a : actions) {
    // The end user is wrapped in a one-element vector so that it is stored as an id list; passed
    // as a plain number it would be bound as an integer into a BLOB column.
    InsertRow(db,
              "INSERT INTO issue_action (id, type_id, name, label, end_state, end_users, operators, mandatory, "
              "needs_description, requires_change) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
              {a.id, type, a.name, a.label, a.endState, std::vector<std::uint32_t>{a.endUser}, everyOperator,
               a.mandatory, a.needsDescription, a.requiresChange});
  }
}

}  // namespace

void CIssueSchema::CreateTables(sqlite3* db) {
  // Only the id and name are created here; GrowIssueType adds the rest, so new and older stores
  // reach the same columns by one path. It must therefore run after this statement.
  CStatement::Exec(db, "CREATE TABLE IF NOT EXISTS issue_type (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)");
  GrowIssueType(db);
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS issue_state (id INTEGER PRIMARY KEY, type_id INTEGER NOT NULL, "
                   "name TEXT NOT NULL, label TEXT NOT NULL DEFAULT '', image INTEGER NOT NULL DEFAULT 0, "
                   "active INTEGER NOT NULL DEFAULT 0, change_accept INTEGER NOT NULL DEFAULT 0, "
                   "activation_action INTEGER NOT NULL DEFAULT 0, valid_actions BLOB NOT NULL DEFAULT x'', "
                   "modifiable_fields BLOB NOT NULL DEFAULT x'')");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS issue_action (id INTEGER PRIMARY KEY, type_id INTEGER NOT NULL, "
                   "name TEXT NOT NULL, label TEXT NOT NULL DEFAULT '', end_state INTEGER NOT NULL DEFAULT 0, "
                   "end_user_type INTEGER NOT NULL DEFAULT 0, end_users BLOB NOT NULL DEFAULT x'', "
                   "operators BLOB NOT NULL DEFAULT x'', mandatory BLOB NOT NULL DEFAULT x'', "
                   "notified BLOB NOT NULL DEFAULT x'', needs_description INTEGER NOT NULL DEFAULT 0, "
                   "reject_changes INTEGER NOT NULL DEFAULT 0, requires_change INTEGER NOT NULL DEFAULT 0, "
                   "requires_time INTEGER NOT NULL DEFAULT 0)");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS issue_field (id INTEGER PRIMARY KEY, type_id INTEGER NOT NULL, "
                   "name TEXT NOT NULL, label TEXT NOT NULL DEFAULT '', default_value TEXT NOT NULL DEFAULT '', "
                   "value_type INTEGER NOT NULL DEFAULT 0, multi_line INTEGER NOT NULL DEFAULT 0, "
                   "max_chars INTEGER NOT NULL DEFAULT 0, min_value INTEGER NOT NULL DEFAULT 0, "
                   "max_value INTEGER NOT NULL DEFAULT 0, custom_values TEXT NOT NULL DEFAULT '')");
  GrowIssueField(db);
  // Numbers are unique within a type across all repositories, since the UNIQUE key leaves the
  // repository out.
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS issue (id INTEGER PRIMARY KEY, repository_id INTEGER NOT NULL, "
                   "type_id INTEGER NOT NULL, number INTEGER NOT NULL, state_id INTEGER NOT NULL, "
                   "owner_id INTEGER NOT NULL, review_change_id INTEGER NOT NULL DEFAULT 0, "
                   "UNIQUE (type_id, number))");
  // The user-issue pages walk a repository's issues in this order.
  CStatement::Exec(db, "CREATE INDEX IF NOT EXISTS issue_repository_order ON issue (repository_id, type_id, id)");
  // The primary key allows one value per field of an issue; a field without a value simply has no
  // row.
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS issue_value (issue_id INTEGER NOT NULL, field_id INTEGER NOT NULL, "
                   "value TEXT NOT NULL, PRIMARY KEY (issue_id, field_id))");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS issue_link (parent_id INTEGER NOT NULL, child_id INTEGER NOT NULL, "
                   "PRIMARY KEY (parent_id, child_id))");
  // The primary key of issue_link starts with the parent, so finding an issue's parents by child
  // needs this index.
  CStatement::Exec(db, "CREATE INDEX IF NOT EXISTS issue_link_child ON issue_link (child_id)");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS issue_history (id INTEGER PRIMARY KEY, issue_id INTEGER NOT NULL, "
                   "action_id INTEGER NOT NULL, operator_id INTEGER NOT NULL, change_id INTEGER NOT NULL DEFAULT 0, "
                   "description TEXT NOT NULL, hours TEXT NOT NULL, time INTEGER NOT NULL)");
  // Lets the history of one issue be read in id order without a sort.
  CStatement::Exec(db, "CREATE INDEX IF NOT EXISTS issue_history_issue ON issue_history (issue_id, id)");
  CIssueFormTable::CreateTables(db);
}

// Returns true only when this call seeded the type. Both early returns leave without Commit.
bool CIssueSchema::SeedDemo(sqlite3* db) {
  CStoreTransaction transaction(db);
  CStatement(db, "INSERT OR IGNORE INTO issue_type (name) VALUES ('Bug')").Run();
  // A Bug type just inserted has the default creation_action 0 and is found. Seeding sets it to 1,
  // so a second call finds nothing and returns false, as it does for a Bug type that was given a
  // creation action otherwise.
  CStatement find(db, "SELECT id FROM issue_type WHERE name = 'Bug' AND creation_action = 0");
  if (!find.Step()) {
    return false;
  }
  const long long type = find.Int(0);
  // A Bug type that already has states was set up by other means, so the demo rows are not mixed
  // into it.
  CStatement seeded(db, "SELECT 1 FROM issue_state WHERE type_id = ?1");
  seeded.Bind(1, type);
  if (seeded.Step()) {
    return false;
  }
  SeedFields(db, type);
  SeedStates(db, type);
  SeedActions(db, type);
  // Ties the seeded rows together: issues are created by action 1, shown by field 1 (Summary) and
  // resolved on submission by action 3. The type's own id is its only child type, so a bug can
  // have bugs as children.
  CStatement(db,
             "UPDATE issue_type SET ref_prefix = 'BUG-', creation_action = 1, display_field = 1, "
             "default_submission_action = 3, child_types = ?2, form = ?3 WHERE id = ?1")
      .Bind(1, type)
      .BindBlob(2, IdListBytes({static_cast<std::uint32_t>(type)}))
      .Bind(3, std::string(kIssueDemoForm))
      .Run();
  transaction.Commit();
  return true;
}

}  // namespace KOLVEX::SRV
