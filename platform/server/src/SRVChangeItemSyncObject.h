#pragma once

#include <cstdint>
#include <string>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// The held-changeset operations (type 37) a repository view hands out
// (method 158): deleting a shelved or review changeset (1), taking its
// owner away (2) and deleting a server-held current changeset (3), each
// with u32 the number. Allowed to the record's owning user and to a user
// with the `changesets` right; 4 for anyone else, 1 for an unknown number.
// Every operation done and every refusal writes an event-log row.
class CChangeItemSyncObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 37;
  static constexpr std::uint16_t kMake = 158;
  static constexpr std::uint16_t kDeleteShelveset = 1;
  static constexpr std::uint16_t kRemoveOwnership = 2;
  static constexpr std::uint16_t kDeleteCurrent = 3;

  CChangeItemSyncObject(TObjectContext context, std::uint32_t repositoryId)
      : m_context(std::move(context)), m_repositoryId(repositoryId) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

  // Method 158 of a repository view: false for any other call.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);

private:
  struct TTarget {
    bool found = false;
    std::uint32_t owner = 0;
    std::string client;
    std::string what;  // "shelved changeset 2", "held changeset 1"
  };
  TTarget Find(std::uint16_t method, std::uint32_t id) const;
  std::uint8_t Run(std::uint16_t method, std::uint32_t id);
  std::string UserName() const;

  TObjectContext m_context;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
