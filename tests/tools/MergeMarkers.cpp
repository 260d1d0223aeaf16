/*
 * Walks the chunks of a merge model in order and appends each one's lines to a single string,
 * taken from the file or files its status picks. Write empties the string and adds the marker
 * lines; AppendLines copies a range of lines and puts back their breaks. The model is only read,
 * so its files and chunks must be complete before the call.
 */
#include "MergeMarkers.h"

namespace KOLVEX {
namespace TEST {

using VCM::TMergeChunk;

// A count of 0 appends nothing, which leaves two marker lines directly after each other.
void CMergeMarkers::AppendLines(const VCM::CDiffFile& file, int nStart, int nCount, std::string& strOut)
{
  for (int i = nStart; i < nStart + nCount; ++i)
  {
    size_t nLength = 0;
    const char* pText = file.GetLineData(i, nLength);
    strOut.append(pText, nLength);
    if (i + 1 < file.GetLineCount() || file.HasFinalLineBreak())
      strOut += '\n';
  }
}

void CMergeMarkers::Write(const VWM::CMergeData& model, const std::string& strBaseLabel,
                          const std::string& strFile1Label, const std::string& strFile2Label, std::string& strOut)
{
  strOut.clear();
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
  {
    const TMergeChunk& chunk = model.m_arrMergeChunks[i];
    switch (chunk.tStatus)
    {
    case VCM::eMergeConflict:
      strOut += "<<<<<<< " + strFile1Label + "\n";
      AppendLines(model.m_oFile1, chunk.nFile1Start, chunk.nFile1Count, strOut);
      strOut += "||||||| " + strBaseLabel + "\n";
      AppendLines(model.m_oBase, chunk.nBaseStart, chunk.nBaseCount, strOut);
      strOut += "=======\n";
      AppendLines(model.m_oFile2, chunk.nFile2Start, chunk.nFile2Count, strOut);
      strOut += ">>>>>>> " + strFile2Label + "\n";
      break;
    case VCM::eMergeFile1And2:
      strOut += "<<<<<<< " + strBaseLabel + "\n";
      AppendLines(model.m_oBase, chunk.nBaseStart, chunk.nBaseCount, strOut);
      strOut += "=======\n";
      AppendLines(model.m_oFile2, chunk.nFile2Start, chunk.nFile2Count, strOut);
      strOut += ">>>>>>> " + strFile2Label + "\n";
      break;
    case VCM::eMergeFile1:
      AppendLines(model.m_oFile1, chunk.nFile1Start, chunk.nFile1Count, strOut);
      break;
    case VCM::eMergeBase:
      AppendLines(model.m_oBase, chunk.nBaseStart, chunk.nBaseCount, strOut);
      break;
    // Unchanged text comes from file 2, which shows where the files differ only in ignored white
    // space or case.
    case VCM::eMergeUnchanged:
    case VCM::eMergeFile2:
      AppendLines(model.m_oFile2, chunk.nFile2Start, chunk.nFile2Count, strOut);
      break;
    }
  }
}

} // namespace TEST
} // namespace KOLVEX
