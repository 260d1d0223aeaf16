// kvx-annotate-dump: the annotate model from the command line. Builds the
// model from a newest text and a revision list and writes its dump files;
// checks it against the brute-force replay; shows an interpreter's chunk
// names and brushes; or replays many seeded histories.
//
//   kvx-annotate-dump [--tab N] [--changes FILE] [--replay] [--view N]
//                     NEWEST REVLIST OUT_LINES OUT_CHANGES
//   kvx-annotate-dump --random SEED --count N [--runs engine|arbitrary]
//
// REVLIST holds one entry a line, newest first:
// "revision changeid: newer,older,length newer,older,length ...".

#include "AnnotateHistory.h"
#include "AnnotateReplay.h"
#include "VFHFileWriteStream.h"
#include "VFHMemReadStream.h"
#include "VWABadRevisionList.h"
#include "VWAChangeDataInterpreter.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelper.h"
#include "VWAFileTestData.h"
#include "VWAStreamDataInterpreter.h"
#include "VWATimeDataInterpreter.h"
#include "VWAUserDataInterpreter.h"

#include <wx/init.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

// The parsed command line. ParseOptions fills it, and RunFiles or RunRandom reads it; a default
// stands for an option that was not given.
struct TOptions
{
  int nTab = 0;
  std::string strChanges;
  bool bReplay = false;
  // -1 prints no view. 0 is a real choice, the time view, so the test in RunFiles is >= 0.
  int nView = -1;
  bool bRandom = false;
  uint32_t nSeed = 0;
  uint32_t nCount = 0;
  TEST::TRunSource nRuns = TEST::TRunSource::Engine;
  // The plain arguments in command-line order: newest text, revision list, lines output, changes
  // output. RunFiles indexes 0 to 3 without a check, relying on ParseOptions having counted four.
  std::vector<std::string> aFiles;
};

// Returns 2 so that main can hand it straight back. 2 means bad arguments or unusable files, while
// 1 is kept for a replay that differs.
int Usage()
{
  std::cerr << "usage: kvx-annotate-dump [--tab N] [--changes FILE] [--replay] [--view N] NEWEST REVLIST "
               "OUT_LINES OUT_CHANGES\n"
               "       kvx-annotate-dump --random SEED --count N [--runs engine|arbitrary]\n";
  return 2;
}

// Whole decimal numbers only; false for anything else.
bool Number(const std::string& strText, uint64_t nLimit, uint64_t& nValue)
{
  // Ten digits are enough for UINT32_MAX (4294967295), and even 9999999999 fits in 64 bits, so the
  // loop below cannot overflow. Leading zeros count towards the ten.
  if (strText.empty() || strText.size() > 10)
    return false;
  nValue = 0;
  for (char ch : strText)
  {
    if (ch < '0' || ch > '9')
      return false;
    nValue = nValue * 10 + static_cast<uint64_t>(ch - '0');
  }
  // A number over the limit has already been stored in nValue, so callers may use it only when the
  // result is true.
  return nValue <= nLimit;
}

// An option with a missing or unacceptable value matches none of the value branches and falls to
// the "--" test, which refuses it. "--tab 65" fails Number's limit of 64 and ends there, so it is
// never taken for a file name.
bool ParseOptions(int argc, char** argv, TOptions& options)
{
  for (int i = 1; i < argc; ++i)
  {
    const std::string strArg = argv[i];
    // Tested before each look at argv[i + 1]; the && chain keeps the last argument from reading
    // past the end.
    const bool bHasValue = i + 1 < argc;
    uint64_t nValue = 0;
    if (strArg == "--replay")
      options.bReplay = true;
    else if (strArg == "--tab" && bHasValue && Number(argv[i + 1], 64, nValue))
      options.nTab = static_cast<int>(nValue), ++i;
    else if (strArg == "--view" && bHasValue && Number(argv[i + 1], 3, nValue))
      options.nView = static_cast<int>(nValue), ++i;
    else if (strArg == "--changes" && bHasValue)
      options.strChanges = argv[++i];
    else if (strArg == "--random" && bHasValue && Number(argv[i + 1], UINT32_MAX, nValue))
      options.bRandom = true, options.nSeed = static_cast<uint32_t>(nValue), ++i;
    else if (strArg == "--count" && bHasValue && Number(argv[i + 1], UINT32_MAX, nValue))
      options.nCount = static_cast<uint32_t>(nValue), ++i;
    else if (strArg == "--runs" && bHasValue &&
             (std::string(argv[i + 1]) == "engine" || std::string(argv[i + 1]) == "arbitrary"))
      options.nRuns = std::string(argv[++i]) == "engine" ? TEST::TRunSource::Engine : TEST::TRunSource::Arbitrary;
    else if (strArg.rfind("--", 0) == 0)
      return false;
    else
      options.aFiles.push_back(strArg);
  }
  // The random mode makes its own input and takes no files; the file mode needs exactly four.
  return options.bRandom ? options.aFiles.empty() : options.aFiles.size() == 4;
}

