#pragma once

#include <cstddef>
#include <string>

#include "kolvex/wire/WIRERaw20.h"

struct evp_md_ctx_st;

namespace KOLVEX::WIRE {

// SHA-1 through libcrypto. Incremental: Update any number of times, then
// Final, after which the object starts a fresh digest.
class CSHA1 {
public:
  CSHA1();
  ~CSHA1();
  CSHA1(const CSHA1&) = delete;
  CSHA1& operator=(const CSHA1&) = delete;

  void Update(const void* data, std::size_t size);
  TRaw20 Final();

  static TRaw20 Of(const void* data, std::size_t size);
  static std::string ToHex(const TRaw20& digest);

private:
  void Start();

  evp_md_ctx_st* m_ctx;
};

}  // namespace KOLVEX::WIRE
