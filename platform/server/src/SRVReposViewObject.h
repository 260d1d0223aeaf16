#pragma once

#include <cstdint>

#include "SRVServerObject.h"
#include "SRVUser.h"

namespace KOLVEX::SRV {

class CHub;

// A repository view (type 1) opened by method 4, for the user who opened
// it. Request 3 renames the repository; other calls get status 2. It goes
// when the client releases it.
class CReposViewObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 1;
  static constexpr std::uint16_t kRename = 3;

  CReposViewObject(CHub& hub, const TUser& user, std::uint32_t repositoryId)
      : m_hub(hub), m_user(user), m_repositoryId(repositoryId) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  // The repositories right renames; a name another repository bears,
  // whatever its case, or an empty one fails. Every client hears 11 again.
  std::uint8_t Rename(ISessionIo& io, WIRE::CMessage& message);

  CHub& m_hub;
  TUser m_user;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
