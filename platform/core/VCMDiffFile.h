#pragma once
// A text as lines, read from a stream, for the line diff and the three-way
// merge.
//
// The text is held once, as UTF-8 bytes in one block owned by the file: a
// stream that can deliver UTF-8 gives its bytes as they are, any other its
// wide characters, which are turned into UTF-8 once as they arrive. A line is
// where it starts in the block and how many bytes it holds. Lines are matched
// on their bytes; wide text is made only for a line that is asked for
// (GetLineText, GetLineString), with tabs expanded and the display cut
// applied then, to that line alone. A small cache keeps the lines widened
// last.
//
// Lines match on their whole text as read, NUL included, never on a display
// text: two files that differ only beyond a cut still compare as different.

#include "VCMLineSplitter.h"
#include "VCMString.h"
#include "VCMStringRef.h"
#include "VCMWideLineCache.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VFH {
class CReadStream;
}
namespace VCM {

class CDiffFile
{
public:
  typedef uint64_t (*THashFunction)(const char* pText, size_t nLength);
  // Equality of two lines' bytes under the matching settings.
  typedef bool (*TTextEqual)(const char* pText1, size_t nLength1, const char* pText2, size_t nLength2);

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

  // Reads until the stream answers 0 and replaces every earlier line and
  // flag. Lines end at LF or CR LF, which are not part of the text; a lone
  // CR stays. With bDisplay the file keeps at most the line limit (then
  // HasTooManyLines) and cuts display texts at the length limit, counted in
  // characters (then HasLongLine); without it nothing is cut.
  void ReadFileData(VFH::CReadStream* pStream, bool bDisplay);

  // Prepares the lines for matching: ignoring white space drops every
  // character iswspace accepts, ignoring case folds a to z onto A to Z (no
  // other letters, in every locale). Works on the text as read, so it may come
  // before or after ExpandTabs. Exact hashes are made only when the matching
  // first needs them, and only for the lines it needs.
  void GenerateHash(bool bIgnoreWhitespace, bool bIgnoreCase);

  // When this file read the same bytes as other, under the same limits,
  // it gives its own copy up and shares other's text and lines (identical
  // files then hold one text). Answers whether they are the same.
  bool ShareTextOf(const CDiffFile& other);

  // The next read leaves this many bytes of room after the text, not
  // brought into memory: where files read with ReadFileDataLike keep the
  // lines of theirs this one lacks.
  void SetSpareRoom(size_t nBytes) { m_nSpareRoom = nBytes; }
  // Reads as ReadFileData(pStream, false) does a text that is mostly base's
  // lines (base read before, not for display). The stream's bytes are first
  // compared with base's text: the same bytes throughout are not kept, the
  // file shares base's text and lines. Otherwise a line with the bytes of a
  // base line near its place is read from base's block, and only the others
  // are kept, in base's spare room; a file they do not fit in keeps a text of
  // its own. Three versions of one file then hold about one text.
  void ReadFileDataLike(VFH::CReadStream* pStream, CDiffFile& base);
  // Instead of a read of the stream other was read from (a stream that
  // IsSameSourceAs other's): replaces every earlier line and flag with
  // other's text and lines, read again not at all. False, and nothing
  // changed, when the two files keep different limits.
  bool ReadSameAs(const CDiffFile& other);
  // False when the lines lie partly in another file's text (ReadFileDataLike).
  bool HasOwnText() const { return !m_bLinesElsewhere; }
  // The same lines, with the same bytes, and the same final line break.
  bool HasSameLinesAs(const CDiffFile& other) const;
  // Whether the line holds a byte of 0x80 or more.
  bool IsLineNotAscii(int nLine) const
  {
    return (m_pLines->aFlags[static_cast<size_t>(nLine)] & CLineSplitter::LINE_NOT_ASCII) != 0;
  }

