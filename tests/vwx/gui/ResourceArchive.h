#pragma once
// A copy of the client's resource archive with some entries left out and
// others added, made the archive that resources are looked up in for the
// life of the object: the way to test a window whose resource cannot be
// loaded, or a page built from a template of the test's own.

#include "VCMString.h"

#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CArchiveWithout
{
public:
  // Entry names as in the archive, "MessageBox.xrc" for instance; an added
  // entry (name to content) replaces one of the same name.
  CArchiveWithout(const std::string& strDir, const std::vector<std::string>& aLeftOut,
                  const std::map<std::string, std::string>& mapAdded = {});
  ~CArchiveWithout();
  CArchiveWithout(const CArchiveWithout&) = delete;
  CArchiveWithout& operator=(const CArchiveWithout&) = delete;

  // False when the copy could not be made.
  bool IsReady() const { return m_bReady; }
  int GetCopied() const { return m_nCopied; }

private:
  static void Use(const VCM::CString& strPath);

  VCM::CString m_strPrevious;
  bool m_bReady;
  int m_nCopied;
};

} // namespace TEST
} // namespace KOLVEX
