#pragma once
// Exports written on the SDK's shell as the families write theirs, for the
// frame's tests: plain ones, ones that throw what they are told, one on a
// workspace handle, nested and message-raising ones, and a text copier.

#include "kolvex-sdk.h"

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

enum TThrown
{
  THROW_NOTHING,
  THROW_DISCONNECTED,
  THROW_ARRAY_INDEX,
  THROW_RUNTIME_ERROR,
  THROW_BAD_ALLOC,
  THROW_INT
};

// What the "core" of KVX_TestExport was handed, in order.
std::vector<std::wstring>& CoreTexts();

// "KVX_TestExport('%s',%d...)": hands the text to the core, answers 0.
TKVXReturnCode KVX_TestExport(KVX_ConnHandle hConnection, const KVXChar* pszText, int nNumber);
// The password is a secret argument.
TKVXReturnCode KVX_TestLogin(KVX_ConnHandle hConnection, const KVXChar* pszUser, const KVXChar* pszPassword);
// Writes 7 into *pnWritten, then throws.
TKVXReturnCode KVX_TestThrow(KVX_ConnHandle hConnection, TThrown tThrown, KVXUInt32* pnWritten);
KVX_ReposHandle KVX_TestThrowHandle(KVX_ConnHandle hConnection, TThrown tThrown);
TKVXReturnCode KVX_TestThrowUnguarded(TThrown tThrown);
// A workspace export: the handle must resolve to a workspace.
TKVXReturnCode KVX_TestWorkspace(KVX_WorkspaceHandle hWorkspace, void** ppWorkspace);
// Calls KVX_TestExport on the same connection from inside.
TKVXReturnCode KVX_TestNested(KVX_ConnHandle hConnection);
// Raises an error message on the connection object from inside the call.
TKVXReturnCode KVX_TestRaiseMessage(KVX_ConnHandle hConnection, const wchar_t* pszText);
// Runs the function inside the guarded call.
TKVXReturnCode KVX_TestRun(KVX_ConnHandle hConnection, const std::function<void()>& fnInside);
// The text copied out as the families copy texts into records.
TKVXReturnCode KVX_TestCopyText(KVX_ConnHandle hConnection, const wchar_t* pszText, const KVXChar** ppszOut);
void KVX_TestDestroy(KVX_ConnHandle hConnection);

} // namespace TEST
} // namespace KOLVEX
