/* Test hooks of libkolvex-ui's start sequence. Not part of its interface:
 * test programs install a probe to see what the toolkit was handed, what
 * start-up left behind, to end a main loop, to answer message boxes and to
 * make named steps fail. */
#ifndef KOLVEX_UI_PROBE_H
#define KOLVEX_UI_PROBE_H

#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TKVXUIProbeState
{
  int nMode;                /* the application mode */
  int bFrame;               /* a main frame exists */
  int bFrameShown;
  const char* pszTitle;     /* UTF-8; empty without a frame */
  const char* pszAppName;   /* UTF-8 */
  int nServerImage;         /* the tree image of the repository context's
                               server node; -1 without a context */
  int nTopWindows;          /* top-level windows of the toolkit */
  int nActivePsp;           /* the type of the main frame's active
                               perspective; -1 without one */
} TKVXUIProbeState;

typedef struct TKVXUIProbe
{
  void* pUser;
  /* The toolkit has started, with this argument vector. */
  void (*pfnStarted)(void* pUser, int nArgc, const wchar_t* pszArgv0);
  /* OnInit has returned bResult. */
  void (*pfnInitialised)(void* pUser, int bResult, const TKVXUIProbeState* pState);
  /* While a main loop runs, about every 50 ms; non-zero ends the loop. */
  int (*pfnLoopTick)(void* pUser, const TKVXUIProbeState* pState);
  /* Answers a message box in its place: the toolkit's button identifier; a
   * negative answer lets the box be shown. */
  int (*pfnMessageBox)(void* pUser, const char* pszText, long nStyle);
  /* Asked at the named steps ("frame": the main frame's construction,
   * "repos": its repository initialisation); a text makes the step throw
   * the client's base exception with it. */
  const char* (*pfnFault)(void* pUser, const char* pszStep);
  /* Asked at the named steps that may be left out ("repos-choice": the
   * choice of the repository context at start-up); non-zero leaves the step
   * out. */
  int (*pfnSkip)(void* pUser, const char* pszStep);
  /* Answers a modal dialog (titled so, UTF-8) in its place: the toolkit's
   * result identifier; a negative answer lets the dialog be shown. */
  int (*pfnModal)(void* pUser, const char* pszTitle);
  /* Each idle pass of the main frame. */
  void (*pfnIdle)(void* pUser);
} TKVXUIProbe;

/* Copies the probe; null removes it. */
void kvxui_probe_install(const TKVXUIProbe* pProbe);
/* The state now; its texts stay valid until the next call. */
void kvxui_probe_state(TKVXUIProbeState* pState);

/* Ends a hosted client that KVXUI_EnsureInitialised started, with its
 * toolkit, as the full client's start does; the next call starts a new one,
 * under the HOME and options of that time. Nothing when none runs. */
void kvxui_probe_end_hosted(void);

#ifdef __cplusplus
}
#endif

#endif
