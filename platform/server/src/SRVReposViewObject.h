#pragma once

#include <cstdint>

#include "SRVServerObject.h"

namespace KOLVEX::SRV {

// A repository view (type 1) opened by method 4. It offers no requests
// yet: calls on it get status 2. It goes when the client releases it.
class CReposViewObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 1;

  explicit CReposViewObject(std::uint32_t repositoryId) : m_repositoryId(repositoryId) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
