#include "VCMTempFilePath.h"

namespace KOLVEX {
namespace VCM {

namespace {

wxString LastSegment(const wxString& strName)
{
  CFilePath tName(strName);
  const int nCount = tName.GetSegmentCount();
  if (nCount == 0)
    return wxString();
  const CString& strLast = tName.GetSegment(nCount - 1);
  // ".." would climb out of the directory.
  return strLast == L".." ? wxString() : wxString(strLast);
}

} // namespace

CTempFilePath::CTempFilePath(const CString& strDir, const CString& strName)
  : CFilePath(strDir + L"/" + LastSegment(strName))
{
}

} // namespace VCM
} // namespace KOLVEX
