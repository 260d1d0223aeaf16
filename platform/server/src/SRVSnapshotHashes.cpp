/*
 * Walks one state of a stream's items as a tree and hands the entries to a callback, parents
 * before children. List finds the starting folder, groups live items by parent id, sorts the
 * groups and then works through a stack of item indexes. The items are held by reference and must
 * outlive the object.
 */
#include "SRVSnapshotHashes.h"

#include <algorithm>
#include <unordered_map>

namespace KOLVEX::SRV {

namespace {

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::size_t> CSnapshotHashes::FolderAt(std::uint32_t folderId) const {
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const CFileTree::TItem& item = m_items[i];
    // The root is known by its empty path, so id 0 finds it whatever id it has.
    const bool wanted = folderId == 0 ? item.path.empty() : item.id == folderId;
    if (item.folder && !item.deleted && wanted) {
      return i;
    }
  }
  return std::nullopt;
}

bool CSnapshotHashes::List(std::uint32_t folderId, const std::function<void(const TEntry&)>& onEntry) const {
  const std::optional<std::size_t> top = FolderAt(folderId);
  if (!top) {
    return false;
  }
  // Every live item's children, each folder's list then sorted: folders
  // first, each group by its names' bytes (UTF-8 keeps code-point order).
  std::unordered_map<std::uint32_t, std::vector<std::size_t>> children;
  std::vector<std::string> names(m_items.size());
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const CFileTree::TItem& item = m_items[i];
    // The root is left out so that it is nobody's child. A deleted folder is not entered either,
    // so the walk never reaches what lies below it.
    if (item.deleted || item.path.empty()) {
      continue;
    }
    names[i] = NameOf(item.path);
    children[item.parentId].push_back(i);
  }
  for (auto& [parent, list] : children) {
    std::sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
      if (m_items[a].folder != m_items[b].folder) {
        return m_items[a].folder;
      }
      return names[a] < names[b];
    });
  }
  // Depth first without recursion: a deep tree must not exhaust the stack.
  std::vector<std::size_t> pending{*top};
  // The loop above skips the root, so the top's name is set here.
  names[*top] = NameOf(m_items[*top].path);
  while (!pending.empty()) {
    const std::size_t at = pending.back();
    pending.pop_back();
    const CFileTree::TItem& item = m_items[at];
    TEntry entry;
    entry.folder = item.folder;
    entry.id = item.id;
    entry.parentId = item.parentId;
    entry.name = names[at];
    if (!item.folder) {
      entry.revision = item.last.revision;
      entry.hash = item.last.sha1;
    }
    onEntry(entry);
    if (!item.folder) {
      continue;
    }
    const auto found = children.find(item.id);
    if (found != children.end()) {
      // Pushed in reverse because the last one in comes off first: for sub, a, b the stack takes
      // b, a, sub, and sub with all below it is told before a.
      pending.insert(pending.end(), found->second.rbegin(), found->second.rend());
    }
  }
  return true;
}

}  // namespace KOLVEX::SRV
