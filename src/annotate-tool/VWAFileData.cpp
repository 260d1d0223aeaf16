#include "VWAFileData.h"

#include "VFHReadStream.h"
#include "VWAFileDataGeneratorHelper.h"

#include <list>

namespace KOLVEX {
namespace VWA {

namespace {

const int32_t NO_CHANGE = -1;

} // namespace

// Maps a line of the revision being walked to a line of the newest text:
// shifts that apply from a position on, positions in ascending order and
// in the walked revision's coordinates. Positions are unsigned and wrap.
class CFileData::CLineOffsetAdjuster
{
public:
  void AddOffset(uint32_t nPosition, int32_t nDelta)
  {
    auto it = m_lstNodes.begin();
    while (it != m_lstNodes.end() && it->nPosition < nPosition)
      ++it;
    if (it == m_lstNodes.end())
    {
      m_lstNodes.push_back({nPosition, nDelta});
      return;
    }
    // The older nodes move into the coordinates of the walked revision.
    for (auto later = it; later != m_lstNodes.end(); ++later)
      later->nPosition -= static_cast<uint32_t>(nDelta);
    m_lstNodes.insert(it, {nPosition, nDelta});
  }

  uint32_t AdjustLine(uint32_t nLine) const
  {
    uint32_t nResult = nLine;
    for (const TNode& node : m_lstNodes)
    {
      if (node.nPosition > nLine || (node.nPosition == nLine && node.nDelta <= 0))
        break;
      nResult += static_cast<uint32_t>(node.nDelta);
    }
    return nResult;
  }

private:
  struct TNode
  {
    uint32_t nPosition;
    int32_t nDelta;
  };
  std::list<TNode> m_lstNodes;
};

CFileData::CFileData() = default;

CFileData::CFileData(VFH::CReadStream* pText, const VCM::CArray<TRevLCS>& aRevisions,
                     IFileDataGeneratorHelper& source, int nTabWidth)
{
  if (nTabWidth > 0)
  {
    pszTabText.reset(new wchar_t[nTabWidth + 1]);
    for (int i = 0; i < nTabWidth; ++i)
      pszTabText[i] = L' ';
    pszTabText[nTabWidth] = L'\0';
  }
  ReadLines(pText);
  Attribute(aRevisions, source);
}

CFileData::~CFileData() = default;

void CFileData::ReadLines(VFH::CReadStream* pText)
{
  if (pText == nullptr)
    return;
  VCM::CString strLine;
  while (pText->ReadLine(strLine))
  {
    wxString strText = strLine;
    if (pszTabText)
      strText.Replace(L"\t", pszTabText.get());
    TLine line;
    line.oText = oStringPool.AddString(strText);
    line.nChangeIndex = NO_CHANGE;
    aLines.Add(line);
  }
}

void CFileData::Attribute(const VCM::CArray<TRevLCS>& aRevisions, IFileDataGeneratorHelper& source)
{
  CLineOffsetAdjuster adjuster;
  const int nCount = aRevisions.GetCount();
  for (int i = 0; i < nCount - 1; ++i)
  {
    const TRevLCS& revision = aRevisions[i];
    aChanges.Add(source.GetChangeInfo(revision.nChangeID, revision.nRevision, oStringPool));
    AttributeGaps(revision, i, adjuster);
  }
  if (nCount < 1)
    return;
  const TRevLCS& base = aRevisions[nCount - 1];
  aChanges.Add(source.GetChangeInfo(base.nChangeID, base.nRevision, oStringPool));
  for (int n = 0; n < aLines.GetCount(); ++n)
    if (aLines[n].nChangeIndex == NO_CHANGE)
      aLines[n].nChangeIndex = nCount - 1;
}

// The lines of the newest text that lie outside every common run of this
// revision and the next older one came in with this revision, unless a
// newer one claimed them.
void CFileData::AttributeGaps(const TRevLCS& revision, int32_t nChange, CLineOffsetAdjuster& adjuster)
{
  int32_t nPrevDelta = 0;
  uint32_t nPrevEnd = 0;
  uint32_t nCursor = 0;
  const uint32_t nLines = static_cast<uint32_t>(aLines.GetCount());
  for (int r = 0; r < revision.aRuns.GetCount(); ++r)
  {
    const VCM::TLCSSequence& run = revision.aRuns[r];
    const uint32_t nNewer = static_cast<uint32_t>(run.nLeftStart);
    const uint32_t nOlder = static_cast<uint32_t>(run.nRightStart);
    const int32_t nDelta = static_cast<int32_t>(nNewer - nOlder);
    if (nDelta != nPrevDelta)
      adjuster.AddOffset(nPrevEnd, static_cast<int32_t>(static_cast<uint32_t>(nDelta) - static_cast<uint32_t>(nPrevDelta)));
    const uint32_t nStart = adjuster.AdjustLine(nOlder);
    for (uint32_t n = nCursor; n < nStart && n < nLines; ++n)
      if (aLines[static_cast<int>(n)].nChangeIndex == NO_CHANGE)
        aLines[static_cast<int>(n)].nChangeIndex = nChange;
    nPrevEnd = nOlder + static_cast<uint32_t>(run.nCount);
    nCursor = adjuster.AdjustLine(nPrevEnd);
    nPrevDelta = nDelta;
  }
}

int CompareChanges(const TChange* pFirst, const TChange* pSecond)
{
  return static_cast<int32_t>(pSecond->oTimestamp.GetUTC() - pFirst->oTimestamp.GetUTC());
}

} // namespace VWA
} // namespace KOLVEX
