#pragma once
// The disk side of a commit: every change to the workspace's files goes
// through here and is noted, so that a commit that fails later, on the
// server or in the database, can put every byte, name and mode back.
// Files a step replaces or removes are kept aside under a temporary name
// in their own folder until the commit is over. Every step checks first
// that its folder's real path lies inside the workspace folder.

#include "VRWHeldFolder.h"

#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CWSDatabase;

class CDiskJournal
{
public:
  // strRoot: the real workspace folder every path must stay inside.
  explicit CDiskJournal(std::string strRoot) : m_strRoot(std::move(strRoot)) {}
  CDiskJournal(const CDiskJournal&) = delete;
  CDiskJournal& operator=(const CDiskJournal&) = delete;
  // Puts everything back unless Finish was called.
  ~CDiskJournal();

  bool Chmod(const std::string& strPath, mode_t nMode);
  // Adds or removes the write bits of the owner, group and others, as far
  // as the read bits allow.
  bool MakeWritable(const std::string& strPath, bool bWritable);
  bool Remove(const std::string& strPath);
  // Refused when the target exists.
  bool Rename(const std::string& strFrom, const std::string& strTo);
  bool MakeFolder(const std::string& strPath);
  // A folder that still holds something (the files its commit put aside
  // among them) is removed when the commit is over, as far as it is empty
  // then: files that were never under control keep it, as the user's.
  bool RemoveFolder(const std::string& strPath);
  // The bytes of the content store under the digest, with that mode and
  // modification time, in place of whatever the path holds; a file that
  // holds them already with that time only gets the mode.
  bool WriteStored(CWSDatabase& db, const std::string& strSHA1, const std::string& strPath, mode_t nMode,
                   time_t nTime);

  // Undoes every step, newest first.
  void Rollback();
  // Keeps every step, lets go of what was kept aside and then removes the
  // folders left for the end that are empty, in the order they were asked.
  void Finish();

  // What it puts aside is named after the commit's id and the step's
  // number, so that a commit cut short can be repaired (CCommitRepair);
  // without an id it takes free random names.
  void SetCommit(const std::string& strID) { m_strCommit = strID; }
  void SetStep(size_t nStep) { m_nStep = nStep; }
  static std::string NameBeside(const std::string& strPath, const char* pszKind, const std::string& strID,
                                size_t nStep);

  // The modification time and size of a file, false when it is missing.
  static bool Stat(const std::string& strPath, time_t& nTime, off_t& nSize);

private:
  // The mode it had, known already.
  bool Chmod(const std::string& strPath, mode_t nFrom, mode_t nMode);
  enum TKind
  {
    kMode,
    kAside,
    kRenamed,
    kMadeFolder,
    kRemovedFolder,
    kPlaced
  };
  struct TStep
  {
    TKind eKind;
    std::string strPath;
    std::string strOther;
    mode_t nMode;
  };

  // Whether the path's folder lies inside the root; a folder found inside
  // stays so for the commit unless a step of this journal moves folders.
  bool Inside(const std::string& strPath);
  // A fresh file beside the path, of that kind ("aside", "put"); empty
  // when none can be made.
  std::string TempBeside(const std::string& strPath, const char* pszKind) const;
  // Whether the path is a file with the digest's bytes and that
  // modification time; info receives what it is.
  static bool HoldsAlready(const std::string& strPath, const std::string& strSHA1, time_t nTime, struct stat& info);
  // Moves the file aside; strAside receives its temporary name.
  bool PutAside(const std::string& strPath, std::string& strAside);

  std::string m_strRoot;
  std::vector<TStep> m_aSteps;
  std::vector<std::string> m_aFoldersAtFinish;
  std::set<std::string> m_setInside;
  // Thousands of mode changes in one folder look up one name each.
  CHeldFolder m_folder;
  bool m_bDone = false;
  std::string m_strCommit;
  size_t m_nStep = 0;
};

} // namespace VRW
} // namespace KOLVEX
