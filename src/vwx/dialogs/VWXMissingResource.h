#pragma once
// A dialog that could not be made from its resource says so in the main
// window's log pane, not in a box: it answers Cancel at once.

namespace KOLVEX {
namespace VWX {

void LogMissingResource(const wchar_t* pszName);

} // namespace VWX
} // namespace KOLVEX
