#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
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

} // namespace TEST
} // namespace KOLVEX
