#pragma once
// Whether the desktop, handed a file to open, would run it rather than show
// it: a launcher entry, or a type the shared MIME database counts as
// executable (scripts, programs, libraries, Java archives). Downloaded
// bytes of that kind are never handed over unasked.

#include "VCMString.h"

namespace KOLVEX {
namespace VWX {

class CDesktopRunRule
{
public:
  // Reads the file's first bytes as well as its name.
  static bool WouldRun(const VCM::CString& strPath);
};

} // namespace VWX
} // namespace KOLVEX