// One entry a line; false with the line number of the first that does not
// parse.
bool ParseRevList(const std::string& strPath, VCM::CArray<VWA::TRevLCS>& aList, int& nBadLine)
{
  std::ifstream in(strPath);
  // False with 0 here means that the file could not be opened. RunFiles picks its message by that.
  nBadLine = 0;
  if (!in)
    return false;
  std::string strLine;
  for (int nLine = 1; std::getline(in, strLine); ++nLine)
  {
    // Set before the line is parsed, so that every early return below carries the right number.
    // Only a full pass sets it back to 0.
    nBadLine = nLine;
    // getline leaves the '\r' of a CRLF file on the line.
    if (!strLine.empty() && strLine.back() == '\r')
      strLine.pop_back();
    // A blank line has no colon either, so it is refused, not skipped.
    const size_t nColon = strLine.find(':');
    if (nColon == std::string::npos)
      return false;
    std::istringstream head(strLine.substr(0, nColon));
    std::string strRevision, strChange, strExtra;
    uint64_t nRevision = 0, nChange = 0;
    // Exactly two numbers must stand before the colon; a third word is an error.
    if (!(head >> strRevision >> strChange) || (head >> strExtra) || !Number(strRevision, UINT32_MAX, nRevision) ||
        !Number(strChange, UINT32_MAX, nChange))
      return false;
    VWA::TRevLCS entry;
    entry.nRevision = static_cast<uint32_t>(nRevision);
    entry.nChangeID = static_cast<uint32_t>(nChange);
    // Nothing after the colon is valid and gives an entry without runs.
    std::istringstream runs(strLine.substr(nColon + 1));
    for (std::string strRun; runs >> strRun;)
    {
      std::istringstream parts(strRun);
      std::string aParts[3];
      uint64_t aValues[3];
      for (int k = 0; k < 3; ++k)
        if (!std::getline(parts, aParts[k], ',') || !Number(aParts[k], UINT32_MAX, aValues[k]))
          return false;
      // A fourth value is refused: "1,2,3,4" leaves "4" here.
      std::string strRest;
      if (std::getline(parts, strRest))
        return false;
      entry.aRuns.Add(VCM::TLCSSequence(static_cast<int32_t>(aValues[0]), static_cast<int32_t>(aValues[1]),
                                        static_cast<int32_t>(aValues[2])));
    }
    aList.Add(entry);
  }
  nBadLine = 0;
  return true;
}

// Entry i gets record i of a test changes file (and its ID), or a change
// with the ID alone past the records.
class CTableSource : public VWA::IFileDataGeneratorHelper
{
public:
  explicit CTableSource(const std::string& strPath)
  {
    if (!strPath.empty())
      m_pTable = std::make_unique<VWA::CFileTestData>(VCM::CString(), wxString::FromUTF8(strPath));
  }

  VWA::TChange GetChangeInfo(unsigned int nChangeID, unsigned int /*nRevision*/, VCM::CStringPool& pool) override
  {
    VWA::TChange change;
    // Records are matched by the order of calls, not by change ID. This relies on the model asking
    // once for each entry in list order, and it means a source can serve only one model. The count
    // moves on past the last record too.
    const int nEntry = m_nNext++;
    if (m_pTable && nEntry < m_pTable->aChanges.GetCount())
    {
      const VWA::TChange& row = m_pTable->aChanges[nEntry];
      change.oName = pool.AddString(row.oName.GetString());
      change.oClient = pool.AddString(row.oClient.GetString());
      change.oTimestamp = row.oTimestamp;
      change.oExtraText = pool.AddString(row.oExtraText.GetString());
      change.oDescription = pool.AddString(row.oDescription.GetString());
      change.oStream = pool.AddString(row.oStream.GetString());
    }
    // The ID comes from the revision list even when a record supplied the other fields.
    change.nChangeID = nChangeID;
    return change;
  }

private:
  // Null when no changes file was named; each change then has its ID alone.
  std::unique_ptr<VWA::CFileTestData> m_pTable;
  int m_nNext = 0;
};

