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

  // An action a submit takes with its changeset: checked before the
  // changeset is made, written in the submit's own transaction.
  struct TPlanned {
    // The issue as it will be stored: the stored one with the sent values over it.
    WIRE::TIssueRecord issue;
    WIRE::TIssueTypeRecord type;
    WIRE::TIssueActionRecord action;
    std::uint32_t endUser = 0;
  };
  // As DoAction checks it (a refusal is a row of the event log), but an
  // action performed by a submit only is allowed, and a new owner of 0
  // means none given: the issue keeps its owner.
  std::uint8_t CheckAtSubmit(const WIRE::TIssueRecord& issue, std::uint32_t actionId, std::uint32_t newOwner,
                             const std::string& description, const std::string& hours, TPlanned& planned);
  // The rows of a checked action, its history entry naming the changeset;
  // the event-log row is written, not announced: the caller announces it
  // once its transaction is committed.
  std::uint32_t WriteAtSubmit(TPlanned& planned, const std::string& description, const std::string& hours,
                              std::uint32_t changesetId);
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
  // bySubmit: an action performed by a submit only is allowed, and an end
  // user of 0 keeps the issue's owner.
  std::uint8_t Check(const WIRE::TIssueRecord& issue, std::uint32_t actionId, std::uint32_t endUser,
                     const std::string& description, const std::string& hours, bool bySubmit, TPlanned& planned);
  // The issue's rows; the name of its event-log row. reviewed: the history
  // names the changeset an accepted review made, else changesetId.
  std::string Write(TPlanned& planned, const std::string& description, const std::string& hours,
                    std::uint32_t changesetId, bool reviewed);

  CHub& m_hub;
  std::uint32_t m_repositoryId;
  TIssueCaller m_caller;
};

}  // namespace KOLVEX::SRV
