#pragma once

#include <cstdint>

#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// A workspace update (type 27) that a repository view began (method 70,
// u32 workspace id, u32 stream id, u32 flags) for a workspace of the
// caller's on that stream. 1 start (u32 the changeset the workspace holds,
// u32 the first item wanted) answers the stream's head, the count of files
// changed since and as many of them as fit; 2 finalise (u32 the changeset
// the workspace was brought to) ends it.
class CUpdateStateObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 27;
  static constexpr std::uint16_t kBeginUpdate = 70;
  static constexpr std::uint16_t kStart = 1;
  static constexpr std::uint16_t kFinalise = 2;

  CUpdateStateObject(TObjectContext context, std::uint32_t workspaceId, std::uint32_t streamId)
      : m_context(std::move(context)), m_workspaceId(workspaceId), m_streamId(streamId) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

  // Method 70 of a repository view: false for any other call.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);

private:
  void Start(ISessionIo& io, WIRE::CMessage& call);
  void Finalise(ISessionIo& io, WIRE::CMessage& call);

  TObjectContext m_context;
  std::uint32_t m_workspaceId;
  std::uint32_t m_streamId;
  bool m_started = false;
};

}  // namespace KOLVEX::SRV
