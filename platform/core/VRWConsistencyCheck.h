#pragma once
// A workspace's files on disk compared with what its database records
// (Analyse), and the records and the disk brought in line (PerformActions):
// the records through one change proxy, committed once, then the disk
// (missing files fetched again, modes), each path on its own. May run on a
// worker thread.
//
// The kinds of difference: files and folders on disk that the workspace
// does not control (new), controlled files changed on disk without a
// check-out (edited), controlled files and folders gone from the disk
// (missing), a missing file whose bytes lie at a new path (renamed),
// checked-out files whose bytes equal their base (unchanged), checked-out
// files without the owner's write bit (read-only) and, in a workspace that
// keeps checked-in files read-only, unchanged checked-in files with a write
// bit (writable). Missing files may be fetched again instead of marked
// deleted.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VROFileEnum.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"

#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRM {
class CProgressBarAuto;
}
namespace VRW {

class CChangeProxy;
class CConsistencyFilters;

class CConsistencyCheck
{
public:
  // The options of Analyse.
  enum : unsigned int
  {
    CHECK_NEW = 1,
    CHECK_EDITED = 2,
    CHECK_MISSING = 4,
    CHECK_UNCHANGED = 8,
    CHECK_READ_ONLY = 16,
    CHECK_WRITABLE = 32,
    // Not a kind: the stored choice of an unforced check, ignored by
    // Analyse, whose caller passes it as the unforced argument.
    CHECK_UNFORCED = 64
  };
  // The answers of PerformActions.
  enum : int
  {
    ACTIONS_DONE = 0,
    ACTIONS_FAILED = 1,
    ACTIONS_NONE = 2
  };

  explicit CConsistencyCheck(const CWorkspacePtr& workspace);
  ~CConsistencyCheck();
  CConsistencyCheck(const CConsistencyCheck&) = delete;
  CConsistencyCheck& operator=(const CConsistencyCheck&) = delete;

  // Fills the lists whose option bit is set for the paths below the
  // workspace ("" the whole workspace; a path the workspace does not
  // control is looked at as new when it is on disk). Renamed pairs are
  // looked for only when new and missing files are both asked for; other
  // bits are ignored. Unforced, a file is judged by its stamp first and its
  // bytes read only where the stamp cannot vouch; forced, every judged
  // file's bytes are compared. The filters choose among the new files; a new folder is
  // listed when a listed new file lies below it or the filters take it, and
  // one an exclude pattern matches is not looked into. False, the
  // lists empty, when the workspace has no database or a path is not a
  // safe path. A symbolic link on disk is never read, moved or given a mode.
  // Progress goes on the workspace's connection, "Listing files" then
  // "Comparing files"; a cancel raised by it empties the lists and is
  // passed on.
  bool Analyse(const VCM::CArray<VCM::CFilePath>& aPaths, unsigned int nOptions, bool bUnforced,
               const VCM::CArray<VCM::CFilePath>& aIncludes, const VCM::CArray<VCM::CFilePath>& aExcludes);

  // Records, in the local changeset of that identifier (empty: the default
  // one) and committed once, all or nothing: the new folders (parents
  // first) and files added with their file types (an empty type: the
  // workspace's own), the edited files checked out, the missing files and
  // folders marked deleted (unless bGetFiles), each renamed pair moved (the
  // bytes at the new path kept) and the unchanged files' check-outs undone.
  // Then, each path on its own: with bGetFiles the missing files and
  // folders written again at their recorded revision, the read-only files
  // given the owner's write bit and the writable ones every write bit
  // taken. 0 when all took effect, 2 when
  // every list was empty, 1 when anything failed: GetActionsError() tells
  // what. Called again after a failure, what took effect is left out. A
  // path in two lists is corrected by the first only; an unsafe path
  // writes nothing at all. Progress goes on the workspace's connection,
  // "Recording corrections" then "Correcting files"; a cancel raised by it
  // is passed on, the records not yet committed dropped.
  int PerformActions(const VCM::CArray<VCM::CFilePath>& aNewFiles, const VCM::CArray<VCM::CString>& aFileTypes,
                     const VCM::CArray<VCM::CFilePath>& aNewFolders, const VCM::CArray<VCM::CFilePath>& aEdited,
                     const VCM::CArray<VCM::CFilePath>& aMissingFiles,
                     const VCM::CArray<VCM::CFilePath>& aMissingFolders, bool bGetFiles,
                     const VCM::CArray<VCM::CFilePath>& aRenamedNew, const VCM::CArray<VCM::CFilePath>& aRenamedOld,
                     const VCM::CArray<VCM::CFilePath>& aUnchanged, const VCM::CArray<VCM::CFilePath>& aReadOnly,
                     const VCM::CArray<VCM::CFilePath>& aWritable, const VCM::CString& strChangeset);

