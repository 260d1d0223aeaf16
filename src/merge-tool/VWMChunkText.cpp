/*
 * Build turns a chosen side into one or two runs of lines and joins them through Append, which
 * shares one flag across both runs so that line ends fall between lines.
 */
#include "VWMChunkText.h"

#include "VWMMergeData.h"

namespace KOLVEX {
namespace VWM {

using VCM::CDiffFile;
using VCM::TMergeChunk;

namespace {

// A borrowed view of nCount lines of one version from nStart on; with a count of 0 the file is not
// read.
struct TLines
{
  const CDiffFile* pFile;
  int nStart;
  int nCount;
};

void Append(std::string& strText, const TLines& lines, const char* pszLineEnd, bool& bFirst)
{
  for (int k = 0; k < lines.nCount; ++k)
  {
    if (!bFirst)
      strText += pszLineEnd;
    bFirst = false;
    size_t nLength = 0;
    const char* pText = lines.pFile->GetLineData(lines.nStart + k, nLength);
    strText.append(pText, nLength);
  }
}

} // namespace

std::string CChunkText::Build(const CMergeData& data, const TMergeChunk& chunk, TTake eTake, const char* pszLineEnd,
                              VCM::TMergeStatus& tStatus, unsigned int& nCount)
{
  const TLines base = {&data.m_oBase, chunk.nBaseStart, chunk.nBaseCount};
  const TLines file1 = {&data.m_oFile1, chunk.nFile1Start, chunk.nFile1Count};
  const TLines file2 = {&data.m_oFile2, chunk.nFile2Start, chunk.nFile2Count};
  // Stands for "no second side": its count of 0 adds no text and no lines to the total.
  const TLines none = {&data.m_oBase, 0, 0};
  TLines first = none;
  TLines second = none;
  switch (eTake)
  {
  case eTakeBase:
    first = base;
    tStatus = VCM::eMergeBase;
    break;
  case eTakeFile1:
    first = file1;
    tStatus = VCM::eMergeFile1;
    break;
  case eTakeFile2:
    first = file2;
    tStatus = VCM::eMergeFile2;
    break;
  case eTakeFile1Then2:
    first = file1;
    second = file2;
    tStatus = VCM::eMergeFile1And2;
    break;
  case eTakeFile2Then1:
    first = file2;
    second = file1;
    tStatus = VCM::eMergeFile1And2;
    break;
  }
  nCount = static_cast<unsigned int>(first.nCount + second.nCount);
  // A chunk further down starts after the line before it: each of its lines
  // comes after a line end.
  bool bFirst = chunk.nMergeStart <= 0;
  std::string strText;
  Append(strText, first, pszLineEnd, bFirst);
  Append(strText, second, pszLineEnd, bFirst);
  if (chunk.nMergeStart <= 0 && chunk.nMergeCount <= 0 && nCount > 0)
    strText += pszLineEnd;
  return strText;
}

} // namespace VWM
} // namespace KOLVEX
