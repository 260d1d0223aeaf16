#include "SRVFaultSwitch.h"

#include <signal.h>

namespace KOLVEX::SRV {

namespace {

bool g_armed = false;
std::uint16_t g_method = 0;
unsigned g_statement = 0;
bool g_inside = false;
unsigned g_count = 0;

}  // namespace

void CFaultSwitch::Arm(std::uint16_t method, unsigned statement) {
  g_armed = true;
  g_method = method;
  g_statement = statement;
}

CFaultSwitch::CScope::CScope(std::uint16_t method) {
  if (g_armed && method == g_method) {
    g_inside = true;
    g_count = 0;
  }
}

CFaultSwitch::CScope::~CScope() { g_inside = false; }

void CFaultSwitch::AfterStatement() {
  if (g_inside && ++g_count == g_statement) {
    ::raise(SIGKILL);
  }
}

}  // namespace KOLVEX::SRV
