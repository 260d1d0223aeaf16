#pragma once
// What stands behind a handle value. A value answers only for the kind it
// was first registered with, so a stale or mixed-up handle is refused
// instead of being cast to the wrong class.

namespace KOLVEX {
namespace SDK {

enum THandleKind : int
{
  // Values of the handle table.
  HANDLE_REPOS = 1,
  HANDLE_WORKSPACE,
  HANDLE_WS_TXN,
  HANDLE_ISSUE_QUERY,
  HANDLE_CHANGESETS_QUERY,
  HANDLE_CHANGE_QUERY,
  HANDLE_FILE_STREAM,
  HANDLE_FOLDER,
  HANDLE_FILE,
  HANDLE_STREAM_TYPES,
  // Addresses of the stream queries themselves.
  HANDLE_STREAM_FOLDER_QUERY,
  HANDLE_STREAM_FILE_QUERY,
  HANDLE_STREAM_FILE_REV_QUERY
};

} // namespace SDK
} // namespace KOLVEX