  // One line per correction of the last PerformActions that failed,
  // "Failed to <action> '<path>': <reason>".
  const VCM::CString& GetActionsError() const { return m_strActionsError; }

  // For tests: the next mode change of that path fails.
  static void FailModeChangeOf(const VCM::CString& strPath);

  // The results of the last Analyse, paths below the workspace, in the
  // order the folders were walked (names sorted).
  VCM::CArray<VCM::CFilePath> m_aNewFiles;
  VCM::CArray<VCM::CFilePath> m_aNewFolders;
  VCM::CArray<VCM::CFilePath> m_aEditedFiles;
  VCM::CArray<VCM::CFilePath> m_aMissingFiles;
  VCM::CArray<VCM::CFilePath> m_aMissingFolders;
  VCM::CArray<VCM::CFilePath> m_aUnchangedFiles;
  VCM::CArray<VCM::CFilePath> m_aReadOnlyFiles;
  VCM::CArray<VCM::CFilePath> m_aWritableFiles;
  VCM::CArray<VCM::CFilePath> m_aRenamedFrom;
  VCM::CArray<VCM::CFilePath> m_aRenamedTo;

private:
  struct TWalk;
  struct TAction;
  void Clear();
  void AnalysePath(TWalk& walk, const VCM::CFilePath& path);
  void WalkControlled(TWalk& walk, const VCM::CFilePath& folder);
  void WalkNew(TWalk& walk, const VCM::CFilePath& folder);
  void WalkNewFolder(TWalk& walk, const VCM::CFilePath& folder);
  void KeepFilteredFolders(TWalk& walk);
  void NoteNewFile(TWalk& walk, const VCM::CFilePath& path);
  void NoteNewFolder(TWalk& walk, const VCM::CFilePath& path);
  // What the folder's reading told of a controlled file's path.
  enum TOnDisk
  {
    kUnknown,
    kGone,
    kPlainFile,
    kNotPlain
  };
  void JudgeFile(TWalk& walk, const VCM::CFilePath& path, const VRO::CFileEnum::TEntry& entry, uint32_t nFolderID,
                 TOnDisk eOnDisk);
  static bool IsEdited(unsigned int nState);
  bool IsUnchanged(TWalk& walk, const VCM::CFilePath& path);
  void PairRenamed(TWalk& walk);
  static void Step(TWalk& walk);
  bool Claim(std::set<VCM::CString>& setClaimed, const VCM::CFilePath& path, const wchar_t* pszAction);
  bool RecordAndCommit(const std::vector<TAction>& aActions, VRM::CProgressBarAuto& progress);
  bool RecordAll(CChangeProxy& proxy, const std::vector<TAction>& aActions, VRM::CProgressBarAuto& progress);
  void CorrectDisk(const std::vector<TAction>& aActions, VRM::CProgressBarAuto& progress, bool& bFailed);
  VCM::CString ChangeMode(const TAction& action);
  void Fail(const wchar_t* pszAction, const VCM::CFilePath& path, const VCM::CString& strReason);

  CWorkspacePtr m_tWorkspace;
  // The paths whose correction took effect, left out when called again.
  std::set<VCM::CString> m_setDone;
  VCM::CString m_strActionsError;
};

} // namespace VRW
} // namespace KOLVEX