  // Display texts with tabs expanded to the next multiple of nTabSize columns
  // (0: tabs kept). Always starts from the text as read, so repeating it at
  // any width is harmless.
  void ExpandTabs(unsigned short nTabSize);

  // bDisplay: the display text; otherwise the text as read up to its first
  // NUL. The reference widens the line when it is read; GetLineString gives a
  // text with NULs whole.
  CStringRef GetLineText(int nLine, bool bDisplay) const;
  CString GetLineString(int nLine) const;
  // In characters, as read.
  int GetLineLength(int nLine) const;
  // The characters of the line's display text that are not white space, and
  // that text's length at least, counted on its bytes where they are its
  // characters (ASCII without a NUL, too short to be cut, its tabs shown as
  // spaces); false for any other line.
  bool GetPlainCounts(int nLine, size_t& nNonSpace, size_t& nLeast) const;
  int GetLineCount() const { return static_cast<int>(m_pLines->aStart.size()); }

  bool HasLongLine() const { return m_bHasLongLine; }
  bool HasTooManyLines() const { return m_bHasTooManyLines; }

  // What the matching reads. A read file has exact hashes to come, so a
  // GenerateHash without ignore settings changes nothing.
  bool HasHashes() const { return m_bHashed || m_bHashPending; }
  // Makes the exact hashes still to come of the lines [nFrom, nTo), or of
  // all lines when a range was made before; one thread at a time.
  void MakeHashes(int nFrom, int nTo);
  uint64_t GetLineHash(int nLine) const;
  // Frees exact hashes, which are made again when next asked for: once the
  // lines are matched they only take memory.
  void DropExactHashes();
  // The line's bytes as read, NULs included, without its line end.
  const char* GetLineData(int nLine, size_t& nLength) const
  {
    const size_t i = static_cast<size_t>(nLine);
    nLength = static_cast<size_t>(m_pLines->aLength[i]);
    return m_pText + m_pLines->aStart[i];
  }
  // The bytes of every line kept, line ends included, and whether the last
  // one has an end of its own. None for a file whose lines lie partly in
  // another's text (HasOwnText false): they are in no order there.
  const char* GetLinesBytes(size_t& nBytes) const
  {
    nBytes = m_bLinesElsewhere ? 0 : m_pLines->nEnd;
    return m_pText;
  }
  // The same bytes, held for as long as the answer is kept: a later read of
  // this file takes a block of its own and leaves these as they are. Null
  // when there are none.
  std::shared_ptr<const char> ShareLinesBytes(size_t& nBytes) const;
  bool LastLineEnded() const { return m_bLastLineEnded; }
  // Whether the text ends with a line break (an empty text does not): what
  // the merged text's own end follows.
  bool HasFinalLineBreak() const { return LastLineEnded(); }
  // The lines that end before nOffset with a line end of their own.
  int LinesEndedBefore(size_t nOffset) const;
  // The first line that starts after a line end at or after nOffset.
  int FirstLineAfterEndFrom(size_t nOffset) const;
  // Null when lines match on their exact bytes; otherwise compares two lines
  // as read, skipping white space or folding case in place: no normalised
  // copy of the file is ever made.
  TTextEqual GetMatchEqual() const { return m_pfnMatchEqual; }
  // The normalised bytes of one line. Without ignore settings a reference
  // into the text as read; otherwise a scratch text valid until the next call.
  const char* GetMatchText(int nLine, size_t& nLength) const;

  static uint64_t DefaultHash(const char* pText, size_t nLength);
  // White space as the C library's iswspace tells it (ASCII answered here).
  static bool IsWhiteSpace(wchar_t c)
  {
    if (c >= 0 && c < 128)
      return c == L' ' || (c >= L'\t' && c <= L'\r');
    return IsWideWhiteSpace(c);
  }

protected:
  // For a reader that cut lines itself before the file read them.
  void MarkLongLine() { m_bHasLongLine = true; }

private:
  enum TWiden
  {
    WIDEN_WHOLE,
    WIDEN_TO_NUL,
    WIDEN_SHOWN
  };

