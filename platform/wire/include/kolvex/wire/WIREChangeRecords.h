#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kolvex/wire/WIRERaw20.h"

namespace KOLVEX::WIRE {

// Who locks or changes one file of a stream, as the caller sees it: the
// lock's owner (empty: none), whether that is the caller, and the other
// users who lock or change it, ", " between them.
struct TFileStatusRecord {
  std::uint32_t fileId = 0;
  std::string lockUser;
  bool lockedByMe = false;
  std::string usedBy;

  bool operator==(const TFileStatusRecord& o) const {
    return fileId == o.fileId && lockUser == o.lockUser && lockedByMe == o.lockedByMe && usedBy == o.usedBy;
  }
};

// One item of a submit: what is done to the path, the server revision the
// change was based on (0 for an add) and, but for a delete, the digest and
// size of the bytes uploaded before.
struct TSubmitItemRecord {
  enum : std::uint8_t { kAdd = 0, kEdit = 1, kDelete = 3 };
  std::uint8_t action = kEdit;
  std::uint32_t fileId = 0;
  std::string path;  // UTF-8, from the stream's root
  std::uint32_t baseRevision = 0;
  TRaw20 sha1{};
  std::uint32_t size = 0;

  bool operator==(const TSubmitItemRecord& o) const {
    return action == o.action && fileId == o.fileId && path == o.path && baseRevision == o.baseRevision &&
           sha1 == o.sha1 && size == o.size;
  }
};

// One changeset of the integrations a merge left between changesets: the
// changeset it hangs below (0: the changeset the list belongs to), its
// number, ID text and stream, and whether the merge took every item of the
// changeset that was taken in.
struct TChangeIntegrationRecord {
  std::uint32_t parentId = 0;
  std::uint32_t changesetId = 0;
  std::string idText;
  std::uint32_t streamId = 0;
  bool full = false;

  bool operator==(const TChangeIntegrationRecord& o) const {
    return parentId == o.parentId && changesetId == o.changesetId && idText == o.idText && streamId == o.streamId &&
           full == o.full;
  }
};

// A submitted changeset of a stream, as the changeset enumeration (type 7)
// and method 83 hand it out: the submitting user (empty when unknown), the
// time (seconds since 1970, 0 when unknown), its stream and display text,
// the reference number the client compares with a stream's, the client
// that submitted it ("user@host") and whether a merge made it; a shelved,
// review or held changeset's owning user and workspace (0: none).
struct TChangesetSummaryRecord {
  std::uint32_t id = 0;
  std::string idText;
  std::string description;
  std::string user;
  std::uint32_t time = 0;
  std::uint32_t itemCount = 0;
  std::uint32_t streamId = 0;
  std::string displayText;
  std::uint32_t refNo = 0;
  std::string clientName;
  bool mergeChange = false;
  std::uint32_t ownerUserId = 0;
  std::uint32_t ownerWorkspaceId = 0;
  // Towards the stream a list was asked about: 0 not, 1 partly, 2 fully
  // integrated.
  std::uint32_t integState = 0;
  // The kind of the project item that owns the stream: 2 feature, 3 task,
  // else 0.
  std::uint32_t itemType = 0;
  // The changesets it is linked with by a merge: number and ID text.
  std::vector<std::pair<std::uint32_t, std::string>> integrations;
  // What the merges that made it took in, and what those took in, down
  // to changesets no merge made.
  std::vector<TChangeIntegrationRecord> mergedFrom;

