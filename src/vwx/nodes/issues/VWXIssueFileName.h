#pragma once
// The rules an attachment's name follows on this client: what a name may
// hold (the server keeps the same rule), and the only part of a server's
// name that ever reaches a local path, a short extension.

#include "VCMString.h"

namespace KOLVEX {
namespace VWX {

class CIssueFileName
{
public:
  static const size_t MAX_CHARS = 255;
  static const size_t MAX_EXTENSION_CHARS = 16;

  // Not empty, ".", "..", longer than MAX_CHARS, and no "/", "\\" or
  // control character.
  static bool IsValid(const VCM::CString& strName);
  // "The name '%s' cannot be used for an attachment."
  static VCM::CString Refusal(const VCM::CString& strName);
  // The name's extension when it is 1 to MAX_EXTENSION_CHARS ASCII letters
  // and digits; empty otherwise.
  static VCM::CString SafeExtension(const VCM::CString& strName);
  // Equal without regard to case.
  static bool SameName(const VCM::CString& a, const VCM::CString& b);
};

} // namespace VWX
} // namespace KOLVEX
