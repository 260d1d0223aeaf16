#pragma once
// What the four renames of workspace items share: the question for the
// new name, the checks the typed name must pass before anything changes,
// the warnings through the workspace's connection, and the rename on disk
// of a local-only file or folder, which never replaces what is there.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRWWorkspacePtr.h"

namespace KOLVEX {
namespace VRW {
class CWorkspace;
}
namespace VWX {

class CMappingFolderItemNode;

class CItemRename
{
public:
  enum TKind
  {
    KIND_FILE,
    KIND_FOLDER
  };

  CItemRename() = delete;

  // "Please enter the new name" on the main window, the current name
  // offered; false for anything but OK.
  static bool AskNewName(const VCM::CString& strCurrent, VCM::CString& strNew);
  // The typed name must differ from the current one and be a safe item
  // (not empty, ".", "..", no "/" or NUL, not the workspace's own folder
  // in any case); otherwise the warning of the case is shown and false
  // answered.
  static bool CheckNewName(const VRW::CWorkspacePtr& workspace, TKind nKind, const VCM::CFilePath& path,
                           const VCM::CString& strCurrent, const VCM::CString& strNew);
  // "Failed to rename file '%s'." (or folder) with the item's path.
  static void WarnFailed(const VRW::CWorkspacePtr& workspace, TKind nKind, const VCM::CFilePath& path);
  // The path with its last item replaced by the name.
  static VCM::CFilePath Renamed(const VCM::CFilePath& path, const VCM::CString& strName);
  // Renames a local-only item on disk: false, with nothing changed, when
  // the target breaks the workspace's path rules, leaves its mapped
  // folders, or is there already (a link included).
  static bool RenameOnDisk(const VRW::CWorkspace& workspace, const VCM::CFilePath& from, const VCM::CFilePath& to);
  // A controlled file or folder moved to the new name in its folder
  // through one committed change, once the name passed the checks; the
  // node and its parents renewed only when it took effect. A refused move
  // or commit is warned about, a core failure shown as an error.
  static void RenameControlled(CMappingFolderItemNode& node, TKind nKind, const VCM::CString& strCurrent,
                               const VCM::CString& strNew);
  // The whole rename of a local-only file or folder node: the question,
  // the checks, the rename on disk and then, once the user said OK, the
  // node and its parents renewed whatever came of it.
  static void RenameLocalItem(CMappingFolderItemNode& node, TKind nKind);
};

} // namespace VWX
} // namespace KOLVEX
