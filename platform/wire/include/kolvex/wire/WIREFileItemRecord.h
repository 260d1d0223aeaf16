#pragma once

#include <cstdint>
#include <string>

#include "kolvex/wire/WIRERaw20.h"

namespace KOLVEX::WIRE {

// A folder or file of a stream as listings and updates carry it. For a
// folder, the name is its path from the stream's root in updates and its
// own name in listings; the same for a file. A deleted item carries its
// last revision.
struct TFileItemRecord {
  enum : std::uint8_t { kFolder = 0, kFile = 1, kDeletedFolder = 2, kDeletedFile = 3 };
  std::uint8_t kind = kFile;
  std::uint32_t id = 0;
  std::uint32_t parentId = 0;
  std::string name;  // UTF-8
  std::uint32_t revision = 0;
  std::uint32_t changesetId = 0;
  TRaw20 sha1{};
  std::uint32_t size = 0;
  std::string mimeType;
  // A folder listing's: the time of the revision's changeset (seconds since
  // 1970, UTC; 0 unknown), the state bits (2 while anyone holds the file's
  // exclusive lock) and who holds or changes it ("user@host", ", " between);
  // other answers leave them 0 and empty.
  std::uint32_t time = 0;
  std::uint16_t state = 0;
  std::string lockedBy;  // UTF-8

  bool operator==(const TFileItemRecord& o) const {
    return kind == o.kind && id == o.id && parentId == o.parentId && name == o.name && revision == o.revision &&
           changesetId == o.changesetId && sha1 == o.sha1 && size == o.size && mimeType == o.mimeType &&
           time == o.time && state == o.state && lockedBy == o.lockedBy;
  }
};

}  // namespace KOLVEX::WIRE
