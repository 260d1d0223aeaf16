#pragma once
// A workspace's files on disk compared with what its database records
// (Analyse), and the records brought in line with the disk (PerformActions)
// through one change proxy, committed once. May run on a worker thread.
//
// The stand-in looks for three kinds of difference: files and folders on
// disk that the workspace does not control (new), controlled files changed
// on disk without a check-out (edited) and controlled files and folders
// gone from the disk (missing). It corrects them by adding, checking out
// and marking deleted; the other lists are never filled, and asking it to
// correct them, or to fetch missing files again, is refused.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"

#include <string>

namespace KOLVEX {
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
    CHECK_WRITABLE = 32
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

  // Fills the lists below for the paths below the workspace ("" the whole
  // workspace; a path the workspace does not control is looked at as new
  // when it is on disk). Unforced, an edit is seen by size and time first,
  // as the listings see it; forced, every file's bytes are compared. The
  // filters choose among the new files only. False, the lists empty, when
  // the workspace has no database or a path is not a safe path.
  bool Analyse(const VCM::CArray<VCM::CFilePath>& aPaths, unsigned int nOptions, bool bUnforced,
               const VCM::CArray<VCM::CFilePath>& aIncludes, const VCM::CArray<VCM::CFilePath>& aExcludes);

  // Adds the new folders (parents first) and files, checks the edited
  // files out and marks the missing files and folders deleted, in the
  // local changeset of that identifier (empty: the default one). 0 when it
  // took effect, 2 when every list was empty, 1 when one operation or the
  // commit was refused (then nothing changed). The file types are not
  // used: the workspace gives added files their types itself.
  int PerformActions(const VCM::CArray<VCM::CFilePath>& aNewFiles, const VCM::CArray<VCM::CString>& aFileTypes,
                     const VCM::CArray<VCM::CFilePath>& aNewFolders, const VCM::CArray<VCM::CFilePath>& aEdited,
                     const VCM::CArray<VCM::CFilePath>& aMissingFiles,
                     const VCM::CArray<VCM::CFilePath>& aMissingFolders, bool bGetFiles,
                     const VCM::CArray<VCM::CFilePath>& aRenamedNew, const VCM::CArray<VCM::CFilePath>& aRenamedOld,
                     const VCM::CArray<VCM::CFilePath>& aUnchanged, const VCM::CArray<VCM::CFilePath>& aReadOnly,
                     const VCM::CArray<VCM::CFilePath>& aWritable, const VCM::CString& strChangeset);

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
  void Clear();
  void AnalysePath(TWalk& walk, const VCM::CFilePath& path);
  void WalkControlled(TWalk& walk, const VCM::CFilePath& folder);
  void WalkNew(TWalk& walk, const VCM::CFilePath& folder);
  void NoteNewFile(TWalk& walk, const VCM::CFilePath& path);
  void NoteNewFolder(TWalk& walk, const VCM::CFilePath& path);
  bool IsEdited(TWalk& walk, const VCM::CFilePath& path, unsigned int nState);
  static bool Record(CChangeProxy& proxy, const VCM::CArray<VCM::CFilePath>& aPaths, int nKind,
                     const VCM::CString& strChangeset);

  CWorkspacePtr m_tWorkspace;
};

} // namespace VRW
} // namespace KOLVEX
