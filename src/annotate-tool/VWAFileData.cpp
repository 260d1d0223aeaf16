/*
 * Builds the annotated text, in which a line carries the index of the change it is attributed to.
 * The constructor checks the runs first, so a bad list throws before the text is read; it then
 * reads the lines into the string pool and goes through the revisions, newest first, leaving the
 * unclaimed lines to the oldest. An entry's index in the revision list is also its change's index
 * in aChanges, and that is what nChangeIndex refers to.
 */
#include "VWAFileData.h"

#include "VFHReadStream.h"
#include "VFHWriteStream.h"
#include "VWABadRevisionList.h"
#include "VWAFileDataGeneratorHelper.h"
#include "VWALineIntervals.h"

#include <wx/datetime.h>

#include <atomic>

namespace KOLVEX {
namespace VWA {

namespace {

const int32_t NO_CHANGE = -1;
const uint64_t LINE_LIMIT = uint64_t(1) << 32;

// The runs of one entry as the walk needs them: each inside the line
// numbers, and ascending and apart in both texts. A zero-length run (the
// closing run the engine ends with) is only held to the order.
void CheckRuns(const TRevLCS& entry, int nEntry)
{
  uint64_t nNewerFree = 0;
  uint64_t nOlderFree = 0;
  for (int r = 0; r < entry.aRuns.GetCount(); ++r)
  {
    const VCM::TLCSSequence& run = entry.aRuns[r];
    const uint64_t nNewer = static_cast<uint32_t>(run.nLeftStart);
    const uint64_t nOlder = static_cast<uint32_t>(run.nRightStart);
    const uint64_t nCount = static_cast<uint32_t>(run.nCount);
    // Added in 64 bits, so the sums cannot wrap. The end is exclusive and may equal the limit.
    if (nNewer + nCount > LINE_LIMIT || nOlder + nCount > LINE_LIMIT)
      throw EBadRevisionList(nEntry, wxString::Format(L"run %d reaches past the last line number", r));
    // After a run of 5 lines at 0, the next must start at 5 or later in both texts.
    if (nNewer < nNewerFree || nOlder < nOlderFree)
      throw EBadRevisionList(nEntry, wxString::Format(L"run %d overlaps or precedes the one before it", r));
    nNewerFree = nNewer + nCount;
    nOlderFree = nOlder + nCount;
  }
}

std::atomic<CFileData::TLifeHook> s_pfnLifeHook{nullptr};

} // namespace

CFileData::CFileData() = default;

CFileData::CFileData(VFH::CReadStream* pText, const VCM::CArray<TRevLCS>& aRevisions, IFileDataGeneratorHelper& source,
                     int nTabWidth)
{
  // The oldest entry's runs are never read, so they are never checked.
  for (int i = 0; i + 1 < aRevisions.GetCount(); ++i)
    CheckRuns(aRevisions[i], i);
  if (nTabWidth > 0)
  {
    // As many spaces as the tab width, plus the closing zero. ReadLines puts all of them in place
    // of a tab, whatever its column: at width 4 a tab after one letter still becomes four spaces.
    pszTabText.reset(new wchar_t[nTabWidth + 1]);
    for (int i = 0; i < nTabWidth; ++i)
      pszTabText[i] = L' ';
    pszTabText[nTabWidth] = L'\0';
  }
  ReadLines(pText);
  Attribute(aRevisions, source);
}

CFileData::~CFileData()
{
  if (const TLifeHook pfnHook = s_pfnLifeHook.load())
    pfnHook(m_nSerial, false);
}

void CFileData::SetLifeHook(TLifeHook pfnHook)
{
  s_pfnLifeHook.store(pfnHook);
}

uint64_t CFileData::Made()
{
  static std::atomic<uint64_t> s_nLast{0};
  // An atomic increment, so two threads never get the same serial; the first is 1.
  const uint64_t nSerial = ++s_nLast;
  if (const TLifeHook pfnHook = s_pfnLifeHook.load())
    pfnHook(nSerial, true);
  return nSerial;
}

void CFileData::ReadLines(VFH::CReadStream* pText)
{
  if (pText == nullptr)
    return;
  VCM::CString strLine;
  while (pText->ReadLine(strLine))
  {
    wxString strText = strLine;
    if (pszTabText && strText.find(L'\t') != wxString::npos)
      strText.Replace(L"\t", pszTabText.get());
    TLine line;
    line.oText = oStringPool.AddString(strText);
    line.nChangeIndex = NO_CHANGE;
    aLines.Add(line);
  }
}

void CFileData::Attribute(const VCM::CArray<TRevLCS>& aRevisions, IFileDataGeneratorHelper& source)
{
  const int nCount = aRevisions.GetCount();
  CLineIntervals unclaimed(static_cast<uint32_t>(aLines.GetCount()));
  for (int i = 0; i < nCount; ++i)
  {
    const TRevLCS& entry = aRevisions[i];
    aChanges.Add(source.GetChangeInfo(entry.nChangeID, entry.nRevision, oStringPool));
    // A single entry goes straight to Finish with index 0. With no entries at all the loop does
    // not run and the lines keep NO_CHANGE.
    if (i + 1 < nCount)
      unclaimed.Walk(entry.aRuns, i, aLines);
    else
      unclaimed.Finish(i, aLines);
  }
}

void CFileData::WriteDataToFiles(VFH::CWriteStream* pLines, VFH::CWriteStream* pChanges) const
{
  for (int n = 0; n < aLines.GetCount(); ++n)
  {
    // Lines count from 1 and changes from 0: a first line "int a;" from the newest change is
    // written as 1:int a;:0.
    const wxString strRecord =
      wxString::Format(L"%d:%s:%d", n + 1, wxString(aLines[n].oText.GetString()), aLines[n].nChangeIndex);
    pLines->WriteLine(strRecord.wc_str(), strRecord.length(), true);
  }
  for (int i = 0; i < aChanges.GetCount(); ++i)
  {
    const TChange& change = aChanges[i];
    const wxString strRecord =
      wxString::Format(L"%d:%d:%s:%s:%s:%s:%s:%s", i, static_cast<int32_t>(change.nChangeID),
                       wxString(change.oName.GetString()), wxString(change.oClient.GetString()),
                       wxString(change.oTimestamp.Format(wxDateTime::UTC)), wxString(change.oExtraText.GetString()),
                       wxString(change.oDescription.GetString()), wxString(change.oStream.GetString()));
    pChanges->WriteLine(strRecord.wc_str(), strRecord.length(), true);
  }
}

int CompareChanges(const TChange* pFirst, const TChange* pSecond)
{
  const bool bFirstSet = pFirst->oTimestamp.IsSet();
  const bool bSecondSet = pSecond->oTimestamp.IsSet();
  // A change with a time sorts before one without; two without a time count as equal.
  if (bFirstSet != bSecondSet)
    return bFirstSet ? -1 : 1;
  if (!bFirstSet)
    return 0;
  const int64_t nFirst = pFirst->oTimestamp.GetUTC();
  const int64_t nSecond = pSecond->oTimestamp.GetUTC();
  if (nFirst == nSecond)
    return 0;
  // Compared, not subtracted, because a 64-bit difference need not fit the int returned. Times 200
  // and 100 give -1, the newer first.
  return nFirst > nSecond ? -1 : 1;
}

} // namespace VWA
} // namespace KOLVEX
