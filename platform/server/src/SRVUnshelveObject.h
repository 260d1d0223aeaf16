#pragma once

#include <cstdint>
#include <string>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// An unshelve in progress (type 38), made by method 159 of a repository
// view. Its start (1: u32 number, u32 workspace id, bool take ownership)
// checks that the number is a shelved changeset of the repository and,
// when asked, makes the caller and the workspace its owner: allowed when it
// has no owner, when the caller owns it or holds the `changesets` right;
// 4 for anyone else, with an event-log row, as for every ownership taken.
// The client reads the items and bytes through the view's own methods.
// Cleanup (2) forgets the start.
class CUnshelveObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 38;
  static constexpr std::uint16_t kMake = 159;
  static constexpr std::uint16_t kStart = 1;
  static constexpr std::uint16_t kCleanup = 2;

  CUnshelveObject(TObjectContext context, std::uint32_t repositoryId)
      : m_context(std::move(context)), m_repositoryId(repositoryId) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

  // Method 159 of a repository view: false for any other call.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io, WIRE::CMessage& call);

private:
  std::uint8_t Start(std::uint32_t id, std::uint32_t workspaceId, bool takeOwnership);
  std::string UserName() const;

  TObjectContext m_context;
  std::uint32_t m_repositoryId;
  std::uint32_t m_started = 0;
};

}  // namespace KOLVEX::SRV
