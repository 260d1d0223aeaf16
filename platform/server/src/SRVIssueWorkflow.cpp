/*
 * Performs workflow actions on issues and changes their field values, subject to the rules of
 * type, state and action. An action goes through two steps: Check tests the request without
 * changing the issue and fills a TPlanned, then Write carries that plan out. DoAction runs both
 * within one CAdminChange, while a submit calls CheckAtSubmit first and WriteAtSubmit later,
 * carrying the plan between them. ModifyValues is the path without an action, and changes neither
 * state nor owner. Refusals go through Refuse, which gives the status to return.
 */
#include "SRVIssueWorkflow.h"

#include <algorithm>
#include <ctime>

#include "SRVAdminChange.h"
#include "SRVIssueRefusal.h"
#include "SRVIssueRows.h"
#include "SRVIssueWorkflowRows.h"
#include "SRVReviewOutcome.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVSystemEvent.h"

namespace KOLVEX::SRV {

namespace {

using TAction = WIRE::TIssueActionRecord;

bool Lists(const std::vector<std::uint32_t>& ids, std::uint32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The stored values with the sent ones over them.
WIRE::CPropertySet Merged(const WIRE::CPropertySet& stored, const WIRE::CPropertySet& sent) {
  WIRE::CPropertySet merged = stored;
  for (const auto& [key, value] : sent.Entries()) {
    // A sent empty value also replaces the stored one, so blanking a mandatory field makes the
    // check in Check fail.
    merged.SetRaw(key, value);
  }
  return merged;
}

bool Filled(const WIRE::CPropertySet& values, std::uint32_t field) {
  // The range test must come first: field ids in an action are 32 bits wide and property keys 16,
  // so 65537 would otherwise be cut to 1 and match the wrong field.
  return field <= 0xFFFF && values.Has(static_cast<std::uint16_t>(field)) &&
         !values.GetRaw(static_cast<std::uint16_t>(field)).empty();
}

void WriteValues(sqlite3* db, std::uint32_t issueId, const WIRE::CPropertySet& values) {
  // Fields that are not in the set keep their stored rows.
  for (const auto& [key, value] : values.Entries()) {
    CStatement(db, "INSERT OR REPLACE INTO issue_value (issue_id, field_id, value) VALUES (?1, ?2, ?3)")
        .Bind(1, issueId)
        .Bind(2, key)
        .Bind(3, std::string(value.begin(), value.end()))
        .Run();
  }
}

}  // namespace

std::uint8_t CIssueWorkflow::Refuse(std::uint8_t status, const std::string& what, const std::string& why) {
  return RefuseIssueChange(m_hub, m_caller.name, status, what, why);
}

bool CIssueWorkflow::IsOperator(const TAction& action, std::uint32_t owner) const {
  for (std::uint32_t id : action.validOperators) {
    // The caller passes by any one of three ways: the action is open to everyone, the caller
    // matches the listed id, or the owner is listed and the caller matches the issue's owner. An
    // empty list admits nobody.
    if (id == TAction::kEveryone || m_caller.Is(id) || (id == TAction::kIssueOwner && m_caller.Is(owner))) {
      return true;
    }
  }
  return false;
}

bool CIssueWorkflow::OwnsOrAdministers(std::uint32_t owner) const {
  return m_caller.Is(owner) || (m_caller.rights & CRights::kIssues) != 0;
}

// The sent end user and each listed one are resolved alike: the operator
// is the caller, the owner the issue's owner. Everyone stands for any user
// or group of the action's kind.
bool CIssueWorkflow::EndUserListed(const TAction& action, std::uint32_t endUser, std::uint32_t owner) const {
  CIssueWorkflowRows rows(m_hub.Store().Handle());
  for (std::uint32_t listed : action.validEndUsers) {
    const std::uint32_t resolved =
        listed == TAction::kIssueOperator ? m_caller.userId : listed == TAction::kIssueOwner ? owner : listed;
    // Everyone is left out here so that a request sending that marker itself as the end user does
    // not pass as an equal id; the kind test below decides for it.
    if (resolved == endUser && listed != TAction::kEveryone) {
      return true;
    }
    // Everyone does not cover "none": an issue can be left without an end user only when the
    // action lists kNone itself, which the comparison above matches.
    if (listed == TAction::kEveryone && endUser != TAction::kNone) {
      const bool group = rows.IsGroup(endUser);
      const bool user = rows.IsUser(endUser);
      if ((action.endUserType == TAction::kGroups && group) || (action.endUserType == TAction::kUsers && user) ||
          (action.endUserType == TAction::kUsersAndGroups && (group || user))) {
        return true;
      }
    }
  }
  return false;
}

// Returns the reason for the first bad value, or an empty string when all are acceptable. Callers
// pass the sent record, so values already stored are not tested again.
std::string CIssueWorkflow::BadValue(const WIRE::TIssueRecord& issue, std::uint32_t typeId) const {
  CIssueWorkflowRows rows(m_hub.Store().Handle());
  for (const auto& [key, value] : issue.fields.Entries()) {
    if (!rows.Field(key, typeId)) {
      return "field " + std::to_string(key) + " is not one of the type's";
    }
    if (value.size() > kMaxValueBytes) {
      return "a value of field " + std::to_string(key) + " is longer than 64 KiB";
    }
  }
  return {};
}

std::uint8_t CIssueWorkflow::DoAction(WIRE::TIssueRecord& issue, std::uint32_t actionId, std::uint32_t endUser,
                                      const std::string& description, const std::string& hours) {
  TPlanned planned;
  const std::uint8_t status = Check(issue, actionId, endUser, description, hours, false, planned);
  if (status != TStatus::kOk) {
    return status;
  }
  // Opened only after the check has passed, so a refused action starts no change.
  CAdminChange change(m_hub);
  const std::string name = Write(planned, description, hours, 0, true);
  change.LogEvent(name, TSystemEvent::Row(m_caller.name));
  change.Commit();
  // The caller's record is replaced once the change is committed; on a refusal it stays as it was
  // sent.
  issue = planned.issue;
  return TStatus::kOk;
}

std::uint8_t CIssueWorkflow::CheckAtSubmit(const WIRE::TIssueRecord& issue, std::uint32_t actionId,
                                           std::uint32_t newOwner, const std::string& description,
                                           const std::string& hours, TPlanned& planned) {
  // The true marks a submit: actions that require a change are then allowed, and an end user of 0
  // keeps the owner.
  return Check(issue, actionId, newOwner, description, hours, true, planned);
}

std::uint32_t CIssueWorkflow::WriteAtSubmit(TPlanned& planned, const std::string& description, const std::string& hours,
                                            std::uint32_t changesetId) {
  // Opens and commits no change of its own, unlike DoAction, so that is left to the calling
  // submit. The plan must come from a CheckAtSubmit that returned kOk.
  return m_hub.WriteEvent(Write(planned, description, hours, changesetId, false), TSystemEvent::Row(m_caller.name));
}

std::uint8_t CIssueWorkflow::Check(const WIRE::TIssueRecord& issue, std::uint32_t actionId, std::uint32_t endUser,
                                   const std::string& description, const std::string& hours, bool bySubmit,
                                   TPlanned& planned) {
  sqlite3* db = m_hub.Store().Handle();
  CIssueWorkflowRows rows(db);
  // An id of 0 asks for a new issue; there is then no stored record, and the branches on creation
  // below avoid reading it.
  const bool creation = issue.id == 0;
  std::optional<WIRE::TIssueRecord> stored;
  if (!creation) {
    stored = CIssueRows(db, m_repositoryId).One(issue.id);
    if (!stored) {
      return Refuse(kRefused, "perform action " + std::to_string(actionId), "no issue " + std::to_string(issue.id));
    }
  }
  // For an existing issue the type comes from the store, so a different type in the sent record
  // has no effect.
  const std::uint32_t typeId = creation ? issue.typeId : stored->typeId;
  const std::optional<WIRE::TIssueTypeRecord> type = rows.Type(typeId);
  // An action is looked up only when the type was found. Once the action is known to exist, type
  // can therefore be dereferenced without a test of its own.
  const std::optional<TAction> action = type ? rows.Action(actionId, typeId) : std::nullopt;
  const std::string target = creation ? "a new " + (type ? type->name : std::string("issue")) : stored->ref;
  const std::string what = "perform '" + (action ? action->name : std::to_string(actionId)) + "' on " + target;
  if (!action) {
    return Refuse(kRefused, what, "no such action of the type");
  }
  const std::optional<WIRE::TIssueStateRecord> state = creation ? std::nullopt : rows.State(stored->stateId);
  // A new issue accepts just the type's creation action. An existing one needs a known state that
  // lists the action.
  if (creation ? actionId != type->creationAction : (!state || !Lists(state->validActions, actionId))) {
    return Refuse(kRefused, what, creation ? "not the creation action" : "not valid in the issue's state");
  }
  // The creator counts as owner of an issue that does not exist yet, so an action open to the
  // issue owner can create it.
  const std::uint32_t owner = creation ? m_caller.userId : stored->userId;
  if (!IsOperator(*action, owner)) {
    return Refuse(kDenied, what, "not an operator of the action");
  }
  // A submit that names no end user leaves the owner alone and skips the action's list. With owner
  // 12 and an end user of 0 the result is 12, even if the action does not list 12.
  const bool keepsOwner = bySubmit && endUser == 0;
  const std::uint32_t resolvedEndUser = keepsOwner                           ? owner
                                        : endUser == TAction::kIssueOperator ? m_caller.userId
                                        : endUser == TAction::kIssueOwner    ? owner
                                                                             : endUser;
  if (!keepsOwner && !EndUserListed(*action, resolvedEndUser, owner)) {
    return Refuse(kRefused, what, "the end user is not one the action lists");
  }
  if (const std::string bad = BadValue(issue, typeId); !bad.empty()) {
    return Refuse(kRefused, what, bad);
  }
  // Mandatory fields are tested on the merged values, so a field filled earlier need not be sent
  // again.
  const WIRE::CPropertySet values = Merged(creation ? WIRE::CPropertySet() : stored->fields, issue.fields);
  for (std::uint32_t field : action->mandatoryFields) {
    if (!Filled(values, field)) {
      return Refuse(kRefused, what, "mandatory field " + std::to_string(field) + " is empty");
    }
  }
  if ((action->needsDescription && description.empty()) || (action->requiresTime && hours.empty())) {
    return Refuse(kRefused, what, action->needsDescription && description.empty() ? "no description" : "no hours");
  }
  if (action->requiresChange && !bySubmit) {
    return Refuse(kRefused, what, "the action is performed by a submit only");
  }
  // The plan is filled only after every test has passed. For an existing issue it starts from the
  // stored record, so of the sent record just the id and the fields count.
  planned.issue = creation ? issue : *stored;
  planned.issue.fields = values;
  planned.type = *type;
  planned.action = *action;
  planned.endUser = resolvedEndUser;
  return TStatus::kOk;
}

std::string CIssueWorkflow::Write(TPlanned& planned, const std::string& description, const std::string& hours,
                                  std::uint32_t changesetId, bool reviewed) {
  sqlite3* db = m_hub.Store().Handle();
  WIRE::TIssueRecord& issue = planned.issue;
  const WIRE::TIssueTypeRecord& type = planned.type;
  const TAction& action = planned.action;
  const std::uint32_t endUser = planned.endUser;
  std::uint32_t changeId = changesetId;
  if (issue.id == 0) {
    // Raised before it is read, so a counter at 7 gives the new issue number 8, and the prefix "B"
    // would make its reference "B8". The update and the insert belong in the same change, or a
    // number could be used up without an issue.
    CStatement(db, "UPDATE issue_type SET counter = counter + 1 WHERE id = ?1").Bind(1, type.id).Run();
    CStatement counter(db, "SELECT counter FROM issue_type WHERE id = ?1");
    counter.Bind(1, type.id);
    const long long number = counter.Step() ? counter.Int(0) : 1;
    CStatement(db,
               "INSERT INTO issue (repository_id, type_id, number, state_id, owner_id) VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, m_repositoryId)
        .Bind(2, type.id)
        .Bind(3, number)
        .Bind(4, action.endState)
        .Bind(5, endUser)
        .Run();
    issue.id = static_cast<std::uint32_t>(CStatement::LastInsertId(db));
    issue.typeId = type.id;
    issue.ref = type.refPrefix + std::to_string(number);
  } else {
    CStatement(db, "UPDATE issue SET state_id = ?2, owner_id = ?3 WHERE id = ?1")
        .Bind(1, issue.id)
        .Bind(2, action.endState)
        .Bind(3, endUser)
        .Run();
    // DoAction passes true here, and the history row then names the change that CReviewOutcome
    // returns. A submit passes false and keeps its own changeset; a creation does not reach this
    // branch and keeps the id passed in.
    if (reviewed) {
      changeId = CReviewOutcome(db).After(issue.reviewChangeId, action.endState);
    }
  }
  // Brings the planned record in line with the store, since DoAction hands it back to its caller.
  issue.stateId = action.endState;
  issue.userId = endUser;
  // Needs the issue id, which for a new issue is known only after the insert above. The whole
  // merged set is written, not just what was sent.
  WriteValues(db, issue.id, issue.fields);
  CStatement(db,
             "INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, time) "
             "VALUES (?1, ?2, ?3, ?7, ?4, ?5, ?6)")
      .Bind(1, issue.id)
      .Bind(2, action.id)
      .Bind(3, m_caller.userId)
      .Bind(4, description)
      .Bind(5, hours)
      .Bind(6, static_cast<long long>(std::time(nullptr)))
      .Bind(7, changeId)
      .Run();
  // The text is returned instead of logged because the two callers record the event in different
  // ways.
  return m_caller.name + " performed '" + action.name + "' on " + issue.ref;
}

std::uint8_t CIssueWorkflow::ModifyValues(const WIRE::TIssueRecord& issue) {
  sqlite3* db = m_hub.Store().Handle();
  const std::optional<WIRE::TIssueRecord> stored = CIssueRows(db, m_repositoryId).One(issue.id);
  if (!stored) {
    return Refuse(kRefused, "change issue " + std::to_string(issue.id), "no such issue");
  }
  const std::string what = "change " + stored->ref;
  if (const std::string bad = BadValue(issue, stored->typeId); !bad.empty()) {
    return Refuse(kRefused, what, bad);
  }
  WIRE::CPropertySet changed;
  for (const auto& [key, value] : issue.fields.Entries()) {
    // Only values that are new or differ count as changes, so a client may send back the full
    // record though most of its fields are locked in this state.
    if (!stored->fields.Has(key) || stored->fields.GetRaw(key) != value) {
      changed.SetRaw(key, value);
    }
  }
  // Comes before the test of rights: sending unchanged values succeeds for a caller who may not
  // edit, and writes no event.
  if (changed.Count() == 0) {
    return TStatus::kOk;
  }
  if (!OwnsOrAdministers(stored->userId)) {
    return Refuse(kDenied, what, "neither its owner nor holding the issues right");
  }
  const std::optional<WIRE::TIssueStateRecord> state = CIssueWorkflowRows(db).State(stored->stateId);
  for (const auto& entry : changed.Entries()) {
    // The stored state decides, not the one in the sent record. One locked field refuses the whole
    // request, and nothing has been written by then.
    if (!state || !Lists(state->modifiableFields, entry.first)) {
      return Refuse(kRefused, what, "field " + std::to_string(entry.first) + " may not change in its state");
    }
  }
  CAdminChange change(m_hub);
  WriteValues(db, stored->id, changed);
  change.LogEvent(m_caller.name + " changed " + stored->ref, TSystemEvent::Row(m_caller.name));
  change.Commit();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