// 0 reaches the time view through the default case; ParseOptions lets nothing above 3 through.
std::unique_ptr<VWA::CDataInterpreter> MakeView(int nView)
{
  switch (nView)
  {
  case 1:
    return std::make_unique<VWA::CUserDataInterpreter>();
  case 2:
    return std::make_unique<VWA::CStreamDataInterpreter>();
  case 3:
    return std::make_unique<VWA::CChangeDataInterpreter>();
  default:
    return std::make_unique<VWA::CTimeDataInterpreter>();
  }
}

// The group count of 16 is given to Initialise and InitialiseBrushes and bounds the loop, so the
// three must change together.
void PrintView(const VWA::CFileData& data, int nView)
{
  std::unique_ptr<VWA::CDataInterpreter> pView = MakeView(nView);
  pView->Initialise(data, 16);
  VCM::CArray<wxBrush> aBrushes;
  pView->InitialiseBrushes(aBrushes, 16);
  std::cout << pView->GetDisplayName().utf8_string() << "\n";
  for (int i = 0; i < 16; ++i)
  {
    std::cout << i << ": " << pView->GetChunkName(static_cast<unsigned int>(i)).utf8_string();
    if (i < aBrushes.GetCount())
    {
      const wxColour colour = aBrushes[i].GetColour();
      // The colour parts are unsigned char, which the stream would print as characters without the
      // int casts.
      std::cout << " " << int(colour.Red()) << "," << int(colour.Green()) << "," << int(colour.Blue());
    }
    std::cout << "\n";
  }
  std::cout << "lines:";
  // A line with a negative change index has no entry in aChanges to look up, so -1 is printed for
  // it.
  for (int n = 0; n < data.aLines.GetCount(); ++n)
    std::cout << " "
              << (data.aLines[n].nChangeIndex >= 0
                    ? pView->GetChunkIndex(data.aLines[n], data.aChanges[data.aLines[n].nChangeIndex])
                    : -1);
  std::cout << "\n";
}

bool OpenOut(VFH::CFileWriteStream& file, const std::string& strPath)
{
  if (!file.Open(wxString::FromUTF8(strPath), VFH::CFileWriteStream::OPEN_TEXT, 0644))
    return false;
  file.SetEncoding(VFH::encWide, VFH::encUTF8);
  return true;
}

// Copies the runs into the form ReplayAttribution takes.
std::vector<std::vector<VCM::TLCSSequence>> RunLists(const VCM::CArray<VWA::TRevLCS>& aList)
{
  std::vector<std::vector<VCM::TLCSSequence>> aRuns;
  for (int i = 0; i < aList.GetCount(); ++i)
  {
    // Added even for an entry without runs, so that position i still means entry i and the
    // replay's indices can be compared with the model's.
    aRuns.emplace_back();
    for (int r = 0; r < aList[i].aRuns.GetCount(); ++r)
      aRuns.back().push_back(aList[i].aRuns[r]);
  }
  return aRuns;
}

// Prints the replay's change index for each line and counts those where the model has another. The
// result is the exit code: 0 when all agree, else 1.
int Replay(const VWA::CFileData& data, const VCM::CArray<VWA::TRevLCS>& aList)
{
  const std::vector<int32_t> aReplay =
    TEST::ReplayAttribution(static_cast<uint32_t>(data.aLines.GetCount()), RunLists(aList));
  int nDiffer = 0;
  std::cout << "replay:";
  for (int n = 0; n < data.aLines.GetCount(); ++n)
  {
    std::cout << " " << aReplay[static_cast<size_t>(n)];
    if (aReplay[static_cast<size_t>(n)] != data.aLines[n].nChangeIndex)
      ++nDiffer;
  }
  std::cout << "\n" << nDiffer << " lines differ\n";
  return nDiffer == 0 ? 0 : 1;
}

