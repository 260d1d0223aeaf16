// Synchronising chosen files to the stream's state at a changeset: the
// update's own steps over the part of the answer the choice names.

#include "VRWWorkspaceUpdater.h"

#include "VDBWSStreamRecord.h"
#include "VRWRevisionFetch.h"
#include "VRWUpdateConflicts.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <map>

namespace KOLVEX {
namespace VRW {

namespace {

bool IsFolder(const WIRE::TFileItemRecord& item)
{
  return item.kind == WIRE::TFileItemRecord::kFolder || item.kind == WIRE::TFileItemRecord::kDeletedFolder;
}

// Whether the path is the folder or lies below it ("" holds every path).
bool Below(const std::string& strPath, const std::string& strFolder)
{
  // The slash test keeps "src" from holding "src2/a.c", and the size test before it keeps the
  // index inside the path.
  return strFolder.empty() || strPath == strFolder ||
         (strPath.size() > strFolder.size() && strPath.compare(0, strFolder.size(), strFolder) == 0 &&
          strPath[strFolder.size()] == '/');
}

} // namespace

// Files are picked first, then the folders they need, and CheckAnswer sees this reduced list
// before anything is applied. Folders and deletions are handled in the loop, planned targets in
// the fetch after it. True means that no step failed; held files are no failure and come back in
// aHeld.
bool CWorkspaceUpdater::SyncItems(const std::vector<WIRE::TFileItemRecord>& aItems, uint32_t nTaken,
                                  const TSyncChoice& choice, std::vector<WIRE::TFileItemRecord>& aDone,
                                  std::vector<WIRE::TFileItemRecord>& aHeld)
{
  aDone.clear();
  aHeld.clear();
  std::vector<WIRE::TFileItemRecord> aChosen;
  for (const WIRE::TFileItemRecord& item : aItems)
  {
    if (IsFolder(item))
      continue;
    bool bChosen = choice.setFileIDs.count(item.id) != 0;
    for (auto it = choice.setFolders.begin(); !bChosen && it != choice.setFolders.end(); ++it)
      bChosen = Below(item.name, *it);
    if (bChosen)
      aChosen.push_back(item);
  }
  // The folders that hold a chosen file, parents first as the answer has them.
  std::vector<WIRE::TFileItemRecord> aWork;
  for (const WIRE::TFileItemRecord& item : aItems)
  {
    if (!IsFolder(item))
      continue;
    bool bNeeded = item.name.empty();
    // A chosen deletion brings no folder in. For a chosen file a/b/c.txt the root, a and a/b are
    // taken, a/d is not.
    for (auto it = aChosen.begin(); !bNeeded && it != aChosen.end(); ++it)
      bNeeded = it->kind == WIRE::TFileItemRecord::kFile && Below(it->name, item.name);
    if (bNeeded)
      aWork.push_back(item);
  }
  aWork.insert(aWork.end(), aChosen.begin(), aChosen.end());
  if (!CheckAnswer(aWork))
    return false;
  VDB::TWSStreamRecord stream;
  m_pDB->GetStreamRecord(1, stream);
  stream.StreamKey = 1;
  m_bKeepHeads = true;
  bool bOk = true;
  TPlan plan;
  CUpdateConflicts held(m_workspace);
  for (const WIRE::TFileItemRecord& item : aWork)
  {
    if (IsFolder(item))
    {
      // The call stands first so that it runs even after an earlier failure.
      bOk = ApplyFolder(item) && bOk;
      continue;
    }
    if (held.Holds(item))
    {
      aHeld.push_back(item);
      continue;
    }
    const size_t nPlanned = plan.aTargets.size();
    const bool bDone = item.kind == WIRE::TFileItemRecord::kFile ? PlanFile(item, plan) : ApplyDeletedFile(item);
    // No new target means the item is finished here; otherwise it counts as done only when the
    // fetch reports it.
    if (bDone && plan.aTargets.size() == nPlanned)
      aDone.push_back(item);
    bOk = bDone && bOk;
  }
  const size_t nFailed = CRevisionFetch(*m_pDB, m_view).Run(plan.aTargets, [&](size_t n, time_t nTime, const CFileStamp& stamp) {
    RecordPlaced(*plan.aItems[n], plan.aFiles[n], nTime, stamp);
    aDone.push_back(*plan.aItems[n]);
  });
  m_bKeepHeads = false;
  held.Save();
  bOk = nFailed == 0 && bOk;
  if (!bOk)
    return false;
  const bool bWhole = choice.setFolders.count(std::string()) != 0;
  // The recorded changeset rises only when the whole stream was chosen and nothing was held or in
  // conflict, but it falls for any choice. With 50 recorded, one folder synchronised to 60 leaves
  // 50, to 40 writes 40.
  if ((bWhole && aHeld.empty() && !m_bConflicts) || nTaken < stream.SyncChangesetID)
  {
    stream.SyncChangesetID = nTaken;
    m_pDB->PutStreamRecord(stream);
  }
  return true;
}

} // namespace VRW
} // namespace KOLVEX
