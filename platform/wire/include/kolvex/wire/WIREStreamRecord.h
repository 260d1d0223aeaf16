#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX::WIRE {

// A stream or stream folder of a repository (the stream enumeration, type
// 10): the folder that holds it (0 at the top level), its path (a stream's
// made-from chain from the root stream, a folder's chain of folders), names
// joined by '/', and what the client shows and checks of it.
struct TStreamRecord {
  std::uint32_t id = 0;
  std::uint32_t parentId = 0;
  std::string name;         // UTF-8
  std::string description;  // UTF-8
  std::string path;         // UTF-8
  bool folder = false;
  std::uint32_t rootFolderId = 0;
  // The stream it was made from first, then that one's, up to the root.
  std::vector<std::uint32_t> ancestorIds;
  std::vector<std::uint32_t> descendantIds;
  std::uint32_t lockUserId = 0;
  bool pendingMerges = false;
  std::uint32_t mergeWord = 0;
  // The made-from stream's last changeset when this one was made; 0 none.
  std::uint32_t lastParentRefNo = 0;
  // Own and inherited (parent's) entries of the file and the stream access
  // lists: user or group ids and their masks, pairwise.
  std::vector<std::uint32_t> fileIds, fileMasks, parentFileIds, parentFileMasks;
  std::vector<std::uint32_t> streamIds, streamMasks, parentStreamIds, parentStreamMasks;

  bool operator==(const TStreamRecord& o) const {
    return id == o.id && parentId == o.parentId && name == o.name && description == o.description &&
           path == o.path && folder == o.folder && rootFolderId == o.rootFolderId && ancestorIds == o.ancestorIds &&
           descendantIds == o.descendantIds && lockUserId == o.lockUserId && pendingMerges == o.pendingMerges &&
           mergeWord == o.mergeWord && lastParentRefNo == o.lastParentRefNo && fileIds == o.fileIds &&
           fileMasks == o.fileMasks && parentFileIds == o.parentFileIds && parentFileMasks == o.parentFileMasks &&
           streamIds == o.streamIds && streamMasks == o.streamMasks && parentStreamIds == o.parentStreamIds &&
           parentStreamMasks == o.parentStreamMasks;
  }
};

// A project item (the stream data enumeration, type 49): kind 0 project,
// 1 version, 2 feature, 3 task, 4 release, 5 project folder.
struct TStreamDataRecord {
  std::uint32_t id = 0;
  std::uint32_t kind = 0;
  std::uint32_t streamId = 0;
  std::uint32_t versionId = 0;
  std::string name;         // UTF-8
  std::string description;  // UTF-8
  std::uint32_t streamParentId = 0;  // the stream a linked stream is made under; 0: the root stream
  std::uint32_t priority = 3;        // 1 high to 5 low
  std::uint32_t state = 0;           // 0 open, 1 completed, 2 closed, 3 rejected
  std::uint32_t ownerId = 0;         // 0: nobody
  std::string owner;                 // UTF-8, the owner's name
  bool working = false;              // the caller works on it
  std::string workingUser;           // UTF-8, who works on it
  std::uint32_t pendingMerges = 0;   // changesets of the linked stream not merged into its parent
  bool mergeConflict = false;        // the parent changed a path one of them changes

  bool operator==(const TStreamDataRecord& o) const {
    return id == o.id && kind == o.kind && streamId == o.streamId && versionId == o.versionId && name == o.name &&
           description == o.description && streamParentId == o.streamParentId && priority == o.priority &&
           state == o.state && ownerId == o.ownerId && owner == o.owner && working == o.working &&
           workingUser == o.workingUser && pendingMerges == o.pendingMerges && mergeConflict == o.mergeConflict;
  }
};

}  // namespace KOLVEX::WIRE
