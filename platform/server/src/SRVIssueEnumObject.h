#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SRVObjectContext.h"
#include "SRVServerObject.h"
#include "kolvex/wire/WIREIssueRecords.h"

namespace KOLVEX::SRV {

// An issue enumeration (type 13) of one repository view: fetch 0 lists the
// issues its selection picks, at the time of the fetch; calls 10 perform an
// action, 11 change field values, 12 link children and 13 unlink them
// (docs/wire-format.md). It goes when the client releases it.
class CIssueEnumObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 13;
  static constexpr std::uint16_t kDoAction = 10;
  static constexpr std::uint16_t kModifyValues = 11;
  static constexpr std::uint16_t kAddChildren = 12;
  static constexpr std::uint16_t kDeleteChildren = 13;

  using TSelect = std::function<std::vector<WIRE::TIssueRecord>()>;

  CIssueEnumObject(const TObjectContext& context, std::uint32_t repositoryId, TSelect select)
      : m_context(context), m_repositoryId(repositoryId), m_select(std::move(select)) {}

  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  void Fetch(ISessionIo& io, std::uint16_t handle, bool inBatches);
  void FailFetch(ISessionIo& io, std::uint16_t handle, const std::string& text);
  void Call(ISessionIo& io, WIRE::CMessage& call);
  std::uint8_t DoAction(WIRE::CReader& in, WIRE::TIssueRecord& issue);
  std::uint8_t ModifyValues(WIRE::CReader& in);
  std::uint8_t Link(WIRE::CReader& in, bool add);

  TObjectContext m_context;
  std::uint32_t m_repositoryId;
  TSelect m_select;
};

}  // namespace KOLVEX::SRV
