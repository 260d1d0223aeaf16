#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "SRVChangeTable.h"
#include "SRVObjectContext.h"

namespace KOLVEX::SRV {

// A quick merge (type 41) that a repository view began: 1 starts it with
// the changeset and the destination, 2 merges it on the server as a new
// changeset of the destination and answers the result.
class CQuickMergeObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 41;
  static constexpr std::uint16_t kStart = 1;
  static constexpr std::uint16_t kFinalise = 2;

  CQuickMergeObject(TObjectContext context, std::uint32_t repositoryId)
      : m_context(std::move(context)), m_repositoryId(repositoryId) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  std::uint8_t Start(ISessionIo& io, WIRE::CMessage& call);
  void Finalise(ISessionIo& io, WIRE::CMessage& call);

  TObjectContext m_context;
  std::uint32_t m_repositoryId;
  std::optional<CChangeTable::TChangeset> m_change;
  std::uint32_t m_destStreamId = 0;
  std::string m_description;
};

}  // namespace KOLVEX::SRV
