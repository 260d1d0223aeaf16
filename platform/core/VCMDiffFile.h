#pragma once
// A text as lines, read from a stream of wide characters, for the line diff
// and the three-way merge.
//
// Every line is kept whole as read (no line end), in one block owned by the
// file. Each entry of m_arrLines is the line's display text: a reference into
// that block, or, for a line that needs it (tabs expanded, cut at the length
// limit, NUL shown as U+FFFD), into a second block of display copies. No line
// is copied otherwise. References handed out stay valid until the next
// ReadFileData or ExpandTabs.
//
// Lines match on their whole text as read, NUL included, never on a display
// text: two files that differ only beyond a cut still compare as different.

#include "VCMArray.h"
#include "VCMLineSplitter.h"
#include "VCMString.h"
#include "VCMStringRef.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace KOLVEX {
namespace VFH {
class CReadStream;
}
namespace VCM {

class CDiffFile
{
public:
  typedef uint64_t (*THashFunction)(const wchar_t* pText, size_t nLength);
  // Equality of two texts as read under the matching settings.
  typedef bool (*TTextEqual)(const wchar_t* pText1, size_t nLength1, const wchar_t* pText2, size_t nLength2);

  enum
  {
    DEFAULT_MAX_LINES = 1048576,
    DEFAULT_MAX_LINE_LENGTH = 65536
  };

  // The limits apply to files read for display; a null hash takes DefaultHash.
  explicit CDiffFile(int nMaxLines = DEFAULT_MAX_LINES, int nMaxLineLength = DEFAULT_MAX_LINE_LENGTH,
                     THashFunction pfnHash = nullptr);
  virtual ~CDiffFile();
  CDiffFile(const CDiffFile&) = delete;
  CDiffFile& operator=(const CDiffFile&) = delete;

  // Reads wide characters (4 bytes each) until the stream answers 0 and
  // replaces every earlier line and flag. Lines end at LF or CR LF, which are
  // not part of the text; a lone CR stays. With bDisplay the file keeps at
  // most the line limit (then HasTooManyLines) and cuts display texts at the
  // length limit (then HasLongLine); without it nothing is cut.
  void ReadFileData(VFH::CReadStream* pStream, bool bDisplay);

  // Prepares the lines for matching: ignoring white space drops every
  // character iswspace accepts, ignoring case folds a to z onto A to Z (no
  // other letters, in every locale). Works on the text as read, so it may come
  // before or after ExpandTabs.
  void GenerateHash(bool bIgnoreWhitespace, bool bIgnoreCase);

  // Display texts with tabs expanded to the next multiple of nTabSize columns
  // (0: tabs kept). Always starts from the text as read, so repeating it at
  // any width is harmless.
  void ExpandTabs(unsigned short nTabSize);

  // bDisplay: the display text; otherwise the text as read. The reference
  // reads up to the first NUL; GetLineString gives a text with NULs whole.
  CStringRef GetLineText(int nLine, bool bDisplay) const;
  CString GetLineString(int nLine) const;
  int GetLineLength(int nLine) const;
  int GetLineCount() const { return m_arrLines.GetSize(); }

  bool HasLongLine() const { return m_bHasLongLine; }
  bool HasTooManyLines() const { return m_bHasTooManyLines; }

  // What the matching reads; valid after GenerateHash until the next read.
  // Hashes of the text as read are made while reading, so a GenerateHash
  // without ignore settings finds them ready.
  bool HasHashes() const { return m_aHash.size() == static_cast<size_t>(GetLineCount()); }
  uint64_t GetLineHash(int nLine) const { return m_aHash[static_cast<size_t>(nLine)]; }
  // The text as read, NULs included, without its line end.
  const wchar_t* GetLineData(int nLine, size_t& nLength) const
  {
    size_t i = static_cast<size_t>(nLine);
    nLength = static_cast<size_t>(m_aLength[i]);
    return m_pText + m_aStart[i];
  }
  // Null when lines match on their exact texts; otherwise compares two texts
  // as read, skipping white space or folding case in place: no normalised
  // copy of the file is ever made.
  TTextEqual GetMatchEqual() const { return m_pfnMatchEqual; }
  // The normalised text of one line. Without ignore settings a reference into
  // the text as read; otherwise a scratch text valid until the next call.
  const wchar_t* GetMatchText(int nLine, size_t& nLength) const;

  static uint64_t DefaultHash(const wchar_t* pText, size_t nLength);
  // White space as the C library's iswspace tells it (ASCII answered here).
  static bool IsWhiteSpace(wchar_t c)
  {
    if (c >= 0 && c < 128)
      return c == L' ' || (c >= L'\t' && c <= L'\r');
    return IsWideWhiteSpace(c);
  }

  // Display texts, one per line.
  CArray<CStringRef> m_arrLines;

private:
  enum
  {
    LINE_HAS_TAB = CLineSplitter::LINE_HAS_TAB,
    LINE_HAS_NUL = CLineSplitter::LINE_HAS_NUL
  };

  // Where splitting stands while the stream is read chunk by chunk.
  struct TSplitState
  {
    size_t nScanned;
    size_t nStart;
    uint8_t nFlags;
    bool bStopped;
  };

  static bool IsWideWhiteSpace(wchar_t c);
  void Clear();
  size_t ReadAll(VFH::CReadStream* pStream);
  void ReserveLines(size_t nChars);
  void GrowText(size_t nCapacity, size_t nKeepBytes);
  void SplitLines(TSplitState& state, size_t nChars);
  // Where a segment's own lines go in the line tables.
  struct TPlacedSegment
  {
    const CLineSplitter::TSegment* pSegment;
    size_t nAt;
  };

  void JoinSegments(const std::deque<CLineSplitter::TSegment>& aSegments, TSplitState& state);
  bool PlaceSegmentLines(const CLineSplitter::TSegment& segment, std::vector<TPlacedSegment>& aPlaced);
  void CopyPlacedLines(const std::vector<TPlacedSegment>& aPlaced);
  bool AddLine(size_t nStart, size_t nLength, uint8_t nFlags);
  bool AddHashedLine(size_t nStart, size_t nLength, uint8_t nFlags, uint64_t nHash);
  void FillLineRefs();
  size_t Normalise(size_t nLine, wchar_t* pOut) const;
  void BuildDisplayTexts();
  bool NeedsDisplayCopy(int nLine) const;
  void AppendDisplayCopy(int nLine);
  void CheckLine(int nLine) const;

  const int m_nMaxLines;
  const int m_nMaxLineLength;
  const THashFunction m_pfnHash;

  // The text as read, each line followed by a NUL in place of its line end.
  wchar_t* m_pText;
  size_t m_nTextCapacity;
  // How the text's block was mapped (see AllocateBlock).
  size_t m_nTextMapped;
  TStringHolder m_tText;
  std::vector<int32_t> m_aStart;
  std::vector<int32_t> m_aLength;
  std::vector<uint8_t> m_aLineFlags;
  int m_nSpecialLines;
  size_t m_nLongestLine;

  std::vector<wchar_t> m_aDisplay;
  TStringHolder m_tDisplay;
  unsigned short m_nTabSize;
  bool m_bDisplayIsText;
  bool m_bCutForDisplay;

  std::vector<uint64_t> m_aHash;
  bool m_bIgnoreWhitespace;
  bool m_bIgnoreCase;
  TTextEqual m_pfnMatchEqual;
  // One line's normalised text, for hashing and for GetMatchText.
  mutable std::vector<wchar_t> m_aMatchScratch;

  bool m_bHasLongLine;
  bool m_bHasTooManyLines;
};

} // namespace VCM
} // namespace KOLVEX
