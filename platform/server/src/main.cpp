// kolvex-local-server: see docs/local-server.md.

#include <malloc.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "SRVOptions.h"
#include "SRVServer.h"
#include "SRVStartupError.h"

namespace {

void OnStopSignal(int) { KOLVEX::SRV::CServer::RequestStop(); }

void InstallSignals() {
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace KOLVEX::SRV;
  try {
    const COptions options = COptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.helpRequested) {
      std::fputs(COptions::Usage().c_str(), stdout);
      return 0;
    }
    InstallSignals();
    // Calls and replies of up to the 16 MiB a long message holds come from
    // the heap, and up to 16 MiB of freed room at its top is kept for the
    // next ones: a block mapped for each of them would be faulted in page by
    // page and unmapped again, which costs an attachment's transfer more
    // than its bytes do.
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 16 << 20);
    // Whatever the server or SQLite creates is the owner's alone: the store
    // holds login digests.
    ::umask(077);
    CServer server(options);
    std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.Port()));
    std::fflush(stdout);
    return server.Run();
  } catch (const EStartupError& e) {
    std::fprintf(stderr, "kolvex-local-server: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kolvex-local-server: unexpected error: %s\n", e.what());
    return 2;
  }
}
