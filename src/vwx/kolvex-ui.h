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

#ifdef __cplusplus
}
#endif

#endif
