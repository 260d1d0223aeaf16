#include "VWXToolkitGLProbe.h"

#include <cstdlib>

namespace KOLVEX {
namespace VWX {

namespace {

const char GL_SWITCH[] = "GDK_GL";
const char GL_OFF[] = "disable";
// The toolkit reads the switch at its first start in the process only; a
// restart leaves the environment alone, where workers may be reading it.
bool s_bToolkitStarted = false;

} // namespace

CToolkitGLProbe::CToolkitGLProbe() : m_bSet(false)
{
  if (s_bToolkitStarted)
    return;
  s_bToolkitStarted = true;
  if (std::getenv(GL_SWITCH) == nullptr)
    m_bSet = ::setenv(GL_SWITCH, GL_OFF, 0) == 0;
}

CToolkitGLProbe::~CToolkitGLProbe()
{
  if (m_bSet)
    ::unsetenv(GL_SWITCH);
}

} // namespace VWX
} // namespace KOLVEX
