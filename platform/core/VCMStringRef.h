#pragma once
// A position inside a text held elsewhere (by a CStringPool): the holder's
// first member is the text's characters, the reference adds an offset. A
// holder without characters of its own may instead have a source that makes
// the text of each offset when it is read (a file's lines, kept in another
// form than wide characters).

#include "VCMArrayElement.h"
#include "VCMString.h"

#include <cstdint>
#include <string>

namespace KOLVEX {
namespace VCM {

// Texts made when they are read; the offset tells which.
class CTextSource
{
public:
  virtual ~CTextSource();
  // The text up to its first NUL, in strScratch or in storage of the
  // source's own that stays put while strScratch does. Safe on any thread.
  virtual const wchar_t* GetText(int32_t nOffset, std::wstring& strScratch) const = 0;
  // The same text as a copy; may come from a cache of recent texts.
  virtual CString GetString(int32_t nOffset) const = 0;
};

struct TStringHolder
{
  wchar_t* m_pszText;
  const CTextSource* m_pSource = nullptr;
};

// Aligned to four bytes, not eight: a row of a diff holds three references
// beside three 32-bit fields, which padding would take from 48 to 72 bytes,
// on a million rows 24 MB.
class __attribute__((packed, aligned(4))) CStringRef
{
public:
  CStringRef() : m_pHolder(nullptr), m_nOffset(0) {}
  CStringRef(TStringHolder* pHolder, int32_t nOffset) : m_pHolder(pHolder), m_nOffset(nOffset) {}

  // The referenced text up to its terminating NUL; a reference to nothing
  // gives the empty text.
  CString GetString() const;
  // The same text to read in place, valid while strScratch is unchanged and
  // the holder's text stays where it is.
  const wchar_t* GetText(std::wstring& strScratch) const;
  TStringHolder* GetHolder() const { return m_pHolder; }
  int32_t GetOffset() const { return m_nOffset; }
  bool IsNull() const
  {
    return m_pHolder == nullptr || (m_pHolder->m_pszText == nullptr && m_pHolder->m_pSource == nullptr);
  }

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
