#pragma once
// The file type proposed for a new attachment, from its name and the
// encoding its local file was found to have. A type is a candidate when
// its filters take the name, it is no symbolic-link type, and its encoding
// is the file's or (for a file that is not binary) Auto Detect. The first
// candidate forcing its type wins at once; else the first with filters;
// else the first without.

#include "VCMArray.h"
#include "VCMString.h"
#include "VDBMIMERecord.h"

namespace KOLVEX {
namespace VWX {

class CIssueFileTypeDetector
{
public:
  // Empty when no type is a candidate.
  static VCM::CString Detect(const VCM::CArray<VDB::TMIMERecord>& aTypes, const VCM::CString& strName, int nEncoding);
  // The encoding of the local file as the client options say to read it.
  static int DetectEncoding(const VCM::CString& strPath);
};

} // namespace VWX
} // namespace KOLVEX
