/*
 * Splits a header string into stream path, folder path and changeset, leaving a part empty when
 * its mark is absent.
 */
#include "VWCHeaderInfo.h"

namespace KOLVEX {
namespace VWC {

THeaderInfo THeaderInfo::Parse(const VCM::CString& strHeader)
{
  THeaderInfo info;
  info.strHeader = strHeader;
  VCM::CString strBefore = strHeader;
  // The caret is cut first, so a grave accent after it stays in the changeset: "main`src^42" gives
  // main, src and 42.
  const size_t nCaret = strHeader.find(CHANGESET_MARK);
  if (nCaret != VCM::CString::npos)
  {
    info.strChangeset = strHeader.substr(nCaret + 1);
    strBefore = strHeader.substr(0, nCaret);
  }
  const size_t nGrave = strBefore.find(FOLDER_MARK);
  if (nGrave != VCM::CString::npos)
  {
    info.strFolderPath = strBefore.substr(nGrave + 1);
    strBefore = strBefore.substr(0, nGrave);
  }
  info.strStreamPath = strBefore;
  return info;
}

} // namespace VWC
} // namespace KOLVEX
