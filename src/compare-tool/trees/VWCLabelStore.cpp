/*
 * Packs label characters one after another into large blocks and hands out pointer and length
 * pairs into them. Add and Join both take their space from Room, which moves through the blocks in
 * order. Clear rewinds to the first block, so earlier labels must no longer be read.
 */
#include "VWCLabelStore.h"

#include "VWXRecordPool.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace KOLVEX {
namespace VWC {

namespace {

void Copy(wxStringCharType* pTo, const wxString& strFrom)
{
  std::memcpy(pTo, strFrom.wx_str(), strFrom.length() * sizeof(wxStringCharType));
}

// A label longer than a row's length field is cut there.
size_t Fitting(size_t nLength)
{
  return std::min<size_t>(nLength, std::numeric_limits<uint32_t>::max());
}

} // namespace

// A block whose rest is too small is passed over and that rest stays unused until Clear. A request
// above BLOCK gets a block of its own size. Growing the vector moves the block pointers, not the
// characters, so labels already handed out stay valid.
wxStringCharType* CLabelStore::Room(size_t n)
{
  while (m_nBlock < m_aBlocks.size() && m_aBlocks[m_nBlock].nSize - m_nUsed < n)
  {
    ++m_nBlock;
    m_nUsed = 0;
  }
  if (m_nBlock == m_aBlocks.size())
  {
    const size_t nSize = std::max(BLOCK, n);
    m_aBlocks.push_back(TBlock{std::unique_ptr<wxStringCharType[]>(new wxStringCharType[nSize]), nSize});
    m_nUsed = 0;
  }
  wxStringCharType* pRoom = m_aBlocks[m_nBlock].pChars.get() + m_nUsed;
  m_nUsed += n;
  return pRoom;
}

// The characters carry no terminating zero, so readers must go by nLength. Empty text takes no
// space and yields a default label.
CLabelStore::TLabel CLabelStore::Add(const wxString& strText)
{
  TLabel tLabel;
  const size_t nLength = Fitting(strText.length());
  if (nLength == 0)
    return tLabel;
  wxStringCharType* pText = Room(nLength);
  std::memcpy(pText, strText.wx_str(), nLength * sizeof(wxStringCharType));
  tLabel.pText = pText;
  tLabel.nLength = static_cast<uint32_t>(nLength);
  return tLabel;
}

CLabelStore::TLabel CLabelStore::Join(const wxString& strHead, wxStringCharType cSeparator, const wxString& strTail)
{
  const size_t nLength = strHead.length() + 1 + strTail.length();
  // An overlong result goes through Add, which cuts it; otherwise the parts are written in place
  // without a temporary string.
  if (nLength != Fitting(nLength))
    return Add(strHead + cSeparator + strTail);
  wxStringCharType* pText = Room(nLength);
  Copy(pText, strHead);
  pText[strHead.length()] = cSeparator;
  Copy(pText + strHead.length() + 1, strTail);
  TLabel tLabel;
  tLabel.pText = pText;
  tLabel.nLength = static_cast<uint32_t>(nLength);
  return tLabel;
}

void CLabelStore::Clear()
{
  m_nBlock = 0;
  m_nUsed = 0;
#ifdef KOLVEX_RECORD_POOL_OFF
  // Under the address sanitizer a label read after its row went is caught.
  m_aBlocks.clear();
#endif
}

size_t CLabelStore::GetCapacity() const
{
  size_t nChars = 0;
  for (const TBlock& tBlock : m_aBlocks)
    nChars += tBlock.nSize;
  return nChars;
}

} // namespace VWC
} // namespace KOLVEX
