// kvx-diffdump: prints the runs, rows, blocks and totals of the diff data
// for two UTF-8 files, so the golden cases can pin them as text.
//
//   kvx-diffdump [--ws] [--case] [--percent P] [--tab T] [--runs]
//                [--merge CHUNKS] LEFT RIGHT
//
// --merge reads chunks, nine integers a line, and shows LEFT and RIGHT as
// file 1 and file 2 of a merge result instead of comparing them.

#include "VCMDiffFile.h"
#include "VCMString.h"
#include "VFHMemReadStream.h"
#include "VWMMergeData.h"
#include "VWXDiffData.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using KOLVEX::VCM::CDiffFile;
using KOLVEX::VCM::CString;
using KOLVEX::VWX::CDiffData;

namespace {

// Holds the parsed command line; the initial values apply where a flag is absent. A non-empty
// strChunks is what switches Run from comparing two files to showing a merge result.
struct TOptions
{
  bool bWhitespace = false;
  bool bCase = false;
  unsigned short nPercent = 50;
  unsigned short nTab = 4;
  bool bRuns = false;
  std::string strChunks;
  std::string strLeft;
  std::string strRight;
};

// Returns the exit code 2, so main can tell a wrong command line from the 1 it gives for
// unreadable input.
int Usage()
{
  std::fputs("usage: kvx-diffdump [--ws] [--case] [--percent P] [--tab T] [--runs] [--merge CHUNKS] LEFT RIGHT\n",
             stderr);
  return 2;
}

// Accepts decimal numbers from 0 to 65535 that fill the whole text, and leaves nValue alone on
// failure. "8" gives 8; "8x" fails because parsing stops at the x, and "" fails because it stops
// where it started. A number too large for long is clamped by strtol and then fails the range
// test.
bool ParseNumber(const char* pszText, unsigned short& nValue)
{
  char* pszEnd = nullptr;
  long nParsed = std::strtol(pszText, &pszEnd, 10);
  if (pszEnd == pszText || *pszEnd != '\0' || nParsed < 0 || nParsed > 65535)
    return false;
  nValue = static_cast<unsigned short>(nParsed);
  return true;
}

bool ParseOptions(int argc, char** argv, TOptions& options)
{
  std::vector<std::string> aFiles;
  for (int k = 1; k < argc; ++k)
  {
    std::string strArg = argv[k];
    // A value option standing last has no value to take. It then falls through to the test for a
    // leading "--" and is refused, so argv[++k] stays within the arguments.
    bool bHasValue = k + 1 < argc;
    if (strArg == "--ws")
      options.bWhitespace = true;
    else if (strArg == "--case")
      options.bCase = true;
    else if (strArg == "--runs")
      options.bRuns = true;
    else if (strArg == "--percent" && bHasValue)
    {
      if (!ParseNumber(argv[++k], options.nPercent))
        return false;
    }
    else if (strArg == "--tab" && bHasValue)
    {
      if (!ParseNumber(argv[++k], options.nTab))
        return false;
    }
    else if (strArg == "--merge" && bHasValue)
      options.strChunks = argv[++k];
    else if (strArg.rfind("--", 0) == 0)
      return false;
    else
      aFiles.push_back(strArg);
  }
  // Order matters here: the first plain argument is the left file, the second the right one.
  if (aFiles.size() != 2)
    return false;
  options.strLeft = aFiles[0];
  options.strRight = aFiles[1];
  return true;
}

bool ReadBytes(const std::string& strPath, std::string& strBytes)
{
  // Binary mode keeps CR and LF as they are in the file, since line ends are part of what is being
  // compared.
  std::ifstream in(strPath, std::ios::binary);
  if (!in)
    return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  strBytes = buffer.str();
  return true;
}

// UTF-8 file to wide characters, read through a memory stream as the text
// diff reads its files.
bool ReadFile(const std::string& strPath, CDiffFile& file, bool bDisplay)
{
  std::string strBytes;
  if (!ReadBytes(strPath, strBytes))
  {
    std::fprintf(stderr, "kvx-diffdump: cannot read %s\n", strPath.c_str());
    return false;
  }
  // Stays empty for an empty file, which skips the decoding and still goes through the stream with
  // a size of 0.
  std::wstring strText;
  if (!strBytes.empty())
    strText = CString::FromUTF8Strict(strBytes).ToStdWstring();
  // The stream takes its size in bytes, not characters: 10 characters are 40 bytes where wchar_t
  // has four. strText must stay alive until ReadFileData returns.
  KOLVEX::VFH::CMemReadStream stream(strText.data(), strText.size() * sizeof(wchar_t), false);
  file.ReadFileData(&stream, bDisplay);
  return true;
}

// Fails on an unreadable file or on a line with one to eight integers; blank lines are skipped.
// Chunks added before a bad line stay in merge, so the caller has to give up on it after a false.
bool ReadChunks(const std::string& strPath, KOLVEX::VWM::CMergeData& merge)
{
  std::ifstream in(strPath);
  if (!in)
    return false;
  std::string strLine;
  while (std::getline(in, strLine))
  {
    std::istringstream fields(strLine);
    int a[9];
    int nRead = 0;
    // The bound is tested before the extraction, so a[9] is never written and anything after the
    // ninth integer is ignored.
    while (nRead < 9 && fields >> a[nRead])
      ++nRead;
    if (nRead == 0)
      continue;
    if (nRead != 9)
      return false;
    KOLVEX::VCM::TMergeChunk chunk;
    // Field order is the status, then start and count for the base, file 1, file 2 and the merged
    // text. In "0 4 1 4 2 4 1 4 2" the base has one line from 4 and file 1 two lines from 4.
    chunk.tStatus = static_cast<KOLVEX::VCM::TMergeStatus>(a[0]);
    chunk.nBaseStart = a[1];
    chunk.nBaseCount = a[2];
    chunk.nFile1Start = a[3];
    chunk.nFile1Count = a[4];
    chunk.nFile2Start = a[5];
    chunk.nFile2Count = a[6];
    chunk.nMergeStart = a[7];
    chunk.nMergeCount = a[8];
    merge.m_arrMergeChunks.Add(chunk);
  }
  return true;
}

// Prints one line such as "blocks 2-4 9-9", both ends as stored; without blocks just the name
// remains.
void PrintBlocks(const char* pszName, const KOLVEX::VCM::CArray<CDiffData::TLineBlock>& arrBlocks)
{
  std::printf("%s", pszName);
  for (int b = 0; b < arrBlocks.GetCount(); ++b)
    std::printf(" %u-%u", arrBlocks[b].m_nFirst, arrBlocks[b].m_nLast);
  std::printf("\n");
}

void Print(const CDiffData& data, const TOptions& options)
{
  if (options.bRuns)
  {
    for (int k = 0; k < data.m_arrLCS.GetCount(); ++k)
    {
      const KOLVEX::VCM::TLCSSequence& run = data.m_arrLCS[k];
      std::printf("run %d %d %d\n", run.nLeftStart, run.nRightStart, run.nCount);
    }
  }
  for (int r = 0; r < data.m_arrLinePairs.GetCount(); ++r)
  {
    const CDiffData::TLinePair& row = data.m_arrLinePairs[r];
    // An empty edit script prints as "-", which keeps five fields in every row.
    std::string strScript = row.m_refEdits.GetString().ToUTF8String();
    std::printf("%d %d %d %d %s\n", r, static_cast<int>(row.m_eStatus), row.m_nLine1, row.m_nLine2,
                strScript.empty() ? "-" : strScript.c_str());
  }
  PrintBlocks("blocks", data.m_arrDiffBlocks);
  PrintBlocks("conflicts", data.m_arrConflictBlocks);
  std::printf("totals diff=%d conflict=%d longline=%d toomany=%d\n", data.GetDiffTotal(), data.GetConflictTotal(),
              data.HasLongLine() ? 1 : 0, data.HasTooManyLines() ? 1 : 0);
}

int Run(const TOptions& options)
{
  CDiffData data;
  if (!options.strChunks.empty())
  {
    // Only file 1 and file 2 are loaded; the base in this model stays empty, and the chunks come
    // from the file instead of a merge run.
    KOLVEX::VWM::CMergeData merge;
    if (!ReadFile(options.strLeft, merge.m_oFile1, false) || !ReadFile(options.strRight, merge.m_oFile2, false))
      return 1;
    if (!ReadChunks(options.strChunks, merge))
    {
      std::fprintf(stderr, "kvx-diffdump: bad chunk file %s\n", options.strChunks.c_str());
      return 1;
    }
    data.GenerateLinePairs(&merge, options.bCase, options.nPercent, options.nTab);
    Print(data, options);
    return 0;
  }
  CDiffFile left;
  CDiffFile right;
  if (!ReadFile(options.strLeft, left, true) || !ReadFile(options.strRight, right, true))
    return 1;
  // Both sides need the same flags, as hashes made under different rules would not match for equal
  // lines. The white space flag acts through these hashes alone; GenerateLinePairs is not given
  // it.
  left.GenerateHash(options.bWhitespace, options.bCase);
  right.GenerateHash(options.bWhitespace, options.bCase);
  data.GenerateLinePairs(left, right, options.bCase, options.nPercent, options.nTab);
  Print(data, options);
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  TOptions options;
  if (!ParseOptions(argc, argv, options))
    return Usage();
  // Errors the library throws, from decoding or from comparing, end as a message and exit code 1
  // instead of terminating the program.
  try
  {
    return Run(options);
  }
  catch (const KOLVEX::EBaseException& e)
  {
    std::fprintf(stderr, "kvx-diffdump: %s\n", e.GetErrorMessage().ToUTF8String().c_str());
    return 1;
  }
}
