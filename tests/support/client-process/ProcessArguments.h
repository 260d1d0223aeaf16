#pragma once
// What a program started with execve is handed: the test's environment with
// changes, and the argument and environment vectors as pointer arrays.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

// Environment changes: a value sets the variable, nullopt removes it.
typedef std::map<std::string, std::optional<std::string>> TEnvChanges;

// This process's environment with the changes made, as NAME=VALUE texts.
std::vector<std::string> ChangedEnvironment(const TEnvChanges& mapEnv);
// Pointers into the texts, ending with a null pointer; valid while the
// texts are.
std::vector<char*> Pointers(std::vector<std::string>& aTexts);

} // namespace TEST
} // namespace KOLVEX
