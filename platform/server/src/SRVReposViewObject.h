#pragma once

#include <cstdint>

#include "SRVObjectContext.h"
#include "SRVServerObject.h"

namespace KOLVEX::SRV {

// A repository view (type 1) opened by method 4. It begins merges and
// submits (CMergeBegin); other calls on it get status 2. It goes when the
// client releases it.
class CReposViewObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 1;

  CReposViewObject(std::uint32_t repositoryId, TObjectContext context)
      : m_repositoryId(repositoryId), m_context(std::move(context)) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  std::uint32_t m_repositoryId;
  TObjectContext m_context;
};

}  // namespace KOLVEX::SRV
