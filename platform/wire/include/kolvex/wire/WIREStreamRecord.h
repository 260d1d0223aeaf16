#pragma once

#include <cstdint>
#include <string>

namespace KOLVEX::WIRE {

// A stream of a repository (the stream enumeration, type 10): its parent
// (0 for a root) and its path from the root, names joined by '/'.
struct TStreamRecord {
  std::uint32_t id = 0;
  std::uint32_t parentId = 0;
  std::string name;         // UTF-8
  std::string description;  // UTF-8
  std::string path;         // UTF-8

  bool operator==(const TStreamRecord& o) const {
    return id == o.id && parentId == o.parentId && name == o.name && description == o.description && path == o.path;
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

  bool operator==(const TStreamDataRecord& o) const {
    return id == o.id && kind == o.kind && streamId == o.streamId && versionId == o.versionId && name == o.name &&
           description == o.description;
  }
};

}  // namespace KOLVEX::WIRE
