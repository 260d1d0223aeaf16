#pragma once
// Reads the workspace's local changesets and their items, and finds the
// records behind workspace paths: what the change proxy, the listings, the
// lock and change-item proxies and the change enumeration all ask of the
// database. Nothing here writes.

#include "VCMString.h"
#include "VDBChangeItemRecord.h"
#include "VDBChangeRecord.h"
#include "VDBFileRecord.h"
#include "VDBFolderRecord.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CWorkspace;
class CWSDatabase;

class CLocalChanges
{
public:
  // The first ID of an item being added; the submit gives server IDs.
  static constexpr uint32_t FIRST_LOCAL_ID = 0x80000000u;
  // The identifier text of the default local changeset.
  static const wchar_t* const DEFAULT_CHANGESET;

  explicit CLocalChanges(CWorkspace& workspace);

  // The change item of a file or folder, in whichever local changeset.
  bool FindItem(uint32_t nItemID, VDB::TChangeItemRecord& item);
  // The items of one local changeset (0: of all), in the order made.
  std::vector<VDB::TChangeItemRecord> Items(uint32_t nChangeID);
  // The same items handed to fnEach one by one while the walk over them is
  // open: what fnEach reads of the database meanwhile shares the walk's one
  // read of it instead of starting and ending a read of its own each time,
  // which for thousands of items costs more than the reads themselves.
  void ForEachItem(uint32_t nChangeID, const std::function<void(const VDB::TChangeItemRecord&)>& fnEach);
  // The number of items of each local changeset that has any, by its ID.
  std::map<uint32_t, uint32_t> ItemCounts();
  std::vector<VDB::TChangeRecord> Changes();
  // The changeset of that identifier text ("" the default one).
  bool FindChange(const VCM::CString& strText, VDB::TChangeRecord& change);
  bool FindChangeByID(uint32_t nChangeID, VDB::TChangeRecord& change);

  // The record of a file at a workspace path ("dir/a.txt"), deleted ones
  // included; false when the path is unsafe or unknown.
  bool FindFile(const VCM::CString& strPath, VDB::TFileRecord& file);
  bool FindFileByID(uint32_t nFileID, VDB::TFileRecord& file);
  bool FindFolderByID(uint32_t nFolderID, VDB::TFolderRecord& folder);
  // The record of a folder at a workspace path; "" is the root.
  bool FindFolder(const VCM::CString& strPath, VDB::TFolderRecord& folder);
  // The workspace path of a file or folder record; false when a parent is
  // missing or a name is unsafe.
  bool PathOfFile(const VDB::TFileRecord& file, VCM::CString& strPath);
  bool PathOfFolder(uint32_t nFolderID, VCM::CString& strPath);

  // One more than the highest local ID the database holds.
  uint32_t NextLocalID();
  uint32_t NextItemRowID();
  uint32_t NextChangeID();

  static VCM::CString ParentOf(const VCM::CString& strPath);
  static VCM::CString NameOf(const VCM::CString& strPath);

private:
  CWorkspace& m_workspace;
  CWSDatabase* m_pDB;
};

} // namespace VRW
} // namespace KOLVEX
