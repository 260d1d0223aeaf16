#pragma once
// The one place that decides which workspace-relative paths may reach the
// disk. Names come from the server and from the workspace database, both
// outside input: an item that is empty, "." or "..", holds "/" or NUL, or
// names the workspace's own folder (".kolvex" or "_kolvex" in any case) is
// refused, and every write goes to a folder whose real path lies inside the
// real path of the workspace folder it belongs to, so that no symbolic link
// leads a write out.

#include "VCMArray.h"
#include "VCMString.h"

#include <string>

namespace KOLVEX {
namespace VRW {

class CPathRules
{
public:
  CPathRules() = delete;

  // The folder in each workspace root that holds its database.
  static const wchar_t* const DB_FOLDER_NAME;

  static bool IsSafeItem(const VCM::CString& strItem);
  // The items of a relative path written with '/' between them, or false
  // when one of them is unsafe; an empty path has no items (the root).
  static bool SplitSafe(const VCM::CString& strRelative, VCM::CArray<VCM::CString>& aItems);
  // What SplitSafe answers, without the items.
  static bool IsSafeRelative(const VCM::CString& strRelative);
  // The local path of the items under the root; throws
  // EInvalidWorkspacePath when the relative path is unsafe.
  static std::string Join(const std::string& strRoot, const VCM::CString& strRelative);
  // Whether the real path of the folder lies inside the real path of the
  // root (the root itself included). A folder that does not exist is not.
  static bool IsFolderInside(const std::string& strFolder, const std::string& strRoot);
  // Makes the folders of the items below the root that are missing, each
  // checked inside the root first; false when one is not (nothing more is
  // made) or cannot be made.
  static bool MakeFoldersInside(const std::string& strRoot, const VCM::CArray<VCM::CString>& aItems, int nCount);
};

} // namespace VRW
} // namespace KOLVEX
