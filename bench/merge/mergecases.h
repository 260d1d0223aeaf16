#pragma once
// The merge benchmark's corpus: base, file 1 and file 2 of each case,
// written from bench/diff's seeded generator with seeds of their own.

#include <string>
#include <vector>

namespace KOLVEX {
namespace BENCH {

struct TMergeCase
{
  std::string strName;
  std::string strBase;
  std::string strFile1;
  std::string strFile2;
};

class CMergeCases
{
public:
  // Writes every case's files into strDir (in a child process: the corpus
  // passes through a few hundred megabytes, which a process started later
  // from this one would inherit as the start of its peak); false on failure.
  static bool Write(const std::string& strDir);
  // Writes only the files of the case "1M 1% each", byte for byte as Write
  // writes them (they are the first its generator makes), for a program
  // that measures that case alone.
  static bool WriteMillionEach(const std::string& strDir);
  static std::vector<TMergeCase> List(const std::string& strDir);
  static std::vector<std::string> FileNames();

private:
  static void WriteAll(const std::string& strDir, bool bMillionEachOnly);
  static bool WriteInChild(const std::string& strDir, bool bMillionEachOnly);
};

} // namespace BENCH
} // namespace KOLVEX
