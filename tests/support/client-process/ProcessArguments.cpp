/*
 * Builds the texts first and the pointer array second, because the array only borrows the texts'
 * storage.
 */
#include "ProcessArguments.h"

extern char** environ;

namespace KOLVEX {
namespace TEST {

std::vector<std::string> ChangedEnvironment(const TEnvChanges& mapEnv)
{
  std::vector<std::string> aEnv;
  for (char** ppVar = environ; *ppVar != nullptr; ++ppVar)
  {
    const std::string strVar = *ppVar;
    // A changed variable is left out here whether set or removed, so a set one appears once, from
    // the loop below.
    if (mapEnv.count(strVar.substr(0, strVar.find('='))) == 0)
      aEnv.push_back(strVar);
  }
  for (const auto& tChange : mapEnv)
  {
    if (tChange.second)
      aEnv.push_back(tChange.first + "=" + *tChange.second);
  }
  return aEnv;
}

std::vector<char*> Pointers(std::vector<std::string>& aTexts)
{
  std::vector<char*> aPointers;
  for (std::string& strText : aTexts)
    aPointers.push_back(&strText[0]);
  aPointers.push_back(nullptr);
  return aPointers;
}

} // namespace TEST
} // namespace KOLVEX
