/*
 * Copies the file's stream buffer through a string stream, keeping whitespace and line breaks as
 * they are.
 */
#include "TextFile.h"

#include <fstream>
#include <sstream>

namespace KOLVEX {
namespace TEST {

std::string ReadTextFile(const std::string& strPath)
{
  std::ifstream tIn(strPath);
  std::stringstream tText;
  tText << tIn.rdbuf();
  return tText.str();
}

} // namespace TEST
} // namespace KOLVEX
