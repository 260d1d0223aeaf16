/*
 * Measures the peak memory of work done in a child: ChildPeakKb adds a file path as last argument,
 * RunChildWork starts this same executable again, and the child leaves its figure in that file
 * through EndChildWithPeak.
 */
#include "BenchChildPeak.h"

#include "diffprocess.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <utility>

namespace KOLVEX {
namespace BENCH {

long OwnPeakKb()
{
  std::ifstream tStatus("/proc/self/status");
  std::string strKey;
  while (tStatus >> strKey)
  {
    if (strKey == "VmHWM:")
    {
      long nKb = -1;
      tStatus >> nKb;
      return nKb;
    }
    // Drops the rest of the line, so that the next word read is a key again.
    std::getline(tStatus, strKey);
  }
  return -1;
}

void EndChildWithPeak(const std::string& strOut)
{
  std::ofstream(strOut) << OwnPeakKb() << "\n";
  // The temporary stream above is already closed here; _Exit itself would flush nothing.
  std::_Exit(0);
}

bool RunChildWork(const std::string& strWork, std::vector<std::string> aArgs)
{
  char szSelf[4096];
  const ssize_t nSelf = ::readlink("/proc/self/exe", szSelf, sizeof(szSelf) - 1);
  if (nSelf <= 0)
    return false;
  aArgs.insert(aArgs.begin(), {std::string(szSelf, static_cast<size_t>(nSelf)), "--child", strWork});
  TProcessResult result;
  return CDiffProcess::Run(aArgs, false, false, result) && result.nExitCode == 0;
}

long ChildPeakKb(const std::string& strWork, std::vector<std::string> aArgs, const std::string& strOut)
{
  aArgs.push_back(strOut);
  if (!RunChildWork(strWork, std::move(aArgs)))
    return -1;
  long nPeakKb = -1;
  std::ifstream(strOut) >> nPeakKb;
  return nPeakKb;
}

} // namespace BENCH
} // namespace KOLVEX
