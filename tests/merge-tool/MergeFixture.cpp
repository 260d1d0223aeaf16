/*
 * Writes three texts to files of fixed names, then lets the merge model, the merge tool or the
 * system's diff3 work on them. The constructor writes all three, so the other calls can follow at
 * once, and Write can replace one in between. Load reads through streams that the fixture owns.
 */
#include "MergeFixture.h"

#include "diffprocess.h"

#include <gtest/gtest.h>

#include <fstream>

namespace KOLVEX {
namespace TEST {

namespace {

// The order counts: Load and RunTool hand the files on as base, file 1, file 2.
const char* const NAMES[3] = {"base", "f1", "f2"};
const std::chrono::milliseconds TOOL_TIMEOUT(60000);

} // namespace

CMergeFixture::CMergeFixture(const std::string& strBase, const std::string& strFile1, const std::string& strFile2)
{
  Write(NAMES[0], strBase);
  Write(NAMES[1], strFile1);
  Write(NAMES[2], strFile2);
}

void CMergeFixture::Write(const std::string& strName, const std::string& strBytes) const
{
  // Binary, so that "\n" and "\r\n" reach the file exactly as the test spells them.
  std::ofstream out(Path(strName), std::ios::binary);
  out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
}

void CMergeFixture::Load(VWM::CMergeData& model, bool bIgnoreWhitespace, bool bIgnoreCase)
{
  for (int k = 0; k < 3; ++k)
  {
    // A failed assertion leaves Load alone, before Init; the calling test goes on unless it
    // checks.
    ASSERT_TRUE(m_aStreams[k].Open(m_dir.File(NAMES[k]), VFH::CFileReadStream::OPEN_TEXT));
    m_aStreams[k].SetEncoding(VFH::encAutoDetect, VFH::encWide);
  }
  model.Init(&m_aStreams[0], &m_aStreams[1], &m_aStreams[2]);
  model.GenerateMergeChunks(bIgnoreWhitespace, bIgnoreCase);
}

TChildResult CMergeFixture::RunTool(const std::vector<std::string>& aArgs) const
{
  std::vector<std::string> aAll{KVX_MERGE_PATH};
  aAll.insert(aAll.end(), aArgs.begin(), aArgs.end());
  for (const char* pszName : NAMES)
    aAll.push_back(Path(pszName));
  return RunChild(aAll, TEnvChanges(), TOOL_TIMEOUT);
}

TChildResult RunDiff3(const std::string& strDir, const std::string& strFile1, const std::string& strBase,
                      const std::string& strFile2, bool bOverlapsOnly)
{
  std::vector<std::string> aArgs{"/usr/bin/diff3", "-m"};
  if (bOverlapsOnly)
    aArgs.push_back("-E");
  // diff3 wants the base in the middle, unlike the order of NAMES.
  for (const std::string* pName : {&strFile1, &strBase, &strFile2})
    aArgs.push_back(strDir + "/" + *pName);
  // Spawned and waited for at once: the oracle runs hundreds of times.
  BENCH::TProcessResult process;
  TChildResult result;
  if (BENCH::CDiffProcess::Run(aArgs, true, true, process))
  {
    result.nStatus = process.nExitCode;
    result.strStdout = process.strOutput;
  }
  return result;
}

} // namespace TEST
} // namespace KOLVEX
