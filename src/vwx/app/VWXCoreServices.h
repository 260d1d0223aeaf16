#pragma once
// The core library calls through which the application makes and releases
// the core objects it owns. One table per process; tests put recording
// fakes in its place to see what start-up and shut-down do and in which
// order.

namespace KOLVEX {

namespace VRM {
class CConnectDB;
} // namespace VRM

namespace MCE {
class CProviderList;
} // namespace MCE

namespace VWX {

struct TCoreServices
{
  // The local connection database at its default location; null while the
  // core has none to give.
  VRM::CConnectDB* (*pfnCreateConnectDB)();
  void (*pfnDeleteConnectDB)(VRM::CConnectDB* pDB);
  MCE::CProviderList* (*pfnCreateProviderList)();
  void (*pfnDeleteProviderList)(MCE::CProviderList* pList);
  void (*pfnDeleteUpdateQueue)();
  void (*pfnDeflateCleanup)();
  void (*pfnInflateCleanup)();

  // The table in use.
  static TCoreServices& Get();
  // The core's own calls.
  static TCoreServices Defaults();
};

} // namespace VWX
} // namespace KOLVEX
