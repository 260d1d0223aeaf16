/* The C interface of libkolvex-ui: starting the graphical client and, for
 * host programs, its hosted runtime. */
#ifndef KOLVEX_UI_H
#define KOLVEX_UI_H

#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* KVXUI_HWnd;
typedef void* KVXUI_ConnectionHandle;
typedef char KVXUIChar;
typedef unsigned int KVXUI_UInt32;
typedef void* KVXUI_HINSTANCE;

typedef void (*TKVXUIProgressCB)(void* pUserData, const KVXUIChar* pszText, int nValue1, int nValue2);
typedef void (*TKVXUIEditorCB)(void* pUserData, const KVXUIChar* pszFilePath);
typedef void (*TKVXUIErrorLogCB)(void* pUserData);

typedef enum TKVXUIReturnCode
{
  kvxuiSuccess = 0,
  kvxuiFailure = 1,
  kvxuiOK = 2,
  kvxuiCancel = 3,
  kvxuiAbort = 4,
  kvxuiNoChanges = 5
} TKVXUIReturnCode;

typedef enum TKVXUI_Theme
{
  kvxuiThemeClassic = 0,
  kvxuiThemeLight = 1,
  kvxuiThemeDark = 2
} TKVXUI_Theme;

/* The full client; returns when it has ended. The handle is not used. */
TKVXUIReturnCode KVXUI_RunGUI(KVXUI_HINSTANCE hInstance);
/* The workspace monitor; a non-zero flag runs it without the crash handler. */
TKVXUIReturnCode KVXUI_RunWSMonitor(KVXUI_HINSTANCE hInstance, char cFlag);
/* Starts the hosted runtime once; kvxuiFailure when the toolkit or the
 * client could not start, and the next call tries again. */
TKVXUIReturnCode KVXUI_EnsureInitialised(void);

/* For a host, after KVXUI_EnsureInitialised. Each writes its trace line
 * (trace type 2) first; the three that need the hosted runtime's main frame
 * (the idle timer, the repository context and the progress callback) answer
 * kvxuiFailure without one. */
/* Drives the client's idle processing from the host's event loop. */
TKVXUIReturnCode KVXUI_StartIdleTimer(void);
/* Chooses the repository context as a start of the full client does;
 * kvxuiSuccess when the frame then has one. */
TKVXUIReturnCode KVXUI_InitialiseActiveRepos(void);
/* Deletes the client's top-level windows, last before unloading. */
TKVXUIReturnCode KVXUI_OnDispose(void);
/* A null callback switches that callback off; the data is handed back as
 * the callback's first argument. */
TKVXUIReturnCode KVXUI_SetProgressCB(TKVXUIProgressCB pfnCallback, void* pUserData);
TKVXUIReturnCode KVXUI_SetEditorCB(TKVXUIEditorCB pfnCallback, void* pUserData);
TKVXUIReturnCode KVXUI_SetErrorLogCB(TKVXUIErrorLogCB pfnCallback, void* pUserData);

#ifdef __cplusplus
}
#endif

#endif
