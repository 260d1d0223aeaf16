#pragma once
// The path of a temporary file inside a temporary directory. Only the last
// segment of the name is kept, so the file cannot land outside the
// directory; nothing is created on disk.

#include "VCMFilePath.h"

namespace KOLVEX {
namespace VCM {

class CTempFilePath : public CFilePath
{
public:
  CTempFilePath(const CString& strDir, const CString& strName);

  CString GetPath() const { return GeneratePath(); }
};

} // namespace VCM
} // namespace KOLVEX
