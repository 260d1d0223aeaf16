/* A tiny C host of libkolvex-ui. It starts the client the way a host
 * program does and prints what it saw as key=value lines:
 *   kolvex-ui-host ensure            KVXUI_EnsureInitialised() twice
 *   kolvex-ui-host ensure-fix HOME   once, then again with HOME set to HOME
 *   kolvex-ui-host monitor FLAG      KVXUI_RunWSMonitor(0, FLAG)
 *   kolvex-ui-host repos [FAULT]     KVXUI_InitialiseActiveRepos(), every
 *                                    dialog cancelled, the repository step
 *                                    failing with FAULT when given
 *   kolvex-ui-host setters           the three callback setters
 *   kolvex-ui-host idle PASSES       KVXUI_StartIdleTimer(), then the host's
 *                                    loop until PASSES idle passes ran
 *   kolvex-ui-host dispose           KVXUI_OnDispose() twice
 *   kolvex-ui-host no-frame          the frame's functions before any start */
#include "kolvex-ui-probe.h"
#include "kolvex-ui.h"

#include <glib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Runs one scenario named on the command line against the library and reports it on stdout. main
   installs a probe whose hooks print what the library shows them, answer its dialogs and count its
   events, and only then calls into the library. The counters and the fault text are file statics
   because the hooks and main share them. Each result is printed after its call returns, so lines
   that hooks print during a call come before that call's own result line. */
static int s_nInitialised = 0;
static int s_nTicks = 0;
static int s_nIdlePasses = 0;
static const char* s_pszFault = NULL;

/* Passing NULL as the new action makes sigaction only report the current one, so asking changes
   nothing. The result is 1 for a handler, 0 for a default or ignored signal and -1 when the query
   fails. */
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
  /* The counter gives each start its own prefix, such as init1.mode and init2.mode; the longest,
     init and ten digits, still fits the 16 bytes. */
  char szWhen[16];
  snprintf(szWhen, sizeof(szWhen), "init%d", s_nInitialised);
  PrintState(szWhen, pState);
}

