#pragma once
// A position inside a text held elsewhere (by a CStringPool): the holder's
// first member is the text's characters, the reference adds an offset.

#include "VCMArrayElement.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VCM {

struct TStringHolder
{
  wchar_t* m_pszText;
};

class CStringRef
{
public:
  CStringRef() : m_pHolder(nullptr), m_nOffset(0) {}
  CStringRef(TStringHolder* pHolder, int32_t nOffset) : m_pHolder(pHolder), m_nOffset(nOffset) {}

  // The referenced text up to its terminating NUL; a reference to nothing
  // gives the empty text.
  CString GetString() const;
  TStringHolder* GetHolder() const { return m_pHolder; }
  int32_t GetOffset() const { return m_nOffset; }
  bool IsNull() const { return m_pHolder == nullptr || m_pHolder->m_pszText == nullptr; }

  bool operator==(const CStringRef& other) const { return GetString() == other.GetString(); }
  bool operator!=(const CStringRef& other) const { return GetString() != other.GetString(); }

private:
  TStringHolder* m_pHolder;
  int32_t m_nOffset;
};

namespace ArrayElement {

// A reference to nothing is all zero bytes, so a file's large table of line
// references costs nothing until its lines are filled in, by several threads
// at once.
template <>
struct TZeroDefault<CStringRef> : std::true_type
{
};

} // namespace ArrayElement
} // namespace VCM
} // namespace KOLVEX
