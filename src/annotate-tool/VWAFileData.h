#pragma once
// The annotate model of one file: its newest text, line by line, each line
// with the change that brought it in, and the changes of its revision list,
// newest first. Built once from a read stream on the newest text and the
// revision list, then only read.

#include "VCMArray.h"
#include "VCMStringPool.h"
#include "VWAChange.h"
#include "VWALine.h"
#include "VWARevLCS.h"

#include <cstdint>
#include <memory>

namespace KOLVEX {
namespace VFH {
class CReadStream;
class CWriteStream;
} // namespace VFH
namespace VWA {

class IFileDataGeneratorHelper;

class CFileData
{
public:
  CFileData();
  // Reads the stream to its end; the stream, the list and the source stay
  // the caller's. With a tab width above 0 every tab becomes that many
  // spaces. A line is given to the newest revision outside whose common
  // runs with the next older one it lies; a line every run keeps goes to
  // the oldest entry. Throws EBadRevisionList, before the source is asked
  // anything, when the runs of an entry but the last are not ascending and
  // apart on both sides or reach past the largest line number.
  CFileData(VFH::CReadStream* pText, const VCM::CArray<TRevLCS>& aRevisions, IFileDataGeneratorHelper& source,
            int nTabWidth);
  ~CFileData();
  CFileData(const CFileData&) = delete;
  CFileData& operator=(const CFileData&) = delete;

  // One "number:text:change" record per line (numbers from 1, -1 for no
  // change), then one "index:id:name:client:time:extra:description:stream"
  // record per change, the time in UTC. Nothing is quoted: the dump is for
  // reading by eye and by the tests.
  void WriteDataToFiles(VFH::CWriteStream* pLines, VFH::CWriteStream* pChanges) const;

  // Told of each model made (true) and freed (false) by its serial number,
  // on the thread that makes or frees it: a model passes between a task,
  // a node and a window, and each road must free it exactly once. Null for
  // none, as in the program.
  typedef void (*TLifeHook)(uint64_t nSerial, bool bMade);
  static void SetLifeHook(TLifeHook pfnHook);
  uint64_t GetSerial() const { return m_nSerial; }

  VCM::CArray<TLine> aLines;
  VCM::CArray<TChange> aChanges;
  VCM::CStringPool oStringPool;
  // Tab-width spaces, or null.
  std::unique_ptr<wchar_t[]> pszTabText;

private:
  static uint64_t Made();

  uint64_t m_nSerial = Made();

  void ReadLines(VFH::CReadStream* pText);
  void Attribute(const VCM::CArray<TRevLCS>& aRevisions, IFileDataGeneratorHelper& source);
};

// Newest first, for CArray::Sort: -1 when the first is newer, 1 when older,
// 0 for equal times. An unset time is older than every set one.
int CompareChanges(const TChange* pFirst, const TChange* pSecond);

} // namespace VWA
} // namespace KOLVEX