static int OnLoopTick(void* pUser, const TKVXUIProbeState* pState)
{
  (void)pUser;
  /* The old value is tested, so only the first tick prints the state while each tick is still
     counted for the closing ticks= line. */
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

static int OnModal(void* pUser, const char* pszTitle)
{
  (void)pUser;
  printf("modal=%s\n", pszTitle);
  return 5101; /* Cancel */
}

static const char* OnFault(void* pUser, const char* pszStep)
{
  (void)pUser;
  /* Only the step called repos can fail, and only when main stored a FAULT; other steps get NULL. */
  return s_pszFault != NULL && strcmp(pszStep, "repos") == 0 ? s_pszFault : NULL;
}

/* Raises the count that RunHostLoop tests between turns, which is what ends the idle run. */
static void OnIdle(void* pUser)
{
  (void)pUser;
  ++s_nIdlePasses;
}

static void OnProgress(void* pUser, const KVXUIChar* pszText, int nStep, int nOverall)
{
  (void)pUser;
  (void)pszText;
  (void)nStep;
  (void)nOverall;
}

static int TopWindows(void)
{
  TKVXUIProbeState tState;
  kvxui_probe_state(&tState);
  return tState.nTopWindows;
}

static void RunSetters(void)
{
  /* Static, so that the address handed over as user data stays valid after this function returns. */
  static int s_nData = 0;
  printf("ensure=%d\n", (int)KVXUI_EnsureInitialised());
  printf("progress.on=%d\n", (int)KVXUI_SetProgressCB(&OnProgress, &s_nData));
  printf("progress.on.text=KVXUI_SetProgressCB(0x%lx,0x%lx)\n", (unsigned long)(size_t)&OnProgress,
         (unsigned long)(size_t)&s_nData);
  printf("progress.off=%d\n", (int)KVXUI_SetProgressCB(NULL, NULL));
  printf("editor.off=%d\n", (int)KVXUI_SetEditorCB(NULL, NULL));
  printf("errorlog.off=%d\n", (int)KVXUI_SetErrorLogCB(NULL, NULL));
}

/* The host's own loop: the toolkit's main context, one blocking turn at a
 * time, bounded in turns. */
static void RunHostLoop(int nPasses)
{
  int nTurns = 0;
  /* Checked between turns, so more than nPasses may have run when it stops, and with 0 no turn is
     taken. The limit counts turns and not time: each turn waits until a source is ready. */
  while (s_nIdlePasses < nPasses && nTurns < 2000)
  {
    g_main_context_iteration(NULL, TRUE);
    ++nTurns;
  }
}

int main(int argc, char** argv)
{
  TKVXUIProbe tProbe;
  /* Zeroing first leaves any hook not set below as NULL. */
  memset(&tProbe, 0, sizeof(tProbe));
  tProbe.pfnStarted = &OnStarted;
  tProbe.pfnInitialised = &OnInitialised;
  tProbe.pfnLoopTick = &OnLoopTick;
  tProbe.pfnMessageBox = &OnMessageBox;
  tProbe.pfnModal = &OnModal;
  tProbe.pfnFault = &OnFault;
  tProbe.pfnIdle = &OnIdle;
  kvxui_probe_install(&tProbe);

  if (argc >= 2 && strcmp(argv[1], "ensure") == 0)
  {
    printf("first=%d\n", (int)KVXUI_EnsureInitialised());
    printf("second=%d\n", (int)KVXUI_EnsureInitialised());
  }
  else if (argc >= 3 && strcmp(argv[1], "ensure-fix") == 0)
  {
    printf("first=%d\n", (int)KVXUI_EnsureInitialised());
    /* The 1 replaces a HOME that is already set, so the second call sees the new value. */
    setenv("HOME", argv[2], 1);
    printf("second=%d\n", (int)KVXUI_EnsureInitialised());
  }
  else if (argc >= 3 && strcmp(argv[1], "monitor") == 0)
    printf("result=%d\n", (int)KVXUI_RunWSMonitor(0, (char)atoi(argv[2])));
  else if (argc >= 2 && strcmp(argv[1], "repos") == 0)
  {
    /* Set before the library starts, since OnFault reads it during the calls below; argv outlives
       them. */
    s_pszFault = argc >= 3 ? argv[2] : NULL;
    printf("ensure=%d\n", (int)KVXUI_EnsureInitialised());
    printf("repos=%d\n", (int)KVXUI_InitialiseActiveRepos());
    TKVXUIProbeState tState;
    kvxui_probe_state(&tState);
    printf("title=%s\nserver-image=%d\n", tState.pszTitle, tState.nServerImage);
  }
  else if (argc >= 2 && strcmp(argv[1], "setters") == 0)
    RunSetters();
  else if (argc >= 3 && strcmp(argv[1], "idle") == 0)
  {
    printf("ensure=%d\n", (int)KVXUI_EnsureInitialised());
    printf("before=%d\n", s_nIdlePasses);
    printf("timer=%d\n", (int)KVXUI_StartIdleTimer());
    RunHostLoop(atoi(argv[2]));
    printf("passes=%d\n", s_nIdlePasses);
  }
  else if (argc >= 2 && strcmp(argv[1], "dispose") == 0)
  {
    printf("ensure=%d\n", (int)KVXUI_EnsureInitialised());
    printf("progress=%d\n", (int)KVXUI_SetProgressCB(&OnProgress, NULL));
    printf("top.before=%d\n", TopWindows());
    printf("first=%d\n", (int)KVXUI_OnDispose());
    printf("top.after=%d\n", TopWindows());
    printf("second=%d\n", (int)KVXUI_OnDispose());
    printf("timer.after=%d\n", (int)KVXUI_StartIdleTimer());
  }
  else if (argc >= 2 && strcmp(argv[1], "no-frame") == 0)
  {
    printf("timer=%d\n", (int)KVXUI_StartIdleTimer());
    printf("repos=%d\n", (int)KVXUI_InitialiseActiveRepos());
    printf("progress=%d\n", (int)KVXUI_SetProgressCB(&OnProgress, NULL));
  }
  else
  {
    /* A mode without its needed argument, such as idle alone, also ends here, with status 2 and
       without the closing counters. */
    fprintf(stderr, "usage: kolvex-ui-host ensure | ensure-fix HOME | monitor FLAG | repos [FAULT] | setters | "
                    "idle PASSES | dispose | no-frame\n");
    return 2;
  }
  printf("inits=%d\nticks=%d\n", s_nInitialised, s_nTicks);
  /* Pushes the output out before exit handlers run. */
  fflush(stdout);
  return 0;
}
