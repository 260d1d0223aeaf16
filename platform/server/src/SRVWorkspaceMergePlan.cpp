/*
 * Turns a merge request into a list of changesets and the file items they bring, reading the store
 * without writing to it. Make runs the steps in order: Check validates the request, Choose picks
 * the changesets, and Items or, for a rollback, ReversedItems compares source and destination
 * files to build the items. A merge by issue branches off after Check into MakeForIssues, which
 * finds the changesets through the issues. The steps return 0 to go on, and another status ends
 * the plan. Description reuses Check and Choose alone, so it reports the same changesets a merge
 * in mode kAll would pick.
 */
#include "SRVWorkspaceMergePlan.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "SRVChangeTable.h"
#include "SRVFileTree.h"
#include "SRVIntegratedChanges.h"
#include "SRVMergeRules.h"
#include "SRVMergedIssues.h"
#include "SRVStatement.h"
#include "SRVStreamAccess.h"
#include "kolvex/wire/WIREMergeRecords.h"
#include "kolvex/wire/WIREPlainPath.h"
#include "kolvex/wire/WIRESHA1.h"

namespace KOLVEX::SRV {

namespace {

bool IsFolder(const std::string& path) { return path.empty() || WIRE::CPlainPath::IsPlain(path); }

// The live files of a stream's listing by path.
std::map<std::string, CFileTree::TItem> FilesOf(const std::vector<CFileTree::TItem>& items) {
  // Folders are dropped here, but entries marked deleted stay in the map, so callers test the flag
  // themselves.
  std::map<std::string, CFileTree::TItem> files;
  for (const CFileTree::TItem& item : items) {
    if (!item.folder) {
      files[item.path] = item;
    }
  }
  return files;
}

}  // namespace

std::uint8_t CWorkspaceMergePlan::Check(const TRequest& request, std::uint32_t destStreamId) const {
  CChangeTable changes(m_db);
  bool bounded = request.references.size() <= kMaxReferences && request.pairs.size() <= 1 &&
                 request.mode <= kRollback;
  for (const std::string& reference : request.references) {
    bounded = bounded && reference.size() <= CMergeRules::kMaxIdText;
  }
  for (const TPair& pair : request.pairs) {
    bounded = bounded && IsFolder(pair.sourceFolder) && IsFolder(pair.destFolder) &&
              pair.description.size() <= CMergeRules::kMaxDescription;
  }
  const bool rollback = request.mode == kRollback;
  if (request.mode == kIssues) {
    // The issues name their changesets, each of its own stream.
    for (const std::string& reference : request.references) {
      // The order of these tests matters: std::stoull throws on text without digits and on
      // overflow, and is reached only with one to ten digits. "4294967296" passes the length and
      // digit tests but fails the last one, being one above the 32-bit maximum. MakeForIssues
      // converts the same texts again and relies on this.
      bounded = bounded && !reference.empty() && reference.size() <= 10 &&
                std::all_of(reference.begin(), reference.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                std::stoull(reference) <= 0xFFFFFFFFull;
    }
    // The source streams come from the issues, so request.sourceStreamId is not looked at in this
    // mode.
    return bounded && changes.RepositoryOf(destStreamId) == m_repositoryId ? 0 : 1;
  }
  // A rollback needs source and destination to be the same stream, the other modes need them to
  // differ. With both set to 7, the comparison is true: it equals rollback for kRollback and
  // passes, but differs from it for kSelected and is refused.
  if (!bounded || (request.sourceStreamId == destStreamId) != rollback ||
      changes.RepositoryOf(request.sourceStreamId) != m_repositoryId ||
      changes.RepositoryOf(destStreamId) != m_repositoryId) {
    return 1;
  }
  return CStreamAccess(m_db).Grants(request.sourceStreamId, m_userId, CStreamAccess::kRead) ? 0 : kNoReadRight;
}

std::uint8_t CWorkspaceMergePlan::Choose(const TRequest& request, std::uint32_t destStreamId,
                                         std::vector<std::uint32_t>& chosen) const {
  const std::uint32_t source = request.sourceStreamId;
  CChangeTable changes(m_db);
  const std::map<std::uint32_t, std::uint32_t> brought =
      CIntegratedChanges(m_db, m_repositoryId, source, CIntegratedChanges::kAlong, destStreamId).ItemsBroughtOver();
  const bool remerge = (request.options & kRemerge) != 0;
  // Integrated: every item of it reached the destination through a link.
  const auto integrated = [&](std::uint32_t id) {
    // A changeset of three items of which two came over is not integrated and is taken again. One
    // absent from the map is not integrated either, whatever its item count.
    const auto over = brought.find(id);
    return over != brought.end() && over->second >= changes.Items(id).size();
  };
  // The set drops references given twice and yields the ids in ascending order, which Items relies
  // on to tell the first changeset from the last.
  std::set<std::uint32_t> taken;
  if (request.mode == kAll) {
    // Exclusions apply in this mode alone: a changeset that was selected by reference is taken
    // even if it is excluded.
    CStatement rows(m_db,
                    "SELECT c.id FROM changeset c WHERE c.stream_id = ?1 AND NOT EXISTS (SELECT 1 FROM merge_state m "
                    "WHERE m.refno = c.id AND m.source = ?1 AND m.destination = ?2 AND m.state = ?3)");
    rows.Bind(1, source).Bind(2, destStreamId).Bind(3, WIRE::TMergePathChangeRecord::kExcluded);
    while (rows.Step()) {
      taken.insert(static_cast<std::uint32_t>(rows.Int(0)));
    }
  } else if (request.mode == kSelected || request.mode == kRollback) {
    for (const std::string& reference : request.references) {
      const std::optional<CChangeTable::TChangeset> change = changes.FindByText(source, reference);
      if (!change) {
        // One unknown reference refuses the whole request, rather than merging the part that was
        // found.
        return 1;
      }
      taken.insert(change->id);
    }
  }
  for (const std::uint32_t id : taken) {
    // A rollback undoes a change in its own stream, so whether the change was integrated plays no
    // part.
    if (remerge || request.mode == kRollback || !integrated(id)) {
      chosen.push_back(id);
    }
  }
  return chosen.empty() ? kNothingToMerge : 0;
}

std::vector<CWorkspaceMergePlan::TItem> CWorkspaceMergePlan::Items(const CWorkspaceMergeTable::TMerge& merge) const {
  CChangeTable changes(m_db);
  CFileTree tree(m_db);
  // Per destination path: the source's path, the first and the newest
  // merged changeset that touched it.
  struct TTouch {
    std::string sourcePath;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
  };
  std::map<std::string, TTouch> touched;
  // Needs merge.changesets in ascending order. For a path touched by 12, 15 and 20, first becomes
  // 12 and last 20: the item then takes the source file as of 20, with the content before 12 as
  // its base. Zero in first means that no changeset was seen yet.
  for (const std::uint32_t id : merge.changesets) {
    for (const CChangeTable::TItem& item : changes.Items(id)) {
      const std::optional<std::string> path = CWorkspaceMergeTable::MapPath(merge, item.path);
      if (!path) {
        continue;
      }
      TTouch& touch = touched[*path];
      touch.sourcePath = item.path;
      touch.first = touch.first == 0 ? id : touch.first;
      touch.last = id;
    }
  }
  const std::map<std::string, CFileTree::TItem> dest = FilesOf(*tree.Snapshot(merge.destStreamId));
  std::map<std::uint32_t, std::map<std::string, CFileTree::TItem>> sourceAt;
  std::vector<TItem> items;
  for (const auto& [path, touch] : touched) {
    // Listings are kept by changeset id, so paths last touched by the same changeset share one
    // lookup.
    if (sourceAt.count(touch.last) == 0) {
      sourceAt[touch.last] = FilesOf(tree.ItemsAt(merge.sourceStreamId, touch.last));
    }
    const auto from = sourceAt[touch.last].find(touch.sourcePath);
    const auto there = dest.find(path);
    const bool live = there != dest.end() && !there->second.deleted;
    if (from == sourceAt[touch.last].end()) {
      continue;
    }
    TItem item;
    item.path = path;
    item.sourceFileId = from->second.id;
    item.sourceRevision = from->second.last.revision;
    item.sha1 = from->second.last.sha1;
    item.size = from->second.last.size;
    item.mimeType = from->second.mimeType;
    // A file deleted in the destination counts as absent: the destination ids stay 0 and the
    // action becomes kAdd.
    if (live) {
      item.destFileId = there->second.id;
      item.destRevision = there->second.last.revision;
    }
    if (from->second.deleted) {
      item.action = TItem::kDelete;
    } else {
      item.action = live ? TItem::kEdit : TItem::kAdd;
    }
    // Nothing to bring: the destination already is what the source became.
    if (from->second.deleted ? !live : live && there->second.last.sha1 == item.sha1) {
      continue;
    }
    const std::optional<std::string> base = changes.ContentBefore(merge.sourceStreamId, touch.sourcePath, touch.first);
    // hasBase tells a missing base from an empty one: a base of zero bytes still sets it and gets
    // a hash.
    item.hasBase = base.has_value();
    if (base) {
      item.baseSha1 = WIRE::CSHA1::Of(base->data(), base->size());
    }
    items.push_back(item);
  }
  return items;
}

std::vector<CWorkspaceMergePlan::TItem> CWorkspaceMergePlan::ReversedItems(
    const CWorkspaceMergeTable::TMerge& merge) const {
  CChangeTable changes(m_db);
  CFileTree tree(m_db);
  const std::map<std::string, CFileTree::TItem> dest = FilesOf(*tree.Snapshot(merge.destStreamId));
  std::vector<TItem> items;
  for (const std::uint32_t id : merge.changesets) {
    // Each changeset is undone against the state just before it: for changeset 20, the listing is
    // asked for as of 19.
    const std::map<std::string, CFileTree::TItem> before = FilesOf(tree.ItemsAt(merge.sourceStreamId, id - 1));
    for (const CChangeTable::TItem& change : changes.Items(id)) {
      const std::optional<std::string> path = CWorkspaceMergeTable::MapPath(merge, change.path);
      const auto was = before.find(change.path);
      const auto there = path ? dest.find(*path) : dest.end();
      const bool existed = was != before.end() && !was->second.deleted && was->second.last.revision != 0;
      const bool live = there != dest.end() && !there->second.deleted;
      if (!path || (!existed && !live) || (existed && live && there->second.last.sha1 == was->second.last.sha1)) {
        continue;
      }
      TItem item;
      item.path = *path;
      // The action restores the earlier state. If the changeset added the file, it did not exist
      // before and is deleted; if the changeset edited it, a live file is edited back; if the
      // changeset deleted it and it is still gone, it is added again.
      item.action = !existed ? TItem::kDelete : live ? TItem::kEdit : TItem::kAdd;
      if (existed) {
        item.sourceFileId = was->second.id;
        item.sourceRevision = was->second.last.revision;
        item.sha1 = was->second.last.sha1;
        item.size = was->second.last.size;
        item.mimeType = was->second.mimeType;
      }
      if (live) {
        item.destFileId = there->second.id;
        item.destRevision = there->second.last.revision;
      }
      // The base is what the changeset itself left behind, so later edits in the destination can
      // be told apart from the change being undone. A changeset that deleted the file left no
      // content, hence no base.
      item.hasBase = change.action != "delete";
      if (item.hasBase) {
        item.baseSha1 = WIRE::CSHA1::Of(change.content.data(), change.content.size());
      }
      items.push_back(item);
    }
  }
  return items;
}

std::uint8_t CWorkspaceMergePlan::MakeForIssues(const TRequest& request, CWorkspaceMergeTable::TMerge& merge,
                                                std::vector<TItem>& items) const {
  std::vector<std::uint32_t> issues;
  for (const std::string& reference : request.references) {
    issues.push_back(static_cast<std::uint32_t>(std::stoull(reference)));
  }
  const std::map<std::uint32_t, std::vector<std::uint32_t>> byStream =
      CMergedIssues(m_db, m_repositoryId, m_userId, merge.destStreamId).Changesets(issues);
  if (byStream.empty()) {
    return kNothingToMerge;
  }
  // The workspace fetches a merge's revisions from one source stream: the
  // issues' changesets of several streams are merged one stream at a time.
  if (byStream.size() > 1) {
    return 1;
  }
  merge.sourceStreamId = byStream.begin()->first;
  if (!request.pairs.empty()) {
    merge.sourceFolder = request.pairs.front().sourceFolder;
    merge.destFolder = request.pairs.front().destFolder;
  }
  // A path two streams both bring keeps the first stream's item: the
  // workspace takes one item per file.
  std::set<std::string> paths;
  for (const auto& [stream, ids] : byStream) {
    CWorkspaceMergeTable::TMerge one = merge;
    one.sourceStreamId = stream;
    one.changesets = ids;
    for (const TItem& item : Items(one)) {
      if (paths.insert(item.path).second) {
        items.push_back(item);
      }
    }
    merge.changesets.insert(merge.changesets.end(), ids.begin(), ids.end());
  }
  // Make promises the changesets in number order, whatever order they were gathered in.
  std::sort(merge.changesets.begin(), merge.changesets.end());
  return items.empty() ? kNothingToMerge : 0;
}

// The caller has to set merge.destStreamId beforehand, as Check and the later steps read it. If
// the changesets bring no items, merge has already been filled when kNothingToMerge is returned,
// so callers must go by the status.
std::uint8_t CWorkspaceMergePlan::Make(const TRequest& request, CWorkspaceMergeTable::TMerge& merge,
                                       std::vector<TItem>& items) const {
  std::uint8_t status = Check(request, merge.destStreamId);
  if (status == 0 && request.mode == kIssues) {
    return MakeForIssues(request, merge, items);
  }
  std::vector<std::uint32_t> chosen;
  if (status == 0) {
    status = Choose(request, merge.destStreamId, chosen);
  }
  if (status != 0) {
    return status;
  }
  merge.sourceStreamId = request.sourceStreamId;
  merge.changesets = chosen;
  if (!request.pairs.empty()) {
    merge.sourceFolder = request.pairs.front().sourceFolder;
    merge.destFolder = request.pairs.front().destFolder;
  }
  items = request.mode == kRollback ? ReversedItems(merge) : Items(merge);
  return items.empty() ? kNothingToMerge : 0;
}

std::uint8_t CWorkspaceMergePlan::Description(const TRequest& request, std::uint32_t destStreamId,
                                              std::string& text) const {
  TRequest all = request;
  all.mode = kAll;
  std::uint8_t status = Check(all, destStreamId);
  std::vector<std::uint32_t> chosen;
  if (status == 0) {
    status = Choose(all, destStreamId, chosen);
  }
  text.clear();
  CChangeTable changes(m_db);
  for (const std::uint32_t id : chosen) {
    // The separator is added before each description but the first: "A" and "B" give "A\n\nB\n".
    text += (text.empty() ? "" : "\n") + changes.Find(id)->description + "\n";
  }
  // Having nothing to merge is a valid answer here: the caller gets 0 with an empty text.
  return status == kNothingToMerge ? 0 : status;
}

}  // namespace KOLVEX::SRV
