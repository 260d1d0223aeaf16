#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SRVObjectContext.h"
#include "kolvex/wire/WIREChangeRecords.h"

namespace KOLVEX::SRV {

// An interactive merge (type 46) that a repository view began: 1 takes the
// change references, 2 starts it (source, change, destination, rollback and
// continue flags) and answers the change's summary record after status 0.
// The client resolves and submits it later; the server only logs the
// start.
class CSlowMergeObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 46;
  static constexpr std::uint16_t kSetReferences = 1;
  static constexpr std::uint16_t kStart = 2;

  CSlowMergeObject(TObjectContext context, std::uint32_t repositoryId)
      : m_context(std::move(context)), m_repositoryId(repositoryId) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  std::uint8_t SetReferences(ISessionIo& io, WIRE::CMessage& call);
  std::uint8_t Start(ISessionIo& io, WIRE::CMessage& call);

  TObjectContext m_context;
  std::uint32_t m_repositoryId;
  std::vector<std::string> m_references;
  // The change the last start took.
  WIRE::TChangesetSummaryRecord m_change;
};

}  // namespace KOLVEX::SRV
