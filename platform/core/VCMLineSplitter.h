#pragma once
// Splits a large text into lines on several threads while the text is still
// being read. The text is cut into segments of a fixed size; each thread
// takes the next segment read and finds the lines that begin and end inside
// it, hashing each. The line a segment opens with began in an earlier
// segment, so its end is only noted: the owner joins the segments in order
// once every one is split, closing those lines itself.
//
// Between segments the threads read the text's address afresh, so the owner
// may move the text while they are idle (WhileIdle), never otherwise.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CLineSplitter
{
public:
  typedef uint64_t (*THashFunction)(const wchar_t* pText, size_t nLength);

  enum : uint8_t
  {
    LINE_HAS_TAB = 1,
    LINE_HAS_NUL = 2
  };
  static const size_t NO_END = SIZE_MAX;
  // Small enough that the threads stay busy while the stream is read, large
  // enough that few lines cross a segment's border.
  static const size_t SEGMENT_CHARS = size_t(1) << 19;

  // The lines that begin after the segment's first line end and end in it,
  // with where the segment's first and last line ends are.
  struct TSegment
  {
    std::vector<int32_t> aStart;
    std::vector<int32_t> aLength;
    std::vector<uint8_t> aFlags;
    std::vector<uint64_t> aHash;
    // The first and the last LF in the segment; NO_END when it has none.
    size_t nFirstEnd = NO_END;
    size_t nLastEnd = NO_END;
    // Flags of the characters before the first LF (the whole segment when
    // it has none) and after the last one.
    uint8_t nHeadFlags = 0;
    uint8_t nTailFlags = 0;
    size_t nLongest = 0;
    // Lines with a flag or longer than the long-line limit.
    int nSpecial = 0;
    size_t nFirst = 0;
    size_t nEnd = 0;
  };

  // ppText: the owner's pointer to the text, read again for every segment.
  // Lines longer than nLongLimit count as special.
  CLineSplitter(wchar_t* const* ppText, THashFunction pfnHash, size_t nLongLimit);
  // Waits for the threads, dropping any failure.
  ~CLineSplitter();
  CLineSplitter(const CLineSplitter&) = delete;
  CLineSplitter& operator=(const CLineSplitter&) = delete;

  // Splitting starts at nFrom, where the owner's own splitting stopped.
  // False when no thread could start: the owner goes on splitting.
  bool Start(size_t nFrom);
  bool IsRunning() const { return !m_aThreads.empty(); }
  // The first nChars characters are read: every segment they complete is
  // handed to the threads.
  void Hand(size_t nChars);
  // Runs fn once every segment handed over is split.
  template <class F>
  void WhileIdle(F fn)
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this]() { return m_nDone == m_aSegments.size(); });
    fn();
  }
  // The text ends after nChars characters: hands the last segment, waits for
  // every thread and passes on the first failure.
  void Finish(size_t nChars);

  // After Finish, in text order.
  const std::deque<TSegment>& GetSegments() const { return m_aSegments; }

  // Ends the line that starts at nStart at its LF at nEnd: the LF, and a CR
  // right before it, become NULs. Returns the length of the text without them.
  static size_t EndLine(wchar_t* p, size_t nStart, size_t nEnd);
  // The first position from k on, below n, of a character up to CR: where
  // splitting has something to do (a tab, a NUL, a line end); n if none.
  static size_t NextControl(const wchar_t* p, size_t k, size_t n);

private:
  void Run();
  void Split(wchar_t* p, TSegment& segment) const;
  void AddSegment(size_t nEnd);
  void Stop();

  wchar_t* const* const m_ppText;
  const THashFunction m_pfnHash;
  const size_t m_nLongLimit;

  std::mutex m_mutex;
  std::condition_variable m_changed;
  // Segments handed over; a deque, so that adding one moves none a thread
  // is filling.
  std::deque<TSegment> m_aSegments;
  size_t m_nHandedChars;
  size_t m_nTaken;
  size_t m_nDone;
  bool m_bEnd;
  std::exception_ptr m_pFailure;
  std::vector<std::thread> m_aThreads;
};

} // namespace VCM
} // namespace KOLVEX
