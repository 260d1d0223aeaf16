#pragma once

#include <cstdint>
#include <string>

#include "SRVIssueCaller.h"
#include "kolvex/wire/WIREIssueRecords.h"

namespace KOLVEX::SRV {

class CHub;

// The issue workflow as the server enforces it, whatever the client checked
// (docs/local-server.md): performing an action and changing field values.
// A change and its event-log row commit together; a refusal writes its
// event-log row only.
class CIssueWorkflow {
public:
  static constexpr std::uint8_t kRefused = 1;
  static constexpr std::uint8_t kDenied = 4;
  // The most bytes a field value holds.
  static constexpr std::size_t kMaxValueBytes = 64 * 1024;

  CIssueWorkflow(CHub& hub, std::uint32_t repositoryId, TIssueCaller caller)
      : m_hub(hub), m_repositoryId(repositoryId), m_caller(std::move(caller)) {}

  // 0 done: the record then holds the issue as stored (a creation's new id
  // and reference too); 1 refused, 4 not an operator of the action.
  std::uint8_t DoAction(WIRE::TIssueRecord& issue, std::uint32_t actionId, std::uint32_t endUser,
                        const std::string& description, const std::string& hours);
  // Merges the values sent into the issue's: 0 done (also when nothing
  // changed), 1 a field the state does not let change, 4 neither owner
  // nor holding the issues right.
  std::uint8_t ModifyValues(const WIRE::TIssueRecord& issue);

private:
  std::uint8_t Refuse(std::uint8_t status, const std::string& what, const std::string& why);
  bool IsOperator(const WIRE::TIssueActionRecord& action, std::uint32_t owner) const;
  bool OwnsOrAdministers(std::uint32_t owner) const;
  bool EndUserListed(const WIRE::TIssueActionRecord& action, std::uint32_t endUser, std::uint32_t owner) const;
  // A value for a field the type does not have, or too long: the text why.
  std::string BadValue(const WIRE::TIssueRecord& issue, std::uint32_t typeId) const;
  void Store(WIRE::TIssueRecord& issue, const WIRE::TIssueTypeRecord& type, const WIRE::TIssueActionRecord& action,
             std::uint32_t endUser, const std::string& description, const std::string& hours);

  CHub& m_hub;
  std::uint32_t m_repositoryId;
  TIssueCaller m_caller;
};

}  // namespace KOLVEX::SRV
