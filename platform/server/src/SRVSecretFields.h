#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace KOLVEX::SRV {

// The one table of what the frame log must never show: the values of
// messages on handle 0 that carry a password, a response computed from one,
// or the challenge it is computed with. A new message that carries a secret
// declares it here, beside the others; the log then writes such a value's
// length instead of its bytes.
class CSecretFields {
public:
  enum class EWay { FromClient, ToClient };
  // The values of a message in order; the Secret ones are masked.
  enum class EValue { U8, Bool, U16, U32, String, Binary, Raw20, SecretString, SecretBinary, SecretRaw20 };
  struct TMessage {
    EWay way;
    std::uint16_t code;
    std::vector<EValue> values;
  };
  // Offset into the frame (length field included) and size of one masked run.
  using TRange = std::pair<std::size_t, std::size_t>;

  static const std::vector<TMessage>& Table();
  // The runs of this frame to mask: none for a message the table does not
  // name; everything after the header when the frame does not hold the
  // values its entry says, since then nobody knows where the secret is.
  static std::vector<TRange> Ranges(EWay way, const std::uint8_t* frame, std::size_t size);
  // The frame as hex digits, each masked run replaced by <masked:N>.
  static std::string MaskedHex(EWay way, const std::uint8_t* frame, std::size_t size);

private:
  static const TMessage* Find(EWay way, const std::uint8_t* frame, std::size_t size);
};

}  // namespace KOLVEX::SRV
