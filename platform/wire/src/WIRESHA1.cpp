/*
 * Computes SHA-1 digests through OpenSSL's EVP interface, either piece by piece with Update and
 * Final or in one call with Of. The constructor already starts a digest, so Update may follow at
 * once, and OpenSSL failures are thrown as std::runtime_error.
 */
#include "kolvex/wire/WIRESHA1.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace KOLVEX::WIRE {

namespace {

// Fetched once: looking the digest up again at every start costs more than
// hashing a small file.
const EVP_MD* Sha1() {
  static EVP_MD* const s_pMD = EVP_MD_fetch(nullptr, "SHA1", nullptr);
  return s_pMD != nullptr ? s_pMD : EVP_sha1();
}

}  // namespace

CSHA1::CSHA1() : m_ctx(EVP_MD_CTX_new()) {
  if (m_ctx == nullptr) {
    throw std::runtime_error("SHA-1: cannot allocate a digest context");
  }
  Start();
}

CSHA1::~CSHA1() { EVP_MD_CTX_free(m_ctx); }

void CSHA1::Start() {
  if (EVP_DigestInit_ex(m_ctx, Sha1(), nullptr) != 1) {
    throw std::runtime_error("SHA-1: cannot start a digest");
  }
}

void CSHA1::Update(const void* data, std::size_t size) {
  if (size != 0 && EVP_DigestUpdate(m_ctx, data, size) != 1) {
    throw std::runtime_error("SHA-1: digest update failed");
  }
}

TRaw20 CSHA1::Final() {
  TRaw20 out{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(m_ctx, out.data(), &length) != 1 || length != out.size()) {
    throw std::runtime_error("SHA-1: digest final failed");
  }
  // OpenSSL takes no more data on a finished context until it is initialised again, so this makes
  // the object ready for the next message.
  Start();
  return out;
}

TRaw20 CSHA1::Of(const void* data, std::size_t size) {
  CSHA1 sha;
  sha.Update(data, size);
  return sha.Final();
}

std::string CSHA1::ToHex(const TRaw20& digest) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(digest.size() * 2);
  for (const std::uint8_t b : digest) {
    // High nibble first: the byte 0x3A gives '3', then 'a'.
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0x0F]);
  }
  return out;
}

}  // namespace KOLVEX::WIRE
