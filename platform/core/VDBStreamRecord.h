#pragma once
// What the core requires of a stream's or stream folder's name before it
// asks the server for one.

#include "VCMString.h"

namespace KOLVEX {
namespace VDB {

struct TStreamRecord
{
  static constexpr size_t MAX_NAME_LENGTH = 255;

  // Not empty, at most MAX_NAME_LENGTH characters, no blank at either end,
  // no control character and none of / \ : * ? " < > |, nor ` or ^: those
  // two separate a stream's path from a folder path and from a changeset in
  // the compare and history keys, so a name holding them would split there.
  static bool IsValidName(const VCM::CString& strName);
};

} // namespace VDB
} // namespace KOLVEX
