#pragma once
// A permission right and the kinds of secured object, with the table that
// says which rights each kind offers, under which label, and which a new
// entry starts with. A right mask holds rights; its bit 0x1 marks the
// entry's ID as a group's.

#include <cstdint>

namespace KOLVEX {
namespace VDB {

enum TPermission : uint32_t
{
  permGroup = 0x1,
  permRead = 0x2,
  permEdit = 0x4,
  permAdd = 0x8,
  permDelete = 0x10,
  permPermissions = 0x20,
  permFolderAdd = 0x40,
  permFolderDelete = 0x80,
  permRename = 0x100,
  permFolderRename = 0x200,
  permMove = 0x400,
  permCreateSharedFolderFrom = 0x800,
  permModifySharedFolders = 0x1000,
  permSubmitWithoutTask = 0x2000,
  permExcludeFoldersAndFiles = 0x4000,
  permEndOfTable = 0x8000
};

// One bit per kind of secured object.
enum TPermissionType : uint32_t
{
  ptFile = 1,
  // A folder, and the file defaults of the server and of a repository.
  ptFolder = 2,
  ptStream = 4,
  // A stream folder, and the stream defaults of the server and of a
  // repository.
  ptStreamFolder = 8,
  ptReport = 16,
  ptReportFolder = 32,
  ptIssueView = 64,
  ptIssueViewFolder = 128
};

struct TPermissionDtls
{
  TPermission tPermission;
  // The kinds that offer the right.
  uint32_t nTypes;
  // Null in the row of the group flag.
  const wchar_t* pszText;
  // Ticked for a newly added user or group.
  bool bDefault;
};

// In the order the rights are shown; the row of permEndOfTable ends it.
extern const TPermissionDtls s_atPermissionDtls[];

} // namespace VDB
} // namespace KOLVEX
