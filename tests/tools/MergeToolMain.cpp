// kvx-merge: merges three text files through the merge model and prints its
// chunks, so tests pin the engine and the model as text and compare them
// with other tools.
//
//   kvx-merge [--ws] [--case] [--out FILE] [--markers] [--script FILE]
//             [--dump-model] BASE FILE1 FILE2
//
// Prints one line per chunk, "k status b=start+count f1=... f2=... m=...",
// then "conflict=0|1 encoding=N lf=0|1". --out writes the first merged text
// in the result's encoding; --markers prints the merged text with its changes
// bracketed instead of the chunks; --script runs model calls, one a line,
// printing their answers; --dump-model prints the chunks and typed ranges
// after the script.

#include "KVXBaseException.h"
#include "MergeMarkers.h"
#include "VCMString.h"
#include "VFHFileReadStream.h"
#include "VFHTextCodec.h"
#include "VWMMergeData.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using KOLVEX::VCM::CString;
using KOLVEX::VCM::TMergeChunk;
using KOLVEX::VFH::CFileReadStream;
using KOLVEX::VWM::CMergeData;

namespace {

// An empty strOut or strScript means the option was not given. aFiles keeps the order of the
// command line: base, file 1, file 2.
struct TOptions
{
  bool bWhitespace = false;
  bool bCase = false;
  bool bMarkers = false;
  bool bDumpModel = false;
  std::string strOut;
  std::string strScript;
  std::vector<std::string> aFiles;
};

int Usage()
{
  std::fputs("usage: kvx-merge [--ws] [--case] [--out FILE] [--markers] [--script FILE] [--dump-model] "
             "BASE FILE1 FILE2\n",
             stderr);
  return 2;
}

// An option needing a value fails when it stands last, as it falls through to the test for a
// leading dash. A lone "-" passes as a file name. Exactly three names are required.
bool ParseOptions(int argc, char** argv, TOptions& options)
{
  for (int i = 1; i < argc; ++i)
  {
    const std::string strArg = argv[i];
    if (strArg == "--ws")
      options.bWhitespace = true;
    else if (strArg == "--case")
      options.bCase = true;
    else if (strArg == "--markers")
      options.bMarkers = true;
    else if (strArg == "--dump-model")
      options.bDumpModel = true;
    else if ((strArg == "--out" || strArg == "--script") && i + 1 < argc)
      (strArg == "--out" ? options.strOut : options.strScript) = argv[++i];
    else if (!strArg.empty() && strArg[0] == '-' && strArg != "-")
      return false;
    else
      options.aFiles.push_back(strArg);
  }
  return options.aFiles.size() == 3;
}

std::string RangeOf(int nStart, int nCount)
{
  return std::to_string(nStart) + "+" + std::to_string(nCount);
}

void PrintChunks(const CMergeData& model)
{
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
  {
    const TMergeChunk& c = model.m_arrMergeChunks[i];
    std::printf("%d %d b=%s f1=%s f2=%s m=%s\n", i, static_cast<int>(c.tStatus),
                RangeOf(c.nBaseStart, c.nBaseCount).c_str(), RangeOf(c.nFile1Start, c.nFile1Count).c_str(),
                RangeOf(c.nFile2Start, c.nFile2Count).c_str(), RangeOf(c.nMergeStart, c.nMergeCount).c_str());
  }
}

// Repeats the chunk list under the heading "model", so it can be told from the list printed before
// the script. A chunk with typed ranges follows as "modified 2 {0,1} {4,2}", each pair a start and
// a count; chunks without any are left out.
void DumpModel(const CMergeData& model)
{
  std::puts("model");
  PrintChunks(model);
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
  {
    CMergeData::TRanges ranges;
    if (!model.GetModifiedLines(i, ranges))
      continue;
    std::printf("modified %d", i);
    for (int k = 0; k < ranges.GetCount(); ++k)
      std::printf(" {%u,%u}", ranges[k].nStart, ranges[k].nCount);
    std::puts("");
  }
}

// One model call; false when the line is no call.
bool RunCall(CMergeData& model, const std::string& strLine)
{
  // The line is a name followed by one or two integers. Calls that change the model print nothing;
  // those that ask it something print one line, which repeats their arguments.
  std::istringstream in(strLine);
  std::string strCall;
  long a = 0;
  long b = 0;
  in >> strCall;
  if (strCall.empty() || strCall[0] == '#')
    return true;
  // Only status and map take one number. An unknown name has its two numbers read first and is
  // refused at the end of the chain.
  const bool bTwo = strCall != "status" && strCall != "map";
  if (!(in >> a) || (bTwo && !(in >> b)))
    return false;
  const unsigned int nLine = static_cast<unsigned int>(a);
  if (strCall == "insert" || strCall == "remove")
    model.OnMergeLineCountChange(nLine, static_cast<int>(strCall == "insert" ? b : -b));
  else if (strCall == "modified")
    model.SetModifiedLines(nLine, static_cast<unsigned int>(b));
  else if (strCall == "take")
  {
    // Here the first number is a chunk index, not a line. The changed line count is passed on
    // first, then the typed ranges of that chunk are dropped.
    model.PropogateMergeLineCountChanges(static_cast<int>(a), static_cast<unsigned int>(b));
    model.UnsetModifiedLinesFromChunk(static_cast<int>(a));
  }
  else if (strCall == "status")
  {
    KOLVEX::VCM::TMergeStatus tStatus = KOLVEX::VCM::eMergeUnchanged;
    bool bModified = false;
    if (model.GetMergeLineStatus(nLine, tStatus, bModified))
      std::printf("status %ld %d modified=%d\n", a, static_cast<int>(tStatus), bModified ? 1 : 0);
    else
      std::printf("status %ld none\n", a);
  }
  else if (strCall == "map")
  {
    // Both values are printed even when nothing was found, so these starting values appear in the
    // output if the model leaves them unwritten.
    int nFile1 = -2;
    int nFile2 = -2;
    const bool bFound = model.GetFile12LinesFromMerge(nLine, nFile1, nFile2);
    std::printf("map %ld %s %d %d\n", a, bFound ? "true" : "false", nFile1, nFile2);
  }
  else if (strCall == "chunk")
  {
    int nIndex = -1;
    // The call needs a place for the chunk pointer, but only the index is printed, as a pointer
    // would differ from run to run.
    TMergeChunk* pChunk = nullptr;
    const bool bFound = model.GetChunkFromFile12(static_cast<int>(a), static_cast<int>(b), nIndex, pChunk);
    std::printf("chunk %ld %ld %s %d\n", a, b, bFound ? "true" : "false", nIndex);
  }
  else if (strCall == "mline")
  {
    unsigned int nMerge = 0;
    const bool bFound = model.GetMergeLineFromFile12(static_cast<int>(a), static_cast<int>(b), nMerge);
    std::printf("mline %ld %ld %s %u\n", a, b, bFound ? "true" : "false", nMerge);
  }
  else
    return false;
  return true;
}

// Returns 0 at the end of the script, 1 if it cannot be read and 2 at the first line that is no
// call. Calls run before that line have already changed the model.
int RunScript(CMergeData& model, const std::string& strPath)
{
  std::ifstream in(strPath);
  if (!in)
  {
    std::fprintf(stderr, "kvx-merge: cannot read %s\n", strPath.c_str());
    return 1;
  }
  std::string strLine;
  while (std::getline(in, strLine))
  {
    // An exception from the model counts as an answer: it is printed to standard output among the
    // others, and the script goes on with the next line.
    try
    {
      if (!RunCall(model, strLine))
      {
        std::fprintf(stderr, "kvx-merge: no such call: %s\n", strLine.c_str());
        return 2;
      }
    }
    catch (const KOLVEX::EBaseException& e)
    {
      std::printf("error %s\n", e.GetErrorMessage().ToUTF8String().c_str());
    }
  }
  return 0;
}

// Binary mode keeps the encoded bytes as they are. If the path cannot be opened, the stream is
// already in a failed state, the write does nothing and the result is false.
bool WriteFile(const std::string& strPath, const std::string& strBytes)
{
  std::ofstream out(strPath, std::ios::binary);
  out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
  return static_cast<bool>(out);
}

// Builds the text as wide characters and encodes it only here, in the encoding the model reports
// for the result.
bool WriteResult(CMergeData& model, const std::string& strPath)
{
  CString strText;
  model.BuildResultText(strText);
  const std::wstring strWide = strText.ToStdWstring();
  std::string strBytes;
  KOLVEX::VFH::CTextCodec::Encode(strWide.data(), strWide.size(), model.GetResultEncoding(), strBytes);
  return WriteFile(strPath, strBytes);
}

} // namespace

