// The installation identity kept in the options file, and version gates.

#include "FakeProxy.h"
#include "TempHome.h"
#include "VCMVersion.h"
#include "VROOptionsConfig.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>


using namespace KOLVEX;

namespace {

// The identity another process reads from the same options file.
VCM::CIdentity IdentityFromChildProcess()
{
  // Element 0 is the read end, which the parent uses, and element 1 the write end, which the child
  // uses.
  int aPipe[2];
  if (::pipe(aPipe) != 0)
    return VCM::CIdentity();
  pid_t pid = ::fork();
  if (pid == 0)
  {
    // The parent waits in read() meanwhile, so the child is the first to ask for an identity in
    // this home.
    VCM::CIdentity::TBytes bytes = VRO::COptionsConfig::GetInstallationIdentity().GetBytes();
    // The child leaves through _exit, so it neither returns into the test runner nor runs the exit
    // handlers it inherited from the parent.
    ssize_t nWritten = ::write(aPipe[1], bytes.data(), bytes.size());
    ::_exit(nWritten == static_cast<ssize_t>(bytes.size()) ? 0 : 1);
  }
  ::close(aPipe[1]);
  VCM::CIdentity::TBytes bytes{};
  // The parent's own write end is closed by now. If the child ends without writing, read()
  // therefore returns 0 instead of waiting forever.
  ssize_t nRead = ::read(aPipe[0], bytes.data(), bytes.size());
  ::close(aPipe[0]);
  int nStatus = 0;
  ::waitpid(pid, &nStatus, 0);
  // A short or failed read gives a default identity, which cannot equal the non-empty one the test
  // compares it with.
  return nRead == static_cast<ssize_t>(bytes.size()) ? VCM::CIdentity(bytes) : VCM::CIdentity();
}

} // namespace

TEST(InstallationIdentity, SharedByProcessesOfOneInstallation)
{
  VCM::CIdentity first;
  {
    TEST::CTempHome home;
    // The child comes before the parent's own call, so the parent has to find an identity it did
    // not create itself.
    VCM::CIdentity child = IdentityFromChildProcess();
    first = VRO::COptionsConfig::GetInstallationIdentity();
    EXPECT_FALSE(first.IsNone());
    for (uint8_t b : first.GetBytes())
      EXPECT_NE(b, 0) << "twenty non-zero bytes";
    EXPECT_TRUE(child == first) << "another process sees the stored identity";
    EXPECT_TRUE(TEST::CFakeProxy().GetIdentity() == first) << "the proxy sends the installation's identity";
  }
  // The first home's scope has ended, so this home starts without the stored identity and must
  // yield a different one.
  TEST::CTempHome fresh;
  EXPECT_FALSE(VRO::COptionsConfig::GetInstallationIdentity() == first);
}

TEST(VersionGates, IsVersionAtLeast)
{
  // req is the version asked for and srv the version at hand. The first differing part decides:
  // 2007/0/0 meets 2006/4/2 although 0 is below 4, and 2005/9/9 does not although 9 is above 4.
  struct TCase
  {
    int req[3];
    int srv[3];
    bool bExpected;
  } cases[] = {
    {{2005, 1, 0}, {2004, 1, 0}, false}, {{2005, 1, 0}, {2005, 1, 0}, true}, {{2006, 4, 2}, {2006, 4, 1}, false},
    {{2006, 4, 2}, {2007, 0, 0}, true},  {{2006, 4, 2}, {2006, 5, 0}, true}, {{2006, 4, 2}, {2005, 9, 9}, false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(VCM::IsVersionAtLeast(c.req[0], c.req[1], c.req[2], c.srv[0], c.srv[1], c.srv[2]), c.bExpected)
      << c.srv[0] << "/" << c.srv[1] << "/" << c.srv[2];
}
