/*
 * Makes a uniquely named directory and removes it with its contents at the end.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace KOLVEX {
namespace TEST {

CTempDir::CTempDir(const std::string& strBase)
{
  std::string strTemplate = strBase + "/kolvex-test-XXXXXX";
  // mkdtemp writes the unique name over the X's, hence a writable buffer.
  char* szTemplate = strTemplate.data();
  if (::mkdtemp(szTemplate) == nullptr)
    throw std::runtime_error("cannot create a temporary directory");
  m_strPath = szTemplate;
}

CTempDir::~CTempDir()
{
  // Takes removal errors, so the destructor does not throw.
  std::error_code error;
  std::filesystem::remove_all(m_strPath, error);
}

std::string CTempDir::ReadAll(const std::string& strPath)
{
  std::ifstream tIn(strPath, std::ios::binary);
  std::ostringstream tText;
  tText << tIn.rdbuf();
  return tText.str();
}

} // namespace TEST
} // namespace KOLVEX
