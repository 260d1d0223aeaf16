#include "VWXIssueFileTypeDetector.h"

#include "VCMFileEncoding.h"
#include "VCMFilePath.h"
#include "VDBMimeRecordHelper.h"
#include "VROOptionsConfig.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The encoding the detector is given to fall back on: it names no file
// type's encoding, so an undecided file matches Auto Detect types only.
const VFH::TEncoding UNDECIDED = static_cast<VFH::TEncoding>(7);

bool IsCandidate(VDB::TMimeRecordHelper& type, const VCM::CFilePath& path, int nEncoding)
{
  if (!type.IsValidFilter(path) || type.IsSymbolicLink())
    return false;
  const int nTypeEncoding = static_cast<int>(type.GetEncodingType());
  return nTypeEncoding == nEncoding || (nEncoding != VFH::encBinary && nTypeEncoding == VFH::encAutoDetect);
}

} // namespace

VCM::CString CIssueFileTypeDetector::Detect(const VCM::CArray<VDB::TMIMERecord>& aTypes, const VCM::CString& strName,
                                            int nEncoding)
{
  VCM::CFilePath path(strName);
  path.InitFileForMatchWild(true);
  VCM::CString strFiltered;
  VCM::CString strFallback;
  for (int i = 0; i < aTypes.GetCount(); ++i)
  {
    VDB::TMimeRecordHelper type(aTypes[i]);
    type.InitializeFilters();
    if (!IsCandidate(type, path, nEncoding))
      continue;
    if (type.IsForceType())
      return type.Type;
    const bool bFiltered = !type.Filters.empty();
    if (bFiltered && strFiltered.empty())
      strFiltered = type.Type;
    else if (!bFiltered && strFallback.empty())
      strFallback = type.Type;
  }
  return !strFiltered.empty() ? strFiltered : strFallback;
}

int CIssueFileTypeDetector::DetectEncoding(const VCM::CString& strPath)
{
  bool bWholeFile = false;
  try
  {
    const VRO::COptionsConfig options;
    bWholeFile = options.ReadEntireFileOnAdd();
  }
  catch (...)
  {
    // Without the options the first part of the file decides.
  }
  return static_cast<int>(VCM::GetFileEncodingType(strPath, bWholeFile, UNDECIDED, VCM::CHECK_ALL, nullptr));
}

} // namespace VWX
} // namespace KOLVEX
