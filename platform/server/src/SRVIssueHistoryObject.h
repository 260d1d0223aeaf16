#pragma once

#include <cstdint>

#include "SRVObjectContext.h"
#include "SRVServerObject.h"

namespace KOLVEX::SRV {

// The history of the issues of one repository view (type 21): call 10 lists
// one issue's entries, oldest first; call 11 names the changeset an
// entry's action belongs to; call 12 lists the entries that name a
// changeset, call 13 those of the issues reviewing a held changeset
// (docs/wire-format.md). It goes when the client releases it.
class CIssueHistoryObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 21;
  static constexpr std::uint16_t kEntries = 10;
  static constexpr std::uint16_t kAssociate = 11;
  static constexpr std::uint16_t kChangeEntries = 12;
  static constexpr std::uint16_t kReviewEntries = 13;

  CIssueHistoryObject(const TObjectContext& context, std::uint32_t repositoryId)
      : m_context(context), m_repositoryId(repositoryId) {}

  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  // The entries the method's condition selects for the number the call
  // sends, in the order of their issues and then oldest first.
  void Entries(ISessionIo& io, WIRE::CMessage& call);
  // 0 done; 1 an unknown entry or changeset, or an entry that has one;
  // 4 neither the entry's operator nor holding the issues right.
  std::uint8_t Associate(WIRE::CMessage& call);

  TObjectContext m_context;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
