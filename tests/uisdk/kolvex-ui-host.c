/* A tiny C host of libkolvex-ui. It starts the client the way a host
 * program does and prints what it saw as key=value lines:
 *   kolvex-ui-host ensure            KVXUI_EnsureInitialised() twice
 *   kolvex-ui-host ensure-fix HOME   once, then again with HOME set to HOME
 *   kolvex-ui-host monitor FLAG      KVXUI_RunWSMonitor(0, FLAG) */
#include "kolvex-ui-probe.h"
#include "kolvex-ui.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int s_nInitialised = 0;
static int s_nTicks = 0;

static int CrashHandlerInstalled(void)
{
  struct sigaction tAction;
  if (sigaction(SIGSEGV, NULL, &tAction) != 0)
    return -1;
  return tAction.sa_handler != SIG_DFL && tAction.sa_handler != SIG_IGN;
}

static void PrintState(const char* pszWhen, const TKVXUIProbeState* pState)
{
  printf("%s.mode=%d\n%s.frame=%d\n%s.shown=%d\n%s.title=%s\n%s.app=%s\n", pszWhen, pState->nMode, pszWhen,
         pState->bFrame, pszWhen, pState->bFrameShown, pszWhen, pState->pszTitle, pszWhen, pState->pszAppName);
}

static void OnStarted(void* pUser, int nArgc, const wchar_t* pszArgv0)
{
  (void)pUser;
  printf("argc=%d\nargv0=[%ls]\n", nArgc, pszArgv0);
}

static void OnInitialised(void* pUser, int bResult, const TKVXUIProbeState* pState)
{
  (void)pUser;
  ++s_nInitialised;
  printf("init%d.result=%d\ninit%d.crash-handler=%d\n", s_nInitialised, bResult, s_nInitialised,
         CrashHandlerInstalled());
  char szWhen[16];
  snprintf(szWhen, sizeof(szWhen), "init%d", s_nInitialised);
  PrintState(szWhen, pState);
}

static int OnLoopTick(void* pUser, const TKVXUIProbeState* pState)
{
  (void)pUser;
  if (s_nTicks++ == 0)
    PrintState("loop", pState);
  return 1;
}

static int OnMessageBox(void* pUser, const char* pszText, long nStyle)
{
  (void)pUser;
  printf("box=%s\nbox.style=%ld\n", pszText, nStyle);
  return 5100; /* OK */
}

int main(int argc, char** argv)
{
  TKVXUIProbe tProbe;
  memset(&tProbe, 0, sizeof(tProbe));
  tProbe.pfnStarted = &OnStarted;
  tProbe.pfnInitialised = &OnInitialised;
  tProbe.pfnLoopTick = &OnLoopTick;
  tProbe.pfnMessageBox = &OnMessageBox;
  kvxui_probe_install(&tProbe);

  if (argc >= 2 && strcmp(argv[1], "ensure") == 0)
  {
    printf("first=%d\n", (int)KVXUI_EnsureInitialised());
    printf("second=%d\n", (int)KVXUI_EnsureInitialised());
  }
  else if (argc >= 3 && strcmp(argv[1], "ensure-fix") == 0)
  {
    printf("first=%d\n", (int)KVXUI_EnsureInitialised());
    setenv("HOME", argv[2], 1);
    printf("second=%d\n", (int)KVXUI_EnsureInitialised());
  }
  else if (argc >= 3 && strcmp(argv[1], "monitor") == 0)
    printf("result=%d\n", (int)KVXUI_RunWSMonitor(0, (char)atoi(argv[2])));
  else
  {
    fprintf(stderr, "usage: kolvex-ui-host ensure | ensure-fix HOME | monitor FLAG\n");
    return 2;
  }
  printf("inits=%d\nticks=%d\n", s_nInitialised, s_nTicks);
  return 0;
}
