/*
 * Holds the table that ties rights to kinds of secured object: a kind offers a right when its bit
 * is set in the row's mask.
 */
#include "VDBPermission.h"

namespace KOLVEX {
namespace VDB {

namespace {

const uint32_t ALL_TYPES = 0xFFFFFFFFu;
const uint32_t FOLDER_TYPES = ptFolder | ptStreamFolder | ptReportFolder | ptIssueViewFolder;
const uint32_t STREAM_TYPES = ptStream | ptStreamFolder;

} // namespace

// Edit masks out bits 4 and 8, so ptReport (16) offers it while ptStream (4) offers Move instead.
// A loop has to end on permEndOfTable, as a null label also occurs in the first row.
const TPermissionDtls s_atPermissionDtls[] = {
  {permGroup, 0, nullptr, false},
  {permRead, ALL_TYPES, L"Read", true},
  {permAdd, FOLDER_TYPES, L"Add", true},
  {permEdit, ALL_TYPES & ~STREAM_TYPES, L"Edit", true},
  {permMove, STREAM_TYPES, L"Move", true},
  {permRename, ptFile | ptFolder, L"Rename", true},
  {permDelete, ALL_TYPES, L"Delete", true},
  {permFolderAdd, FOLDER_TYPES, L"Folder Add", true},
  {permFolderDelete, FOLDER_TYPES, L"Folder Delete", true},
  // Kept in the table for the masks that hold it; no kind offers it.
  {permFolderRename, 0, L"Folder Rename", true},
  {permPermissions, ALL_TYPES, L"Permissions", false},
  {permCreateSharedFolderFrom, STREAM_TYPES, L"Create Shared Folder From", true},
  {permModifySharedFolders, STREAM_TYPES, L"Modify Shared Folders", true},
  {permSubmitWithoutTask, STREAM_TYPES, L"Submit without a Task", true},
  {permExcludeFoldersAndFiles, STREAM_TYPES, L"Exclude Folders And Files", true},
  {permEndOfTable, 0, nullptr, false},
};

} // namespace VDB
} // namespace KOLVEX
