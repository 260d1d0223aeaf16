#pragma once
// One side's snapshot as its header names it: the stream path, optionally
// a grave accent and a folder path inside the stream, optionally a caret
// and a changeset's ID text.

#include "VCMString.h"

namespace KOLVEX {
namespace VWC {

struct THeaderInfo
{
  // The whole header as last set.
  VCM::CString strHeader;
  VCM::CString strStreamPath;
  VCM::CString strFolderPath;
  // Empty for the latest state.
  VCM::CString strChangeset;

  static constexpr wchar_t FOLDER_MARK = L'`';
  static constexpr wchar_t CHANGESET_MARK = L'^';

  // The changeset is what follows the first caret; what precedes it is
  // split at its first grave accent into stream and folder.
  static THeaderInfo Parse(const VCM::CString& strHeader);
};

} // namespace VWC
} // namespace KOLVEX
