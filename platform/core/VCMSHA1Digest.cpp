#include "VCMSHA1Digest.h"

#include "kolvex/wire/WIRESHA1.h"

namespace KOLVEX {
namespace VCM {

CSHA1Digest::CSHA1Digest() : m_pSHA1(std::make_unique<WIRE::CSHA1>()) {}

CSHA1Digest::~CSHA1Digest() {}

void CSHA1Digest::Update(const void* pData, size_t nSize)
{
  m_pSHA1->Update(pData, nSize);
}

CSHA1Digest::TDigest CSHA1Digest::Final()
{
  return m_pSHA1->Final();
}

CSHA1Digest::TDigest CSHA1Digest::Of(const void* pData, size_t nSize)
{
  return WIRE::CSHA1::Of(pData, nSize);
}

CString CSHA1Digest::ToHex(const TDigest& digest)
{
  return CString(wxString::FromAscii(WIRE::CSHA1::ToHex(digest).c_str()));
}

} // namespace VCM
} // namespace KOLVEX