  bool operator==(const TChangesetSummaryRecord& o) const {
    return id == o.id && idText == o.idText && description == o.description && user == o.user && time == o.time &&
           itemCount == o.itemCount && streamId == o.streamId && displayText == o.displayText && refNo == o.refNo &&
           clientName == o.clientName && mergeChange == o.mergeChange && ownerUserId == o.ownerUserId &&
           ownerWorkspaceId == o.ownerWorkspaceId && integState == o.integState && itemType == o.itemType &&
           integrations == o.integrations && mergedFrom == o.mergedFrom;
  }
};

// The same summary with its texts and lists borrowed from where they lie,
// valid while those stay: a long list encodes its rows straight from the
// store's values, without copying each text into a record first. It goes
// out as the record with the same values does, byte for byte; a list left
// null goes as an empty one.
struct TChangesetSummaryView {
  std::uint32_t id = 0;
  std::string_view idText;
  std::string_view description;
  std::string_view user;
  std::uint32_t time = 0;
  std::uint32_t itemCount = 0;
  std::uint32_t streamId = 0;
  std::string_view displayText;
  std::uint32_t refNo = 0;
  std::string_view clientName;
  bool mergeChange = false;
  std::uint32_t ownerUserId = 0;
  std::uint32_t ownerWorkspaceId = 0;
  std::uint32_t integState = 0;
  std::uint32_t itemType = 0;
  const std::vector<std::pair<std::uint32_t, std::string>>* integrations = nullptr;
  const std::vector<TChangeIntegrationRecord>* mergedFrom = nullptr;
};

// One item of a submitted changeset: its changeset, its number there
// (from 1, in the changeset's order), what it did (the types of the local
// change items: 0 add, 1 edit, 2 add folder, 3 delete, 4 delete folder),
// the path from the stream's root and the file's id (0: none known); then
// the parent folder's id, the path a move leads to (empty: no move), the
// file's revisions before and after the change (0: none), the changeset's
// time, the MIME type and the lock flags of a held or shelved item.
struct TChangeItemRecord {
  enum : std::uint16_t { kAdd = 0, kEdit = 1, kAddFolder = 2, kDelete = 3, kDeleteFolder = 4 };
  std::uint32_t changesetId = 0;
  std::string changesetText;
  std::uint32_t position = 0;
  std::uint16_t type = kEdit;
  std::string path;
  std::uint32_t fileId = 0;
  std::uint32_t folderId = 0;
  std::string renamePath;
  std::uint32_t baseRevision = 0;
  std::uint32_t newRevision = 0;
  std::uint32_t time = 0;
  std::string mimeType;
  std::uint32_t lockFlags = 0;

  bool operator==(const TChangeItemRecord& o) const {
    return changesetId == o.changesetId && changesetText == o.changesetText && position == o.position &&
           type == o.type && path == o.path && fileId == o.fileId && folderId == o.folderId &&
           renamePath == o.renamePath && baseRevision == o.baseRevision && newRevision == o.newRevision &&
           time == o.time && mimeType == o.mimeType && lockFlags == o.lockFlags;
  }
};

// One entry of a file's history in a stream: a revision (kind 1) with the
// changeset that made it (its number and ID text, its description, the
// submitting user, empty when unknown, and the time), the revision's MIME
// type, what the changeset did to the file (the change item types) and the
// file's path from the stream's root then. Kinds 2 and 4 stand for the
// file in a parent or a child stream; the file id is 0 for the file whose
// history was asked for.
// One source of a merge that wrote a file revision: the stream, the file's
// path there (empty when that stream holds no file at the path) and the
// changesets taken from it, in id order.
struct TFileHistoryIntegration {
  std::uint32_t streamId = 0;
  std::string path;
  std::vector<std::uint32_t> changesets;

  bool operator==(const TFileHistoryIntegration& o) const {
    return streamId == o.streamId && path == o.path && changesets == o.changesets;
  }
};

struct TFileHistoryRecord {
  enum : std::uint8_t { kRevision = 1, kParentStream = 2, kChildStream = 4 };
  std::uint8_t kind = kRevision;
  std::uint32_t streamId = 0;
  std::uint32_t fileId = 0;
  std::uint32_t revision = 0;
  std::uint32_t changesetId = 0;
  std::string changesetText;
  std::string description;
  std::string user;
  std::uint32_t time = 0;
  std::string mimeType;
  std::uint16_t changeType = TChangeItemRecord::kEdit;
  std::string path;
  // The merges that wrote the revision, per source stream in id order;
  // empty for a plain change.
  std::vector<TFileHistoryIntegration> integrations;

  bool operator==(const TFileHistoryRecord& o) const {
    return kind == o.kind && streamId == o.streamId && fileId == o.fileId && revision == o.revision &&
           changesetId == o.changesetId && changesetText == o.changesetText && description == o.description &&
           user == o.user && time == o.time && mimeType == o.mimeType && changeType == o.changeType && path == o.path &&
           integrations == o.integrations;
  }
};

}  // namespace KOLVEX::WIRE
