#pragma once
// The path of a temporary file inside a temporary directory. Only the last
// segment of the name is kept, so the file cannot land outside the
// directory; nothing is created on disk.
//
// Made without arguments it is a new name in the default temporary
// directory, never that of a file existing there when it was made. A
// directory set with SetDefaultDirectory comes first; else the source the
// application installs at start-up, which answers its own per-process
// directory (made when first asked for); else a private directory (mode
// 0700) made under $TMPDIR, else /tmp, on first use, which stays when the
// program ends.

#include "VCMFilePath.h"

namespace KOLVEX {
namespace VCM {

class CTempFilePath : public CFilePath
{
public:
  CTempFilePath();
  CTempFilePath(const CString& strDir, const CString& strName);

  CString GetPath() const { return GeneratePath(); }

  typedef CString (*TDirectorySource)(const void* pContext);

  // An empty directory goes back to the source, else the private one.
  static void SetDefaultDirectory(const CString& strDir);
  // A null source removes the one installed with that context, and only
  // that one. The source answers an empty text when it has
  // no directory; it is called under a lock, one caller at a time.
  static void SetDirectorySource(TDirectorySource pfnSource, const void* pContext);
  static CString GetDefaultDirectory();
};

} // namespace VCM
} // namespace KOLVEX
