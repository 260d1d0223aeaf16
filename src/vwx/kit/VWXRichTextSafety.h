#pragma once
// Whether a rich-text document from outside may reach the toolkit's XML
// handler, which follows any depth and decodes embedded pictures: at most
// 1 MiB, well-formed to the core's parser, without a document type or an
// entity, nested at most 64 deep and made of the handler's own text and
// style elements only, no picture among them.

#include "VCMString.h"

namespace KOLVEX {
namespace VWX {

class CRichTextSafety
{
public:
  static const size_t MAX_TEXT_BYTES = 1024 * 1024;
  static const int MAX_DEPTH = 64;

  static bool IsSafe(const VCM::CString& strText);
};

} // namespace VWX
} // namespace KOLVEX
