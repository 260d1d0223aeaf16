#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

// The attachments of issues and of stream-type items (docs/local-server.md):
// one row per attachment with its owner, the owner's kind, its name, its
// MIME type and its contents.
class CIssueFileTable {
public:
  // The largest contents an attachment takes.
  static constexpr std::size_t kMaxBytes = std::size_t{512} << 20;
  // The longest name, in characters.
  static constexpr std::size_t kMaxNameChars = 255;

  struct TRow {
    std::uint32_t id = 0;
    std::uint32_t owner = 0;
    std::string name;
    std::string type;
  };

  // New contents of a row: the bytes themselves, or the name of the file
  // in the attachments folder that holds them (CIssueFileContents).
  struct TContents {
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::string file;
  };

  static void CreateTables(sqlite3* db);
  // A name is a file name of this server alone: not empty, ".", "..", nor
  // longer than kMaxNameChars, and no "/", "\\" or control character.
  static bool IsValidName(const std::string& utf8);
  // The same name for the owner's attachments, letters compared without case.
  static bool SameName(const std::string& a, const std::string& b);

  static std::vector<TRow> List(sqlite3* db, bool streamType, std::uint32_t owner);
  static std::optional<TRow> One(sqlite3* db, bool streamType, std::uint32_t id);
  // The bytes the row itself holds (none when DataFile names a file).
  static std::vector<std::uint8_t> Data(sqlite3* db, std::uint32_t id);
  // The file holding the row's contents; empty when the row holds them.
  static std::string DataFile(sqlite3* db, std::uint32_t id);
  // A new ID no attachment has and no pending addition holds.
  static std::uint32_t ReserveId(sqlite3* db);
  static void Insert(sqlite3* db, bool streamType, const TRow& row, const TContents* contents);
  static void Update(sqlite3* db, const TRow& row, const TContents* contents);
  static void Delete(sqlite3* db, std::uint32_t id);
};

}  // namespace KOLVEX::SRV
