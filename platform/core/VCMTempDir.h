#pragma once
// A private temporary directory of one user of it (a changeset window):
// a fresh name under a parent directory, made on request and removed with
// everything inside it. Names asked for inside it stay inside it.

#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

class CTempDir
{
public:
  CTempDir() = default;
  // The directory stays: removing it is the owner's call (RemoveDir).
  ~CTempDir() = default;
  CTempDir(const CTempDir&) = delete;
  CTempDir& operator=(const CTempDir&) = delete;

  // Chooses "<parent>/<stem>-<n>" with the first n no entry has; nothing
  // is made yet. False, and no name, for an empty parent or a stem that is
  // not one plain name.
  bool GenerateTempDir(const CString& strParent, const CString& strStem);
  // Makes the directory with the mode (the umask applies); with bParents
  // the missing directories above it too. True when it exists as a
  // directory afterwards.
  bool EnsureExists(bool bParents, unsigned int nMode);
  // Removes the directory and what lies inside, never following a link
  // out of it; the name is forgotten. True when everything went.
  bool RemoveDir();

  const CString& GetPath() const { return m_strPath; }
  bool IsEmpty() const { return m_strPath.IsEmpty(); }

  // The path of a name inside the directory: false for a name with an
  // empty, "." or ".." part, an absolute one, or no directory chosen.
  bool GetPathInside(const CString& strName, CString& strPath) const;
  static bool IsNameInside(const CString& strName);

private:
  CString m_strPath;
};

} // namespace VCM
} // namespace KOLVEX
