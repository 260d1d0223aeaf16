#pragma once
// Byte vectors of the wire encoding (docs/wire-format.md). Every end that
// speaks the protocol tests against these same bytes: the wire library, the
// local server and the client's message buffer.

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX::WIRE::VECTORS {

using TBytes = std::vector<std::uint8_t>;

inline TBytes Identity01To14() {
  TBytes id;
  for (std::uint8_t b = 0x01; b <= 0x14; ++b) {
    id.push_back(b);
  }
  return id;
}

// The hello: code 7, handle 0, caller id 0; u32 1, u32 2, u16 2016, u16 1,
// u16 0, u32 2, identity 01..14, string "127.0.0.1".
struct THelloValues {
  std::uint32_t first = 1;
  std::uint32_t second = 2;
  std::uint16_t year = 2016;
  std::uint16_t revision = 1;
  std::uint16_t patch = 0;
  std::uint32_t third = 2;
  TBytes identity = Identity01To14();
  std::string host = "127.0.0.1";
};

inline TBytes HelloFrame() {
  TBytes f = {0x00, 0x3d, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00,
              0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x07, 0xe0, 0x00, 0x01, 0x00, 0x00,
              0x00, 0x00, 0x00, 0x02};
  const TBytes id = Identity01To14();
  f.insert(f.end(), id.begin(), id.end());
  const TBytes host = {0x00, 0x09, 0x31, 0x32, 0x37, 0x2e, 0x30, 0x2e, 0x30, 0x2e, 0x31};
  f.insert(f.end(), host.begin(), host.end());
  return f;  // 63 bytes
}

// 18 (u32 7) from the server: the keep-alive.
inline TBytes KeepAlive7Frame() {
  return {0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x12, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07};
}

// Single values as they appear among a message's values.
inline TBytes BoolTrue() { return {0x01}; }
inline TBytes U16Of2016() { return {0x07, 0xe0}; }
inline TBytes StringPae() { return {0x00, 0x03, 0x70, 0xc3, 0xa4}; }  // "pä"
inline TBytes EmptyString() { return {0x00, 0x00}; }
inline TBytes BinaryDeAd() { return {0x00, 0x02, 0xde, 0xad}; }
// {1: int 7, 2: text "ab"}, whichever entry was added first.
inline TBytes PropertySet1Int7And2TextAb() {
  return {0x00, 0x02, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00,
          0x00, 0x07, 0x00, 0x02, 0x00, 0x02, 0x61, 0x62};
}

// Inputs that must fail to decode, each read as the value named.
enum class EValueKind { U32, String, Properties, Binary };

struct TDecodeFailure {
  const char* name;
  EValueKind kind;
  TBytes bytes;
};

inline std::vector<TDecodeFailure> DecodeFailures() {
  TBytes binary60000 = {0xea, 0x60};  // count 60,000, then 10 bytes
  binary60000.resize(12, 0xab);
  return {
      {"u32_from_3_bytes", EValueKind::U32, {0x00, 0x00, 0x01}},
      {"string_count_5_with_2_bytes", EValueKind::String, {0x00, 0x05, 0x61, 0x62}},
      {"string_c3_28_not_utf8", EValueKind::String, {0x00, 0x02, 0xc3, 0x28}},
      {"properties_count_ffff_with_4_bytes", EValueKind::Properties, {0xff, 0xff, 0x00, 0x01, 0x00, 0x00}},
      {"binary_count_60000_with_10_bytes", EValueKind::Binary, binary60000},
  };
}

// Records of the server enumerations (docs/wire-format.md), their values
// only: TUser {9, "ann", "", groups 5 and 7, flags 1}.
inline TBytes UserAnn() {
  return {0x00, 0x00, 0x00, 0x09, 0x00, 0x03, 0x61, 0x6e, 0x6e, 0x00, 0x00, 0x00, 0x02,
          0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x01};
}
// TGroup {5, "dev", "", member 9}.
inline TBytes GroupDev() {
  return {0x00, 0x00, 0x00, 0x05, 0x00, 0x03, 0x64, 0x65, 0x76, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x09};
}

}  // namespace KOLVEX::WIRE::VECTORS
