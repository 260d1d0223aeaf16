#pragma once

#include <cstdint>

#include "SRVObjectContext.h"
#include "SRVServerObject.h"

namespace KOLVEX::SRV {

// A repository view (type 1) opened by method 4. It begins merges and
// submits (CMergeBegin) and renames the repository (3); other calls on it
// get status 2. It goes when the client releases it.
class CReposViewObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 1;
  static constexpr std::uint16_t kRename = 3;

  CReposViewObject(std::uint32_t repositoryId, TObjectContext context)
      : m_repositoryId(repositoryId), m_context(std::move(context)) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  // The repositories right renames; a name another repository bears,
  // whatever its case, or an empty one fails. Every client hears 11 again.
  std::uint8_t Rename(ISessionIo& io, WIRE::CMessage& message);

  std::uint32_t m_repositoryId;
  TObjectContext m_context;
};

}  // namespace KOLVEX::SRV
