#pragma once
// The location of a named XRC resource inside the resource archive that the
// application chose at start-up.

#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

class CResourcePath
{
public:
  // The archive location + name + ".xrc".
  explicit CResourcePath(const CString& strName);

  const CString& GetPath() const { return m_strPath; }
  operator const CString&() const { return m_strPath; }

  // The file-system location of the archive, as GetResourcePath gives it.
  static void SetZipPath(const CString& strZipPath);
  static CString GetZipPath();

private:
  CString m_strPath;
};

} // namespace VCM
} // namespace KOLVEX
