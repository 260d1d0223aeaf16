#pragma once
// How the options file's bytes become text and back. The toolkit's own
// choice reads text as UTF-8 unless it fails to, then as Latin-1; but its
// decoders take sequences past U+10FFFF and lone surrogates that its
// encoder then refuses, with an assertion, so such a file could never be
// saved again. Here the bytes are UTF-8 only when they are well-formed
// UTF-8, or in the encoding a byte-order mark names when what follows the
// mark is well-formed in it; otherwise they are Latin-1, which every byte
// is, and are written back as they were read. A UTF-8 mark is not text and
// is passed over in that case, so the lines after it still read. Text that
// Latin-1 cannot hold is written as UTF-8.

#include <wx/convauto.h>
#include <wx/strconv.h>

namespace KOLVEX {
namespace VRO {

class CConfigTextConv : public wxMBConv
{
public:
  CConfigTextConv() = default;
  CConfigTextConv(const CConfigTextConv& other);
  CConfigTextConv& operator=(const CConfigTextConv&) = delete;

  size_t ToWChar(wchar_t* pDst, size_t nDstLen, const char* pSrc, size_t nSrcLen = wxNO_LEN) const override;
  size_t FromWChar(char* pDst, size_t nDstLen, const wchar_t* pSrc, size_t nSrcLen = wxNO_LEN) const override;
  size_t GetMBNulLen() const override;
  wxMBConv* Clone() const override { return new CConfigTextConv(*this); }

private:
  static bool HasByteOrderMark(const char* pSrc, size_t nSrcLen);
  static bool HasUtf8Mark(const char* pSrc, size_t nSrcLen);
  static bool DecodesAsMarked(const char* pSrc, size_t nSrcLen);
  void Decide(const char* pSrc, size_t nSrcLen) const;

  // The first text converted decides, as it does for the toolkit's choice.
  mutable wxConvAuto m_tAuto;
  mutable bool m_bDecided = false;
  mutable bool m_bLatin1 = false;
  mutable bool m_bSkipUtf8Mark = false;
};

} // namespace VRO
} // namespace KOLVEX