  // What the references of GetLineText read: one line widened.
  class CLineSource : public CTextSource
  {
  public:
    CLineSource(const CDiffFile& file, TWiden eWiden) : m_file(file), m_eWiden(eWiden) {}
    const wchar_t* GetText(int32_t nOffset, std::wstring& strScratch) const override;
    CString GetString(int32_t nOffset) const override;

  private:
    const CDiffFile& m_file;
    const TWiden m_eWiden;
  };

  static bool IsWideWhiteSpace(wchar_t c);
  void Clear();
  void ReadBytes(VFH::CReadStream* pStream);
  void ReadWide(VFH::CReadStream* pStream);
  void Reserve(size_t nBytes);
  void GrowText(size_t nCapacity);
  bool IsTextFull(VFH::CReadStream* pStream);
  void SplitText();
  void FindLongLines();
  size_t ShownLength(int nLine, size_t nEnough) const;
  void Widen(int nLine, TWiden eWiden, std::wstring& strOut) const;
  void HashRange(size_t nFrom, size_t nTo);
  size_t Normalise(size_t nLine, char* pOut) const;
  void CheckLine(int nLine) const;
  void AdoptText(const CDiffFile& other);
  void AfterSplit();
  // ReadFileDataLike's parts: the bytes compared with base's while they
  // are the same (true: the same throughout), then the lines placed.
  bool ReadComparing(VFH::CReadStream* pStream, const CDiffFile& base);
  void ShareLinesOf(CDiffFile& base);
  bool IsLineLike(const CDiffFile& base, size_t nLine, size_t nBaseLine) const;
  // The base line with the bytes of line nLine whose next line has the
  // bytes of the next one, from nNext on and fewer than nReach lines after
  // it, or -1; nBytesOf, when still -1, takes the first with the bytes.
  int32_t LikeLine(const CDiffFile& base, size_t nLine, size_t nNext, size_t nReach, int32_t& nBytesOf) const;

  const int m_nMaxLines;
  const int m_nMaxLineLength;
  const THashFunction m_pfnHash;

  // The text as read, in UTF-8: the block, shared with another file that
  // read the same bytes, and where it is.
  std::shared_ptr<char> m_pBlock;
  char* m_pText;
  size_t m_nBytes;
  size_t m_nTextCapacity;
  // Bytes from the stream are decoded strictly (a broken sequence shows as
  // U+FFFD); bytes made from wide characters in the wider form that keeps
  // every value.
  bool m_bStrict;
  // Shared with the block.
  std::shared_ptr<CLineSplitter::TLines> m_pLines;
  bool m_bLastLineEnded;
  // Room asked for after the next text; what files read like this one
  // took of the room after this text.
  size_t m_nSpareRoom;
  size_t m_nSpareUsed;
  // The lines start in another file's block (ReadFileDataLike).
  bool m_bLinesElsewhere;

  unsigned short m_nTabSize;
  bool m_bCutForDisplay;
  CLineSource m_shownSource;
  CLineSource m_readSource;
  TStringHolder m_tShown;
  TStringHolder m_tRead;
  mutable CWideLineCache m_cache;

  CLargePageVector<uint64_t> m_aHash;
  // Exact hashes still to come; those of [m_nHashedFrom, m_nHashedTo) made.
  bool m_bHashPending;
  bool m_bHashed;
  size_t m_nHashedFrom;
  size_t m_nHashedTo;
  bool m_bIgnoreWhitespace;
  bool m_bIgnoreCase;
  TTextEqual m_pfnMatchEqual;
  // One line's normalised text, for GetMatchText.
  mutable std::vector<char> m_aMatchScratch;

  bool m_bHasLongLine;
  bool m_bHasTooManyLines;
};

} // namespace VCM
} // namespace KOLVEX
