/*
 * Brings changes from one stream into another, either one changeset at a time or by making a
 * target folder equal to a source folder. Both ways check the submit right first, compare file
 * contents in memory, gather the differing items and hand them to a single Commit. Every refusal
 * returns before that Commit, so a failed merge writes nothing. When nothing differs no changeset
 * is made and the result carries number 0.
 */
#include "SRVMergeWork.h"

#include "SRVMergeRules.h"
#include "SRVStreamAccess.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

// The files of a folder, keyed by their path below it.
CChangeTable::TFiles Below(const CChangeTable::TFiles& files, const std::string& folder) {
  if (folder.empty()) {
    return files;
  }
  CChangeTable::TFiles below;
  // The slash keeps a sibling out: folder "dir" takes "dir/a" but not "dir2/a".
  const std::string prefix = folder + "/";
  for (const auto& [path, file] : files) {
    if (path.compare(0, prefix.size(), prefix) == 0) {
      below[path.substr(prefix.size())] = file;
    }
  }
  return below;
}

std::string Join(const std::string& folder, const std::string& path) { return folder.empty() ? path : folder + "/" + path; }

// Whether the folder was written from the root down: no empty item, no
// "." or "..".
bool IsFolderPath(const std::string& path) {
  if (path.empty()) {
    return true;
  }
  std::size_t start = 0;
  while (start <= path.size()) {
    // With no slash left, find returns npos and min cuts it to the length. For "a/" the second
    // round starts at 2, the length, and finds an empty item, so a trailing slash is refused.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string item = path.substr(start, end - start);
    if (item.empty() || item == "." || item == "..") {
      return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace

bool CMergeWork::MaySubmitTo(std::uint32_t streamId) const {
  return CStreamAccess(m_db).MayMergeInto(streamId, m_userId);
}

bool CMergeWork::MaySubmitToSome(std::uint32_t repositoryId) const {
  CStatement streams(m_db, "SELECT id FROM stream WHERE repository_id = ?1");
  streams.Bind(1, repositoryId);
  const CStreamAccess access(m_db);
  while (streams.Step()) {
    if (access.MayMergeInto(static_cast<std::uint32_t>(streams.Int(0)), m_userId)) {
      return true;
    }
  }
  return false;
}

CMergeWork::TResult CMergeWork::QuickMerge(const CChangeTable::TChangeset& change, std::uint32_t destStreamId,
                                           const std::string& description) {
  if (!MaySubmitTo(destStreamId)) {
    return {kNoSubmitRight, 0};
  }
  const CChangeTable::TFiles dest = m_changes.Files(destStreamId);
  std::vector<CChangeTable::TItem> apply;
  for (const CChangeTable::TItem& item : m_changes.Items(change.id)) {
    const auto there = dest.find(item.path);
    const std::optional<std::string> now =
        there == dest.end() ? std::nullopt : std::optional<std::string>(there->second.content);
    const bool deletes = item.action == "delete";
    const std::optional<std::string> wanted = deletes ? std::nullopt : std::optional<std::string>(item.content);
    // The destination already has the wanted result, including a delete of a file that is not
    // there, so this item needs no work.
    if (now == wanted) {
      continue;
    }
    // The item applies only if the destination still has what the source stream had before this
    // changeset. One mismatch stops the whole merge.
    if (now != m_changes.ContentBefore(change.streamId, item.path, change.id)) {
      return {kConflict, 0};
    }
    apply.push_back({item.path, deletes ? "delete" : now ? "edit" : "add", item.content});
  }
  if (apply.empty()) {
    return {kOk, 0};
  }
  return {kOk, m_changes.Commit(destStreamId, description, "", apply)};
}

CMergeWork::TResult CMergeWork::Clobber(std::uint32_t sourceStreamId, std::uint32_t sourceChangesetId,
                                        const std::string& sourcePath, std::uint32_t targetStreamId,
                                        const std::string& targetPath, const std::string& description,
                                        const std::string& displayText) {
  const auto sourceRepository = m_changes.RepositoryOf(sourceStreamId);
  // Two unknown streams would compare equal as empty values, so the source's repository is tested
  // first.
  if (!sourceRepository || sourceRepository != m_changes.RepositoryOf(targetStreamId) || !IsFolderPath(sourcePath) ||
      !IsFolderPath(targetPath)) {
    return {kFailed, 0};
  }
  if (!MaySubmitTo(targetStreamId)) {
    return {kNoSubmitRight, 0};
  }
  if (CMergeRules(m_db).FeatureIsOutOfDate(sourceStreamId, targetStreamId)) {
    return {kOutOfDate, 0};
  }
  // The limit applies to the source only; the target is always compared at its latest state.
  const std::uint32_t upTo = sourceChangesetId == 0 ? CChangeTable::kLatest : sourceChangesetId;
  const CChangeTable::TFiles source = Below(m_changes.Files(sourceStreamId, upTo), sourcePath);
  const CChangeTable::TFiles target = Below(m_changes.Files(targetStreamId), targetPath);
  std::vector<CChangeTable::TItem> items;
  for (const auto& [path, file] : source) {
    const auto there = target.find(path);
    if (there == target.end()) {
      items.push_back({Join(targetPath, path), "add", file.content});
    } else if (there->second.content != file.content) {
      items.push_back({Join(targetPath, path), "edit", file.content});
    }
  }
  // The second pass finds what only the target has. With a and b in the source, and a differing b
  // and a c in the target, the result is add a, edit b, delete c. A source folder without files
  // therefore empties the target folder.
  for (const auto& [path, file] : target) {
    if (source.find(path) == source.end()) {
      items.push_back({Join(targetPath, path), "delete", ""});
    }
  }
  if (items.empty()) {
    return {kIdentical, 0};
  }
  return {kOk, m_changes.Commit(targetStreamId, description, displayText, items)};
}

}  // namespace KOLVEX::SRV
