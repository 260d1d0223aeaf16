#pragma once
// The frame the SDK's export families are written on: the export shell and
// its locks, the connection records and their guard, the handle table, and
// the conversions of texts and dates. docs/c-sdk.md describes the rules.

#include "SDKConnection.h"
#include "SDKConnectionHandle.h"
#include "SDKDates.h"
#include "SDKExportShell.h"
#include "SDKHandleKind.h"
#include "SDKHandleTable.h"
#include "SDKTexts.h"
#include "kolvex-sdk.h"

namespace KOLVEX {
namespace SDK {

// The process's handle table, made on first use and never destroyed.
CHandleTable& SDKHandleTable();

void* SDKCreateOrLookupHandle(void* pObject, THandleKind tKind);
void* SDKLookupHandle(void* pValue, THandleKind tKind);
void SDKDeleteHandle(void* pValue);

// The stream queries are handed out as their own addresses.
void SDKRegisterQueryAddress(void* pQuery, THandleKind tKind);
void* SDKLookupQueryAddress(void* pQuery, THandleKind tKind);
void SDKForgetQueryAddress(void* pQuery);

} // namespace SDK
} // namespace KOLVEX
