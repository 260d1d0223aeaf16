#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "SRVRecordSource.h"
#include "SRVServerObject.h"

struct sqlite3;

namespace KOLVEX::SRV {

// A repository view (type 1) opened by method 4. It hands out, each for
// one query, the repository's streams (method 1: a stream enumeration,
// type 10) and one project item by id (method 2, u32 id and a bool: a
// stream data enumeration, type 49); the reply is the status and the new
// object's handle, announced before it. Other calls get status 2. It goes
// when the client releases it.
class CReposViewObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 1;
  static constexpr std::uint16_t kGetStreamEnum = 1;
  static constexpr std::uint16_t kGetStreamDataEnumForId = 2;
  static constexpr std::uint8_t kStreamEnumType = 10;
  static constexpr std::uint8_t kStreamDataEnumType = 49;

  // Announces an enumeration of that type over the source to the client;
  // nothing when no handle is left.
  using TAnnounceEnum =
      std::function<std::optional<std::uint16_t>(ISessionIo&, std::uint8_t, std::unique_ptr<IRecordSource>)>;

  CReposViewObject(std::uint32_t repositoryId, sqlite3* db, TAnnounceEnum announce)
      : m_repositoryId(repositoryId), m_db(db), m_announce(std::move(announce)) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  void HandOut(ISessionIo& io, WIRE::CMessage& call, std::uint8_t type, std::unique_ptr<IRecordSource> source);

  std::uint32_t m_repositoryId;
  sqlite3* m_db;
  TAnnounceEnum m_announce;
};

}  // namespace KOLVEX::SRV
