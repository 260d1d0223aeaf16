#pragma once
// The model of one three-way merge of a text file: the base, file 1 and file
// 2 as loaded texts, the merge engine's chunks, and the bookkeeping that
// keeps the chunks in step with the merged text while the user takes sides
// and types in the result pane. It also decides the encoding and the
// line-end kind of the saved result.
//
// The chunks' merged-text fields (nMergeStart, nMergeCount) say where each
// chunk sits in the result; every operation keeps chunk k + 1 starting where
// chunk k ends. Line numbers are 0-based. Nothing here reports errors: an
// index outside the chunk list raises the array's index exception.
//
// No wx GUI: the model lives in a library of its own, which the diff rows
// read without the merge window.

#include "VCMArray.h"
#include "VCMDiffFile.h"
#include "VCMMap.h"
#include "VCMMergeManager.h"
#include "VCMString.h"
#include "VFHEncoding.h"
#include "VWMModifiedLines.h"
#include "VWMResultBytes.h"

#include <functional>
#include <string>

namespace KOLVEX {
namespace VFH {
class CReadStream;
}
namespace VWM {

class CMergeData : public VCM::CMergeManager
{
public:
  typedef VCM::CArray<TModifiedLines> TRanges;

  CMergeData();
  ~CMergeData() override;
  CMergeData(const CMergeData&) = delete;
  CMergeData& operator=(const CMergeData&) = delete;

  // Loads the three texts, in the order base, file 1, file 2 (a null stream
  // reads as an empty text), and decides the result's encoding and line
  // ends. The streams stay the caller's.
  void Init(VFH::CReadStream* pBase, VFH::CReadStream* pFile1, VFH::CReadStream* pFile2);
  // Merges again under the settings; forgets the typed lines and the kept
  // result text.
  void GenerateMergeChunks(bool bIgnoreWhitespace, bool bIgnoreCase);
  bool HasConflict() const;

  // The lines of the two files beside a merged line, and back.
  bool GetFile12LinesFromMerge(unsigned int nMergeLine, int& nFile1Line, int& nFile2Line) const;
  bool GetChunkFromFile12(int nFile1Line, int nFile2Line, int& nIndex, VCM::TMergeChunk*& pChunk);
  bool GetMergeLineFromFile12(int nFile1Line, int nFile2Line, unsigned int& nMergeLine) const;

  // The status of a merged line's chunk, and whether the user typed into it.
  bool GetMergeLineStatus(unsigned int nMergeLine, VCM::TMergeStatus& tStatus, bool& bModified) const;
  // The user typed nCount lines from nMergeLine on.
  void SetModifiedLines(unsigned int nMergeLine, unsigned int nCount);
  void UnsetModifiedLinesFromChunk(int nIndex);
  // A side was taken: the chunk now holds nNewCount merged lines.
  void PropogateMergeLineCountChanges(int nIndex, unsigned int nNewCount);
  // The user inserted (nDelta > 0) or removed whole lines at nMergeLine.
  void OnMergeLineCountChange(unsigned int nMergeLine, int nDelta);
  // Takes the lines [nLine, nLine + nCount) out of the ranges' counts; the
  // starts stay. True when a range changed.
  bool DeleteForModifiedLines(TRanges& ranges, unsigned int nLine, int nCount);

  // Set by the merge control once the result pane was filled from the chunks.
  bool IsPopulated() const { return m_bPopulated; }
  void SetPopulated(bool bPopulated) { m_bPopulated = bPopulated; }
  VFH::TEncoding GetResultEncoding() const { return m_nResultEncoding; }
  // LF line ends for the result; false: CR LF.
  bool IsResultLF() const { return m_bResultLF; }

  // The first merged text, as the result pane's filling makes it: each
  // chunk's chosen lines (a conflict as empty lines, as many as its longer
  // side), the chunks' merged-text fields written on the way. Lines are
  // joined by the result's line end; the text ends with one when the
  // version that gave its last line had one there.
  void BuildResultText(VCM::CString& strText);
  // The same text as UTF-8 bytes, the lines as read: what a styled text
  // control takes without a wide copy of the whole file (a million lines
  // would cost four bytes a character more).
  void BuildResultText(std::string& strText);
  // The same bytes, shared with the version they are when the merged text is
  // one version's text as read: every line of it in order, its line ends
  // those of the result and its final break where the result has one.
  void BuildResultText(CResultBytes& result);
  // The version's own bytes when the merged text is one version's text as
  // read (as above); false, and nothing shared, otherwise.
  bool ShareResultText(CResultBytes& result);
  // The UTF-8 bytes handed on in pieces as they are made, for a reader
  // that keeps them itself: no copy of the whole text is held.
  void WriteResultText(const std::function<void(const char*, size_t)>& fnWrite);
  // What the merged bytes take about: file 2's lines with a line end each,
  // and a sixteenth more.
  size_t GetResultTextBound() const;
  // What the merged bytes take exactly, counted by the same walk that writes
  // them (the chunks' merged-text fields written on the way).
  size_t GetResultTextSize();

  // The merged text as the result pane last held it, its UTF-8 bytes, for
  // a second display of the same model; a new merge forgets it. Bytes as
  // the pane holds them: a wide copy would take four bytes a character, and
  // making it took two more such copies on the way.
  void SetResultText(std::string strBytes);
  const std::string& GetResultText() const { return m_strResultText; }
  bool HasResultText() const { return m_bHasResultText; }

  // The ranges typed into a chunk, as a copy; false when there are none.
  bool GetModifiedLines(int nIndex, TRanges& ranges) const;

  VCM::CDiffFile m_oBase;
  VCM::CDiffFile m_oFile1;
  VCM::CDiffFile m_oFile2;

private:
  // The first chunk holding the merged line, or -1.
  int FindChunk(unsigned int nMergeLine) const;
  // The first chunk whose merged lines end after the line (bAtEnd: at or after).
  int FindChunkEndingAfter(unsigned int nMergeLine, bool bAtEnd) const;
  void SetResultKind(VFH::CReadStream* apStreams[3]);
  bool IsLineEnded(const VCM::CDiffFile& file, int nLine) const;
  // Writes the chunks' merged-text fields and hands each merged line to
  // fnLine (null: a conflict's empty line) with whether a line end comes
  // before it; answers whether the text ends with a line end.
  template <class F>
  bool WalkResult(F fnLine);
  const VCM::CDiffFile& SupplierOf(const VCM::TMergeChunk& chunk, int& nStart, int& nCount) const;
  bool EndsWithBreak(const VCM::TMergeChunk& chunk) const;
  // The version whose bytes as read are the merged text, or null.
  const VCM::CDiffFile* WholeVersion() const;
  static bool IsBytesOfLines(const VCM::CDiffFile& file, bool bLF);

  VCM::CMap<int, TRanges> m_mapModifiedLines;
  bool m_bPopulated;
  VFH::TEncoding m_nResultEncoding;
  bool m_bResultLF;

  std::string m_strResultText;
  bool m_bHasResultText;
};

} // namespace VWM
} // namespace KOLVEX
