#pragma once
// Base of the core's output streams, owned through CPtr.

#include <cstddef>

namespace KOLVEX {
namespace VFH {

class CWriteStream
{
public:
  virtual ~CWriteStream();
  // Writes nLength characters of the text, then a line end when bEndLine
  // is set.
  virtual void WriteLine(const wchar_t* pszText, size_t nLength, bool bEndLine) = 0;
};

} // namespace VFH
} // namespace KOLVEX
