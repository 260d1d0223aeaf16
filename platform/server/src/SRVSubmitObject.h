#pragma once

#include <cstdint>

#include "SRVObjectContext.h"
#include "SRVWorkspaceSubmit.h"

namespace KOLVEX::SRV {

// A submit (type 11) that a repository view began: without a workspace,
// 1 clobbers a folder of one stream with a folder of another, as one new
// changeset of the target; 2 and 3 submit a workspace's changes
// (CWorkspaceSubmit).
class CSubmitObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 11;
  static constexpr std::uint16_t kClobberStreamFolder = 1;

  CSubmitObject(TObjectContext context, std::uint32_t repositoryId)
      : m_context(std::move(context)), m_repositoryId(repositoryId), m_workspace(m_context, repositoryId) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  void Clobber(ISessionIo& io, WIRE::CMessage& call);

  TObjectContext m_context;
  std::uint32_t m_repositoryId;
  CWorkspaceSubmit m_workspace;
};

}  // namespace KOLVEX::SRV