int RunFiles(const TOptions& options)
{
  // Binary keeps the line ends as they are in the file.
  std::ifstream newest(options.aFiles[0], std::ios::binary);
  if (!newest)
  {
    std::cerr << options.aFiles[0] << ": cannot be read\n";
    return 2;
  }
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string strNewest((std::istreambuf_iterator<char>(newest)), std::istreambuf_iterator<char>());
  VCM::CArray<VWA::TRevLCS> aList;
  int nBadLine = 0;
  if (!ParseRevList(options.aFiles[1], aList, nBadLine))
  {
    std::cerr << options.aFiles[1] << ":" << nBadLine
              << (nBadLine == 0 ? ": cannot be read\n" : ": not \"revision changeid: newer,older,length ...\"\n");
    return 2;
  }
  // The stream is built on strNewest's own buffer, so the string must stay unchanged and alive
  // while the stream is read.
  VFH::CMemReadStream text(strNewest.data(), strNewest.size(), false);
  CTableSource source(options.strChanges);
  std::unique_ptr<VWA::CFileData> pData;
  try
  {
    pData = std::make_unique<VWA::CFileData>(&text, aList, source, options.nTab);
  }
  catch (const VWA::EBadRevisionList& error)
  {
    std::cerr << options.aFiles[1] << ": " << error.GetErrorMessage().utf8_string() << "\n";
    return 2;
  }
  VFH::CFileWriteStream lines;
  VFH::CFileWriteStream changes;
  // Opened only once the model is built, so a refused revision list leaves earlier output files
  // untouched.
  if (!OpenOut(lines, options.aFiles[2]) || !OpenOut(changes, options.aFiles[3]))
  {
    std::cerr << "the output files cannot be written\n";
    return 2;
  }
  pData->WriteDataToFiles(&lines, &changes);
  lines.Close();
  changes.Close();
  if (options.nView >= 0)
    PrintView(*pData, options.nView);
  return options.bReplay ? Replay(*pData, aList) : 0;
}

// Compares model and replay for nCount consecutive seeds. Unlike Replay it prints no lines, only
// the totals and the first seed that differs, which can be run again alone with --count 1 and the
// same --runs.
int RunRandom(const TOptions& options)
{
  uint32_t nDiffer = 0;
  uint32_t nFirst = 0;
  for (uint32_t k = 0; k < options.nCount; ++k)
  {
    // Unsigned, so it wraps: seed 4294967295 is followed by 0.
    const uint32_t nSeed = options.nSeed + k;
    const TEST::TAnnotateHistory history = TEST::MakeHistory(nSeed, options.nRuns);
    const std::string strNewest = history.NewestText();
    VCM::CArray<VWA::TRevLCS> aList;
    for (const std::vector<VCM::TLCSSequence>& aRuns : history.aRuns)
    {
      // Revision and change ID are not filled in, as only the change index of each line is
      // compared.
      VWA::TRevLCS entry;
      for (const VCM::TLCSSequence& run : aRuns)
        entry.aRuns.Add(run);
      aList.Add(entry);
    }
    VFH::CMemReadStream text(strNewest.data(), strNewest.size(), false);
    CTableSource source("");
    VWA::CFileData data(&text, aList, source, 0);
    std::vector<int32_t> aModel;
    for (int n = 0; n < data.aLines.GetCount(); ++n)
      aModel.push_back(data.aLines[n].nChangeIndex);
    const uint32_t nLines = static_cast<uint32_t>(history.aVersions.back().size());
    // Comparing whole vectors also catches a different number of lines. The count goes up only on
    // a mismatch, and the old value is 0 just once: with mismatches at seeds 12 and 15, nDiffer
    // ends at 2 and nFirst stays 12.
    if (aModel != TEST::ReplayAttribution(nLines, history.aRuns) && nDiffer++ == 0)
      nFirst = nSeed;
  }
  std::cout << options.nCount << " histories, " << nDiffer << " differ";
  // The count decides, not nFirst, since 0 can be a real seed.
  if (nDiffer > 0)
    std::cout << " (first seed " << nFirst << ")";
  std::cout << "\n";
  return nDiffer > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
  // Keeps wxWidgets initialised until main returns, which covers the strings, brushes and colours
  // used by both modes.
  wxInitializer initializer;
  if (!initializer.IsOk())
    return 2;
  TOptions options;
  if (!ParseOptions(argc, argv, options))
    return Usage();
  return options.bRandom ? RunRandom(options) : RunFiles(options);
}
