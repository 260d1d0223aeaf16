/* Preloaded into kolvex-gui by the launcher test: installs a start-up probe
 * that writes what the toolkit was handed and what start-up left into
 * $KOLVEX_PROBE_OUT, and ends the main loop once $KOLVEX_PROBE_QUIT exists. */
#include "kolvex-ui-probe.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static void Write(const char* pszLine)
{
  const char* pszOut = getenv("KOLVEX_PROBE_OUT");
  FILE* pFile = pszOut != NULL ? fopen(pszOut, "a") : NULL;
  if (pFile == NULL)
    return;
  fputs(pszLine, pFile);
  fclose(pFile);
}

static void OnStarted(void* pUser, int nArgc, const wchar_t* pszArgv0)
{
  char szLine[256];
  (void)pUser;
  snprintf(szLine, sizeof(szLine), "argc=%d\nargv0=[%ls]\n", nArgc, pszArgv0);
  Write(szLine);
}

static void OnInitialised(void* pUser, int bResult, const TKVXUIProbeState* pState)
{
  char szLine[512];
  (void)pUser;
  snprintf(szLine, sizeof(szLine), "result=%d\nmode=%d\nshown=%d\ntitle=%s\napp=%s\ninitialised=1\n", bResult,
           pState->nMode, pState->bFrameShown, pState->pszTitle, pState->pszAppName);
  Write(szLine);
}

static int OnLoopTick(void* pUser, const TKVXUIProbeState* pState)
{
  const char* pszQuit = getenv("KOLVEX_PROBE_QUIT");
  (void)pUser;
  (void)pState;
  return pszQuit != NULL && access(pszQuit, F_OK) == 0;
}

__attribute__((constructor)) static void InstallProbe(void)
{
  TKVXUIProbe tProbe = {0};
  tProbe.pfnStarted = &OnStarted;
  tProbe.pfnInitialised = &OnInitialised;
  tProbe.pfnLoopTick = &OnLoopTick;
  kvxui_probe_install(&tProbe);
}
