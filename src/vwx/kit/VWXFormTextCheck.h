#pragma once
// The rules a form from a server must keep before the toolkit sees it. An
// issue type's form is text an administrator wrote somewhere else, so it is
// read by the core's parser and walked, without recursion, against what the
// form designer writes for a panel: one wxPanel under the resource, the
// designer's classes, elements and style names, bounded sizes and counts.
// A text that keeps them all comes out as the toolkit's document, built
// from the checked tree (the toolkit's own parser never reads the text);
// the first broken rule is the reason it is refused.

#include "VCMString.h"

#include <memory>

class wxXmlDocument;

namespace KOLVEX {
namespace VWX {

class CFormTextCheck
{
public:
  static const size_t MAX_TEXT_BYTES = 1024 * 1024;
  static const int MAX_OBJECT_DEPTH = 32;
  // A type of 500 fields, each a text under its label, is 2,002 objects
  // (two windows and their two sizer items a field): the bound leaves such
  // a form room for a value button beside each field.
  static const int MAX_OBJECTS = 4000;
  static const size_t MAX_NAME_CHARS = 255;
  static const size_t MAX_ELEMENT_BYTES = 4096;

  // The document of a text that keeps every rule; null with the reason
  // otherwise. A date picker is made to allow no date, and its spin style
  // becomes the drop-down one.
  static std::unique_ptr<wxXmlDocument> Check(const VCM::CString& strText, VCM::CString& strReason);
};

} // namespace VWX
} // namespace KOLVEX
