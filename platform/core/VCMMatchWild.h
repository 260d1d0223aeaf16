#pragma once
// Whether a path matches a wildcard pattern, both prepared for matching
// (CFilePath::InitPatternForMatchWild and InitFileForMatchWild).

#include "VCMFilePath.h"

namespace KOLVEX {
namespace VCM {

bool MatchWild(const CFilePath& pattern, const CFilePath& path, bool bIgnoreCase);

} // namespace VCM
} // namespace KOLVEX
