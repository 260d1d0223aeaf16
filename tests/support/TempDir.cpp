#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace KOLVEX {
namespace TEST {

CTempDir::CTempDir()
{
  char szTemplate[] = "/tmp/kolvex-test-XXXXXX";
  if (::mkdtemp(szTemplate) == nullptr)
    throw std::runtime_error("cannot create a temporary directory");
  m_strPath = szTemplate;
}

CTempDir::~CTempDir()
{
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
