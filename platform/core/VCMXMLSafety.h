#pragma once
// What every parse of outside text in the core holds to: the parser loads
// no external part of a document (file or network), whatever the document
// asks; entity substitution and DTD loading stay off.

namespace KOLVEX {
namespace VCM {

// Installs, once for the process, the loader that refuses every external
// entity, and starts the parser.
void InstallRefusingLoader();

} // namespace VCM
} // namespace KOLVEX
