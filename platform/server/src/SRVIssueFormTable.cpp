/*
 * Turns the issue forms and their controls into wire records, one byte vector per row. List serves
 * either table, as m_controls decides, and both listings go out in ID order. The layout of a
 * record is fixed by the order of the Put calls, which read the SELECT's columns by position, so
 * query and calls must change together. SeedDemo fills in a sample form through the same tables
 * and needs CreateTables to have run.
 */
#include "SRVIssueFormTable.h"

#include <string>

#include "SRVStatement.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::SRV {

namespace {

// Sends four neighbouring columns starting at first: the set flag, then red, green and blue. With
// first 9 these are columns 9 to 12.
void PutColour(WIRE::CWriter& out, const CStatement& row, int first) {
  for (int i = 0; i < 4; ++i) {
    out.PutU8(static_cast<std::uint8_t>(row.Int(first + i)));
  }
}

// Keeps the low 16 bits, so a coordinate with bit 15 set passes unchanged: 0x8004 goes out as
// 32772.
std::uint16_t U16(const CStatement& row, int column) { return static_cast<std::uint16_t>(row.Int(column)); }

}  // namespace

// IF NOT EXISTS leaves a present table as it is, so a column added to this text does not reach a
// store that already has the table. form_id and type_id are plain integers without a foreign key;
// SQLite does not check that the row they point to exists.
void CIssueFormTable::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS issue_form (id INTEGER PRIMARY KEY, type_id INTEGER NOT NULL, "
                   "name TEXT NOT NULL, sort_order INTEGER NOT NULL DEFAULT 0, new_only INTEGER NOT NULL DEFAULT 0, "
                   "width INTEGER NOT NULL DEFAULT 0, height INTEGER NOT NULL DEFAULT 0, "
                   "back_set INTEGER NOT NULL DEFAULT 0, back_red INTEGER NOT NULL DEFAULT 0, "
                   "back_green INTEGER NOT NULL DEFAULT 0, back_blue INTEGER NOT NULL DEFAULT 0)");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS issue_form_ctrl (id INTEGER PRIMARY KEY, form_id INTEGER NOT NULL, "
                   "field_id INTEGER NOT NULL DEFAULT 0, label TEXT NOT NULL DEFAULT '', "
                   "x INTEGER NOT NULL DEFAULT 0, y INTEGER NOT NULL DEFAULT 0, width INTEGER NOT NULL DEFAULT 0, "
                   "height INTEGER NOT NULL DEFAULT 0, kind INTEGER NOT NULL DEFAULT 0, "
                   "text_set INTEGER NOT NULL DEFAULT 0, text_red INTEGER NOT NULL DEFAULT 0, "
                   "text_green INTEGER NOT NULL DEFAULT 0, text_blue INTEGER NOT NULL DEFAULT 0, "
                   "back_set INTEGER NOT NULL DEFAULT 0, back_red INTEGER NOT NULL DEFAULT 0, "
                   "back_green INTEGER NOT NULL DEFAULT 0, back_blue INTEGER NOT NULL DEFAULT 0, "
                   "font_set INTEGER NOT NULL DEFAULT 0, point_size INTEGER NOT NULL DEFAULT 0, "
                   "face_name TEXT NOT NULL DEFAULT '', font_style INTEGER NOT NULL DEFAULT 0, "
                   "font_weight INTEGER NOT NULL DEFAULT 0, window_style INTEGER NOT NULL DEFAULT 0, "
                   "tenths INTEGER NOT NULL DEFAULT 0)");
}

std::vector<TBytes> CIssueFormTable::List() { return m_controls ? ListControls() : ListForms(); }

std::vector<TBytes> CIssueFormTable::ListForms() const {
  std::vector<TBytes> records;
  CStatement rows(m_db,
                  "SELECT id, name, type_id, sort_order, new_only, width, height, back_set, back_red, back_green, "
                  "back_blue FROM issue_form ORDER BY id");
  while (rows.Step()) {
    TBytes bytes;
    WIRE::CWriter out(bytes);
    // The record starts with id, name and type_id, which is not the table's own column order; the
    // SELECT is arranged to match the record.
    out.PutU32(static_cast<std::uint32_t>(rows.Int(0)));
    out.PutString(rows.Text(1));
    out.PutU32(static_cast<std::uint32_t>(rows.Int(2)));
    out.PutU16(U16(rows, 3));
    out.PutBool(rows.Int(4) != 0);
    out.PutU16(U16(rows, 5));
    out.PutU16(U16(rows, 6));
    PutColour(out, rows, 7);
    records.push_back(std::move(bytes));
  }
  return records;
}

