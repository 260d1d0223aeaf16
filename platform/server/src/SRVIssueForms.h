#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

class CHub;

// The forms of the issue types, up to 1 MiB each, read and written piece
// by piece through the issue type enumeration (docs/wire-format.md): call
// 10 reads the piece at an offset, 11 sends the pieces of a new form in
// order; the last one stores it, with its event-log row.
class CIssueForms {
public:
  static constexpr std::uint16_t kGet = 10;
  static constexpr std::uint16_t kSet = 11;
  static constexpr std::size_t kMaxFormBytes = 1024 * 1024;
  static constexpr std::size_t kPieceBytes = 60000;

  CIssueForms(sqlite3* db, CHub* hub, std::string userName, std::uint32_t userRights)
      : m_db(db), m_hub(hub), m_userName(std::move(userName)), m_userRights(userRights) {}

  // 10: u32 type, u32, u32 (passed on), u32 offset: u32 the form's size and
  // the piece from the offset. 1 for an unknown type.
  std::uint8_t Get(WIRE::CReader& in, TBytes& reply) const;
  // 11: u32 type, u32 the form's size, u32 offset, the piece. 0 taken (the
  // last piece: stored); 1 an unknown type, a form over 1 MiB, a piece out
  // of order or text that is not UTF-8; 4 without the issues right.
  std::uint8_t Set(WIRE::CReader& in);

private:
  bool TypeExists(std::uint32_t type) const;
  std::uint8_t Store();

  sqlite3* m_db;
  CHub* m_hub;
  std::string m_userName;
  std::uint32_t m_userRights;
  // The form being sent: its type, its size and what came of it.
  std::uint32_t m_type = 0;
  std::size_t m_size = 0;
  std::string m_pending;
};

}  // namespace KOLVEX::SRV
