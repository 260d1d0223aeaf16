#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SRVFileTree.h"
#include "kolvex/wire/WIRERaw20.h"

namespace KOLVEX::SRV {

// A stream folder's snapshot with its content hashes, depth first from the
// index (never the contents): the folder itself, then within every folder
// its sub-folders and then its files, each group in code-point order of the
// names (case-sensitive), every folder followed by all that lies below it.
// Deleted items are left out; a folder's hash is 20 zero bytes.
class CSnapshotHashes {
public:
  struct TEntry {
    bool folder = false;
    std::uint32_t id = 0;
    std::uint32_t parentId = 0;
    std::uint32_t revision = 0;
    std::string name;
    WIRE::TRaw20 hash{};
  };

  // The items of one state of the stream (CFileTree::Snapshot or ItemsAt).
  explicit CSnapshotHashes(const std::vector<CFileTree::TItem>& items) : m_items(items) {}

  // Each entry below the folder (0: the root) in order; false, nothing
  // told, when the folder is not one of the snapshot's live folders.
  bool List(std::uint32_t folderId, const std::function<void(const TEntry&)>& onEntry) const;

private:
  std::optional<std::size_t> FolderAt(std::uint32_t folderId) const;

  const std::vector<CFileTree::TItem>& m_items;
};

}  // namespace KOLVEX::SRV