int main(int argc, char** argv)
{
  TOptions options;
  if (!ParseOptions(argc, argv, options))
    return Usage();
  // Declared before the model, so the streams it is given outlive it.
  CFileReadStream aStreams[3];
  for (int k = 0; k < 3; ++k)
  {
    if (!aStreams[k].Open(CString::FromUTF8Strict(options.aFiles[static_cast<size_t>(k)]),
                          CFileReadStream::OPEN_TEXT))
    {
      std::fprintf(stderr, "kvx-merge: cannot open %s\n", options.aFiles[static_cast<size_t>(k)].c_str());
      return 2;
    }
    aStreams[k].SetEncoding(KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encWide);
  }
  CMergeData model;
  // The order is fixed: Init takes in the three streams, GenerateMergeChunks compares them under
  // the two flags, and only then is there a result to build or print.
  model.Init(&aStreams[0], &aStreams[1], &aStreams[2]);
  model.GenerateMergeChunks(options.bWhitespace, options.bCase);
  CString strFirst;
  model.BuildResultText(strFirst);
  // Written before the script runs, so the file shows the merge as generated, without the changes
  // the script makes.
  if (!options.strOut.empty() && !WriteResult(model, options.strOut))
  {
    std::fprintf(stderr, "kvx-merge: cannot write %s\n", options.strOut.c_str());
    return 1;
  }
  // Ends the program here: with --markers neither the chunks nor the script nor the dump are
  // reached, while --out has already been served.
  if (options.bMarkers)
  {
    std::string strText;
    KOLVEX::TEST::CMergeMarkers::Write(model, options.aFiles[0], options.aFiles[1], options.aFiles[2], strText);
    // Writes by length and adds no line break, so the output ends exactly as the text does.
    std::fwrite(strText.data(), 1, strText.size(), stdout);
    return 0;
  }
  PrintChunks(model);
  std::printf("conflict=%d encoding=%d lf=%d\n", model.HasConflict() ? 1 : 0,
              static_cast<int>(model.GetResultEncoding()), model.IsResultLF() ? 1 : 0);
  if (!options.strScript.empty())
  {
    // A failed script ends the program with its code, and the dump is left out.
    const int nResult = RunScript(model, options.strScript);
    if (nResult != 0)
      return nResult;
  }
  if (options.bDumpModel)
    DumpModel(model);
  std::fflush(stdout);
  return 0;
}
