#pragma once
// The labels of a compare tree's rows, kept in large blocks of characters
// instead of one allocation per row. A comparison fills a tree with up to a
// hundred thousand rows and empties it again as a whole for the next one;
// allocating and freeing every label on its own was the largest part of
// that work. The blocks are kept for the next fill; a label's characters
// stay where they are until the store is cleared.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VWC {

class CLabelStore
{
public:
  // Where a label's characters lie; no characters for an empty label.
  struct TLabel
  {
    const wxStringCharType* pText = nullptr;
    uint32_t nLength = 0;

    bool IsEmpty() const { return nLength == 0; }
    wxString ToString() const { return nLength == 0 ? wxString() : wxString(pText, nLength); }
  };

  TLabel Add(const wxString& strText);
  // head, the separator and tail as one label, without a string between.
  TLabel Join(const wxString& strHead, wxStringCharType cSeparator, const wxString& strTail);
  // Every label given out so far is gone; the blocks stay for the next.
  void Clear();
  // The characters the blocks hold in all.
  size_t GetCapacity() const;

private:
  struct TBlock
  {
    std::unique_ptr<wxStringCharType[]> pChars;
    size_t nSize;
  };
  static constexpr size_t BLOCK = 32768;

  // Room for n characters, in the current block or the next one that fits.
  wxStringCharType* Room(size_t n);

  std::vector<TBlock> m_aBlocks;
  size_t m_nBlock = 0;
  size_t m_nUsed = 0;
};

} // namespace VWC
} // namespace KOLVEX
