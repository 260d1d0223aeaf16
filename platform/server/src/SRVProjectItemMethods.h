#pragma once

#include <cstdint>
#include <memory>

#include "SRVObjectContext.h"
#include "SRVProjectItems.h"
#include "SRVRecordSource.h"
#include "SRVRights.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

class ISessionIo;

// A project-item enumeration (type 49) for one caller: its records, and
// updates that the item's owner or a holder of the right `projects` may
// make; a refusal writes an event-log row.
class CProjectItemSource : public IRecordSource {
public:
  CProjectItemSource(const TObjectContext& context, std::uint32_t repositoryId, const CProjectItems::TFilter& filter);
  std::vector<TBytes> List() override;
  std::uint32_t ChangeRight() const override { return CRights::kProjects; }
  bool ChecksOwnRights() const override { return true; }
  std::uint8_t Update(WIRE::CReader& in) override;

private:
  TObjectContext m_context;
  std::uint32_t m_repositoryId;
  CProjectItems::TFilter m_filter;
};

// The repository view's project-item methods: 2 (one item), 130 (all),
// 131 (by state and type), 132 (pending merges) hand out a CProjectItemSource;
// 236 (an item's children), 237 (its parents), 239 (the tasks a changeset
// was submitted for) hand out a CProjectItemSource;
// 133 makes an item's linked stream, 214 adds a version or release with a
// linked stream made at a changeset (docs/wire-format.md).
class CProjectItemMethods {
public:
  static constexpr std::uint16_t kGetStreamDataEnumForId = 2;
  static constexpr std::uint16_t kGetStreamDataEnum = 130;
  static constexpr std::uint16_t kGetStreamDataEnumForStateByType = 131;
  static constexpr std::uint16_t kGetStreamDataEnumForMyMerges = 132;
  static constexpr std::uint16_t kCreateLinkedStream = 133;
  static constexpr std::uint16_t kAddLinkedItem = 214;
  static constexpr std::uint16_t kGetStreamDataEnumChildren = 236;
  static constexpr std::uint16_t kGetStreamDataEnumParents = 237;
  static constexpr std::uint16_t kGetStreamDataEnumForChangeset = 239;
  static constexpr std::uint8_t kStreamDataEnumType = 49;

  // False when the call is none of these.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);
  static CProjectItems::TCaller CallerOf(const TObjectContext& context);
  static CProjectItems::TLog LogOf(const TObjectContext& context);

private:
  static bool ReadFilter(WIRE::CMessage& call, CProjectItems::TFilter& filter);
  static void CreateLinkedStream(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                                 WIRE::CMessage& call);
  static void AddLinkedItem(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                            WIRE::CMessage& call);
};

}  // namespace KOLVEX::SRV
