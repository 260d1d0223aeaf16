#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "kolvex/wire/WIREPropertySet.h"

namespace KOLVEX::WIRE {

// The records of issues and their workflow (docs/wire-format.md). Each grew
// by appending to the record it was: a peer that reads the first members
// only still reads what it knew.

// An issue type (type 15). The reference of an issue is the prefix and the
// type's own counter ("BUG-1").
struct TIssueTypeRecord {
  std::uint32_t id = 0;
  std::string name;
  std::string refPrefix;
  std::uint32_t creationAction = 0;
  std::uint32_t displayField = 0;
  std::uint32_t defaultSubmissionAction = 0;
  std::vector<std::uint32_t> validChildTypes;

  auto Tied() const {
    return std::tie(id, name, refPrefix, creationAction, displayField, defaultSubmissionAction, validChildTypes);
  }
  bool operator==(const TIssueTypeRecord& o) const { return Tied() == o.Tied(); }
};

// A state of an issue type (type 16); image is the kind 0-15.
struct TIssueStateRecord {
  std::uint32_t id = 0;
  std::uint32_t type = 0;
  std::string name;
  bool active = false;
  std::uint32_t activationActionId = 0;
  std::vector<std::uint32_t> validActions;
  std::string label;
  std::uint8_t image = 0;
  bool changeAccept = false;
  std::vector<std::uint32_t> modifiableFields;

  auto Tied() const {
    return std::tie(id, type, name, active, activationActionId, validActions, label, image, changeAccept,
                    modifiableFields);
  }
  bool operator==(const TIssueStateRecord& o) const { return Tied() == o.Tied(); }
};

// An action of an issue type (type 17). The user lists may hold the pseudo
// users of kEveryone, kIssueOperator, kIssueOwner and kNone.
struct TIssueActionRecord {
  static constexpr std::uint32_t kEveryone = 0;
  static constexpr std::uint32_t kIssueOperator = 0xFFFFFFFF;
  static constexpr std::uint32_t kIssueOwner = 0xFFFFFFFE;
  static constexpr std::uint32_t kNone = 0xFFFFFFFD;
  // Which principals the end-user list names.
  enum : std::uint8_t { kUsersAndGroups = 0, kGroups = 1, kUsers = 2 };

  std::uint32_t id = 0;
  std::uint32_t type = 0;
  std::string name;
  std::string label;
  std::uint32_t endState = 0;
  std::uint8_t endUserType = kUsersAndGroups;
  std::vector<std::uint32_t> validEndUsers;
  std::vector<std::uint32_t> validOperators;
  std::vector<std::uint32_t> mandatoryFields;
  std::vector<std::uint32_t> notifiedUsers;
  bool needsDescription = false;
  bool rejectChanges = false;
  bool requiresChange = false;
  bool requiresTime = false;

  auto Tied() const {
    return std::tie(id, type, name, label, endState, endUserType, validEndUsers, validOperators, mandatoryFields,
                    notifiedUsers, needsDescription, rejectChanges, requiresChange, requiresTime);
  }
  bool operator==(const TIssueActionRecord& o) const { return Tied() == o.Tied(); }
};

// A field of an issue type (type 18). valueType: 0 string, 1 integer,
// 2 bool, 3 custom values, 4 date, 5 users, 6 none; the custom values are
// one text joined by ";". The bounds are signed, sent as their u32 bits.
struct TIssueFieldRecord {
  std::uint32_t id = 0;
  std::uint32_t typeId = 0;
  std::string name;
  std::string label;
  std::string defaultValue;
  std::uint8_t valueType = 0;
  bool multiLine = false;
  std::uint32_t maxChars = 0;
  std::uint32_t minValue = 0;
  std::uint32_t maxValue = 0;
  std::string customValues;
  // When the field is shown and when it may be changed (expression texts,
  // docs/expression-text.md); empty: always.
  std::string visibleCondition;
  std::string modifyCondition;

  auto Tied() const {
    return std::tie(id, typeId, name, label, defaultValue, valueType, multiLine, maxChars, minValue, maxValue,
                    customValues, visibleCondition, modifyCondition);
  }
  bool operator==(const TIssueFieldRecord& o) const { return Tied() == o.Tied(); }
};

// An issue (type 13): the field values are texts keyed by field id.
struct TIssueRecord {
  std::uint32_t id = 0;
  std::string ref;
  std::uint32_t typeId = 0;
  std::uint32_t stateId = 0;
  std::uint32_t userId = 0;
  std::uint32_t reviewChangeId = 0;
  bool hasChildren = false;
  bool hasParent = false;
  CPropertySet fields;

  auto Tied() const {
    return std::tie(id, ref, typeId, stateId, userId, reviewChangeId, hasChildren, hasParent, fields);
  }
  bool operator==(const TIssueRecord& o) const { return Tied() == o.Tied(); }
};

// One action performed on an issue (type 21); the hours as they were sent,
// the time in seconds since 1970 (UTC).
struct TIssueHistoryRecord {
  std::uint32_t id = 0;
  std::uint32_t issueId = 0;
  std::uint32_t changeId = 0;
  std::uint32_t actionId = 0;
  std::uint32_t userId = 0;
  std::string description;
  std::string hours;
  std::uint32_t time = 0;

  auto Tied() const { return std::tie(id, issueId, changeId, actionId, userId, description, hours, time); }
  bool operator==(const TIssueHistoryRecord& o) const { return Tied() == o.Tied(); }
};

// One of the user's issues as the user-issue table takes it: the display
// field's value as description, the state's name and image kind and the
// owner's name (empty for none).
struct TUserIssueRecord {
  std::uint32_t typeId = 0;
  std::uint32_t id = 0;
  std::string ref;
  std::string description;
  std::uint32_t stateId = 0;
  std::string state;
  std::uint32_t userId = 0;
  std::string userName;
  std::uint8_t image = 0;

  auto Tied() const { return std::tie(typeId, id, ref, description, stateId, state, userId, userName, image); }
  bool operator==(const TUserIssueRecord& o) const { return Tied() == o.Tied(); }
};

}  // namespace KOLVEX::WIRE
