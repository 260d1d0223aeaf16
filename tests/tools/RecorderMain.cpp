// A stand-in for an external diff, merge or editor program. It writes its
// argument vector, argv[0] included, to the file named by RECORDER_OUT, each
// argument followed by a NUL byte. With RECORDER_RESULT_ARG set to an index,
// it writes RECORDER_RESULT into the file that argument names (a merge
// program's result). RECORDER_SLEEP_MS delays the end and EXIT_CODE is its
// exit status (0 without it); RECORDER_DONE names a file it makes just
// before it ends.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

const char* Env(const char* pszName)
{
  const char* pszValue = std::getenv(pszName);
  return pszValue != nullptr ? pszValue : "";
}

} // namespace

int main(int argc, char** argv)
{
  const std::string strOut = Env("RECORDER_OUT");
  if (!strOut.empty())
  {
    std::ofstream out(strOut, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < argc; ++i)
      out << argv[i] << '\0';
  }
  const std::string strResultArg = Env("RECORDER_RESULT_ARG");
  if (!strResultArg.empty())
  {
    const int nIndex = std::atoi(strResultArg.c_str());
    if (nIndex > 0 && nIndex < argc)
      std::ofstream(argv[nIndex], std::ios::binary | std::ios::trunc) << Env("RECORDER_RESULT");
  }
  const int nSleep = std::atoi(Env("RECORDER_SLEEP_MS"));
  if (nSleep > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(nSleep));
  const std::string strDone = Env("RECORDER_DONE");
  if (!strDone.empty())
    std::ofstream(strDone).put('x');
  return std::atoi(Env("EXIT_CODE"));
}