std::vector<TBytes> CIssueFormTable::ListControls() const {
  std::vector<TBytes> records;
  CStatement rows(m_db,
                  "SELECT id, form_id, field_id, label, x, y, width, height, kind, text_set, text_red, text_green, "
                  "text_blue, back_set, back_red, back_green, back_blue, font_set, point_size, face_name, "
                  "font_style, font_weight, window_style, tenths FROM issue_form_ctrl ORDER BY id");
  while (rows.Step()) {
    TBytes bytes;
    WIRE::CWriter out(bytes);
    // Columns 0 to 2 are the control's own ID, its form and its field, 32 bits each; the later
    // loop sends x, y, width and height as 16 bits each.
    for (int column = 0; column < 3; ++column) {
      out.PutU32(static_cast<std::uint32_t>(rows.Int(column)));
    }
    out.PutString(rows.Text(3));
    for (int column = 4; column < 8; ++column) {
      out.PutU16(U16(rows, column));
    }
    out.PutU32(static_cast<std::uint32_t>(rows.Int(8)));
    // The two colours take columns 9 to 12 for the text and 13 to 16 for the background, so the
    // font starts at column 17. A column inserted earlier in the SELECT shifts every index after
    // it.
    PutColour(out, rows, 9);
    PutColour(out, rows, 13);
    out.PutU8(static_cast<std::uint8_t>(rows.Int(17)));
    out.PutU8(static_cast<std::uint8_t>(rows.Int(18)));
    out.PutString(rows.Text(19));
    out.PutU8(static_cast<std::uint8_t>(rows.Int(20)));
    out.PutU8(static_cast<std::uint8_t>(rows.Int(21)));
    out.PutU32(static_cast<std::uint32_t>(rows.Int(22)));
    out.PutBool(rows.Int(23) != 0);
    records.push_back(std::move(bytes));
  }
  return records;
}

// Does nothing without an issue type named 'Bug', or when that type already has a form, so a
// repeated call adds no second form and leaves an edited one alone.
void CIssueFormTable::SeedDemo(sqlite3* db) {
  CStatement bug(db, "SELECT id FROM issue_type WHERE name = 'Bug'");
  if (!bug.Step()) {
    return;
  }
  const long long type = bug.Int(0);
  CStatement existing(db, "SELECT 1 FROM issue_form WHERE type_id = ?1");
  existing.Bind(1, type);
  if (existing.Step()) {
    return;
  }
  CStatement(db,
             "INSERT INTO issue_form (type_id, name, sort_order, width, height) VALUES (?1, 'General', 1, 240, 120)")
      .Bind(1, type)
      .Run();
  // Must be read before the controls go in, because each of their inserts replaces the
  // connection's last insert ID.
  const long long form = CStatement::LastInsertId(db);
  struct TControl {
    long long field;
    const char* label;
    long long x, y, width, height, kind;
  };
  // Dialog units: bit 15 of each coordinate.
  constexpr long long kDu = 0x8000;
  // Labels carry field 0 and are followed by the control for their field. The flag only adds bit
  // 15: kDu | 60 is 32828, which still fits the 16 bits ListControls sends. The right edge of the
  // widest control is 60 + 170 = 230, inside the form's width of 240.
  const TControl controls[] = {
      {0, "Summary:", kDu | 4, kDu | 4, kDu | 52, kDu | 10, 1},
      {1, "", kDu | 60, kDu | 4, kDu | 170, kDu | 14, 2},
      {0, "Severity:", kDu | 4, kDu | 24, kDu | 52, kDu | 10, 1},
      {2, "", kDu | 60, kDu | 22, kDu | 80, kDu | 14, 5},
  };
  for (const TControl& c : controls) {
    // Colours, font, window style and tenths are not named here and take the table's defaults, so
    // their set flags are 0.
    CStatement(db,
               "INSERT INTO issue_form_ctrl (form_id, field_id, label, x, y, width, height, kind) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .Bind(1, form)
        .Bind(2, c.field)
        .Bind(3, std::string(c.label))
        .Bind(4, c.x)
        .Bind(5, c.y)
        .Bind(6, c.width)
        .Bind(7, c.height)
        .Bind(8, c.kind)
        .Run();
  }
}

}  // namespace KOLVEX::SRV
