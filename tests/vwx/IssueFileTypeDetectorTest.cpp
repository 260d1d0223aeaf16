// The file type proposed for a new attachment, over a table of file types:
// what a candidate is, and which candidate wins.

#include "TempDir.h"
#include "VWXIssueFileTypeDetector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

// "type filters flags": u UTF-8, b binary, A Auto Detect, f forced, s link.
VDB::TMIMERecord Type(const wchar_t* pszType, const wchar_t* pszFilters, const wchar_t* pszFlags)
{
  VDB::TMIMERecord type;
  type.Type = pszType;
  type.Filters = pszFilters;
  type.Flags = pszFlags;
  return type;
}

struct TCase
{
  const char* pszWhat;
  std::vector<VDB::TMIMERecord> aTypes;
  const wchar_t* pszName;
  int nEncoding;
  const wchar_t* pszExpected;
};

TEST(IssueFileTypeDetector, TheForcedThenTheFilteredThenTheFirstCandidateWins)
{
  const std::vector<TCase> aCases = {
    {"a forced type wins over an earlier filtered candidate",
     {Type(L"text/x-first", L"*.txt", L"u"), Type(L"text/x-forced", L"*.txt", L"uf")},
     L"notes.txt",
     VFH::encUTF8,
     L"text/x-forced"},
    {"a filtered candidate wins over an earlier unfiltered one",
     {Type(L"text/x-any", L"", L"u"), Type(L"text/plain", L"*.txt", L"u")},
     L"notes.txt",
     VFH::encUTF8,
     L"text/plain"},
    {"without a filtered candidate the first unfiltered one",
     {Type(L"text/x-any", L"", L"u"), Type(L"text/x-later", L"", L"u"), Type(L"text/plain", L"*.txt", L"u")},
     L"notes.md",
     VFH::encUTF8,
     L"text/x-any"},
    {"a symbolic-link type is never proposed",
     {Type(L"inode/x-link", L"*.txt", L"usf"), Type(L"text/plain", L"*.txt", L"u")},
     L"notes.txt",
     VFH::encUTF8,
     L"text/plain"},
    {"a text file matches an Auto Detect type",
     {Type(L"application/x-bin", L"*.txt", L"b"), Type(L"text/x-auto", L"*.txt", L"A")},
     L"notes.txt",
     VFH::encUTF8,
     L"text/x-auto"},
    {"a binary file matches binary types only",
     {Type(L"text/x-auto", L"*.dat", L"A"), Type(L"text/plain", L"*.dat", L"u"),
      Type(L"application/octet-stream", L"", L"b")},
     L"blob.dat",
     VFH::encBinary,
     L"application/octet-stream"},
    {"an undecided file matches Auto Detect types only",
     {Type(L"text/plain", L"*.txt", L"u"), Type(L"text/x-auto", L"", L"A")},
     L"notes.txt",
     7,
     L"text/x-auto"},
    {"no candidate leaves the type empty", {Type(L"text/plain", L"*.txt", L"u")}, L"image.png", VFH::encUTF8, L""},
  };
  for (const TCase& tCase : aCases)
  {
    VCM::CArray<VDB::TMIMERecord> aTypes;
    for (const VDB::TMIMERecord& type : tCase.aTypes)
      aTypes.Add(type);
    EXPECT_EQ(VWX::CIssueFileTypeDetector::Detect(aTypes, tCase.pszName, tCase.nEncoding),
              VCM::CString(tCase.pszExpected))
      << tCase.pszWhat;
  }
}

TEST(IssueFileTypeDetector, TheLocalFilesBytesGiveItsEncoding)
{
  // A folder of the test's own: the shared temporary folder would keep the
  // file and hand it to another run at the same time.
  const TEST::CTempDir tDir;
  const std::string& strDir = tDir.GetPath();
  const std::vector<std::pair<std::string, int>> aFiles = {{std::string("plain text\n"), VFH::encUTF8},
                                                           {std::string("bin\0ary", 7), VFH::encBinary}};
  for (const auto& file : aFiles)
  {
    const std::string strPath = strDir + "/detected";
    std::ofstream(strPath, std::ios::binary) << file.first;
    EXPECT_EQ(VWX::CIssueFileTypeDetector::DetectEncoding(VCM::CString(strPath.c_str(), wxConvUTF8)), file.second);
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
