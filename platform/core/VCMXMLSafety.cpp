/*
 * Sets libxml2's process-wide external entity loader, once even with concurrent callers, to a
 * function that answers null to every request.
 */
#include "VCMXMLSafety.h"

#include <libxml/parser.h>

#include <mutex>

namespace KOLVEX {
namespace VCM {

namespace {

xmlParserInputPtr RefuseExternal(const char*, const char*, xmlParserCtxtPtr)
{
  return nullptr;
}

} // namespace

void InstallRefusingLoader()
{
  static std::once_flag s_once;
  std::call_once(s_once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(&RefuseExternal);
  });
}

} // namespace VCM
} // namespace KOLVEX
