/* Preloaded into kolvex-gui by the launcher test: installs a start-up probe
 * that writes what the toolkit was handed and what start-up left into
 * $KOLVEX_PROBE_OUT with the titles of the dialogs it cancels, leaves out the
 * start-up step named by $KOLVEX_PROBE_SKIP, and ends the main loop once $KOLVEX_PROBE_QUIT
 * exists. */
#include "kolvex-ui-probe.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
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
  snprintf(szLine, sizeof(szLine), "result=%d\nmode=%d\nshown=%d\ntitle=%s\napp=%s\nserver-image=%d\nactive-psp=%d\n"
           "initialised=1\n",
           bResult, pState->nMode, pState->bFrameShown, pState->pszTitle, pState->pszAppName, pState->nServerImage,
           pState->nActivePsp);
  Write(szLine);
}

static int OnLoopTick(void* pUser, const TKVXUIProbeState* pState)
{
  const char* pszQuit = getenv("KOLVEX_PROBE_QUIT");
  (void)pUser;
  (void)pState;
  return pszQuit != NULL && access(pszQuit, F_OK) == 0;
}

static int OnSkip(void* pUser, const char* pszStep)
{
  const char* pszSkip = getenv("KOLVEX_PROBE_SKIP");
  (void)pUser;
  return pszSkip != NULL && strcmp(pszSkip, pszStep) == 0;
}

/* A dialog is written down and cancelled, so that a start that asks
 * something is seen rather than left waiting. */
static int OnModal(void* pUser, const char* pszTitle)
{
  char szLine[256];
  (void)pUser;
  snprintf(szLine, sizeof(szLine), "modal=%s\n", pszTitle);
  Write(szLine);
  return 5101;
}

__attribute__((constructor)) static void InstallProbe(void)
{
  TKVXUIProbe tProbe = {0};
  tProbe.pfnStarted = &OnStarted;
  tProbe.pfnInitialised = &OnInitialised;
  tProbe.pfnLoopTick = &OnLoopTick;
  tProbe.pfnSkip = &OnSkip;
  tProbe.pfnModal = &OnModal;
  kvxui_probe_install(&tProbe);
}
