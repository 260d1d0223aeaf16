#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SRVObjectContext.h"
#include "SRVWorkspaceMergePlan.h"

namespace KOLVEX::SRV {

// A merge into a workspace (type 31) that a repository view began for one
// of the user's workspaces: 1 sets the source, the mode, the options and
// the folder pair, 2 adds selected references, 3 starts it (the merge's
// record, its merge-log row, and the count of its items), 4 hands its
// items from a position on, 5 the descriptions a merge of every change
// would take, 6 drops the record of a started merge that will not be
// submitted. The workspace writes its own database from the items.
class CWorkspaceMergeObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 31;
  static constexpr std::uint16_t kPrepare = 1;
  static constexpr std::uint16_t kAddReferences = 2;
  static constexpr std::uint16_t kStart = 3;
  static constexpr std::uint16_t kItems = 4;
  static constexpr std::uint16_t kDescription = 5;
  static constexpr std::uint16_t kCleanup = 6;

  CWorkspaceMergeObject(TObjectContext context, std::uint32_t repositoryId, std::uint32_t workspaceId,
                        std::uint32_t destStreamId)
      : m_context(std::move(context)),
        m_repositoryId(repositoryId),
        m_workspaceId(workspaceId),
        m_destStreamId(destStreamId) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  std::uint8_t Prepare(WIRE::CReader& in);
  std::uint8_t AddReferences(WIRE::CReader& in);
  std::uint8_t Start(ISessionIo& io, WIRE::CMessage& reply);
  std::uint8_t Items(WIRE::CReader& in, WIRE::CMessage& reply) const;
  std::uint8_t Description(WIRE::CReader& in, WIRE::CMessage& reply) const;
  std::uint8_t Cleanup();
  std::uint8_t Dispatch(ISessionIo& io, WIRE::CMessage& call, WIRE::CMessage& reply);

  TObjectContext m_context;
  std::uint32_t m_repositoryId;
  std::uint32_t m_workspaceId;
  std::uint32_t m_destStreamId;
  CWorkspaceMergePlan::TRequest m_request;
  // More references than a merge takes were sent: the start refuses.
  bool m_tooMany = false;
  std::uint32_t m_mergeId = 0;
  std::vector<CWorkspaceMergePlan::TItem> m_items;
};

}  // namespace KOLVEX::SRV
