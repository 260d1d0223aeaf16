#include "SRVOptions.h"

#include <algorithm>

#include "SRVHex.h"
#include "SRVStartupError.h"
#include "SRVVersionProfile.h"

namespace KOLVEX::SRV {

namespace {

// Options that belong to later stages of the server: recognised so that a
// script written for them fails clearly instead of as a typo.
const char* const kNotYet[] = {"--add-user"};

}  // namespace

std::string COptions::Usage() {
  return "usage: kolvex-local-server --data DIR [--port N] [--log FILE] [--keepalive MS]\n"
         "         [--keepalive-start N] [--script FILE] [--profile NAME]\n"
         "         [--platform N] [--detail-text TEXT] [--detail-number1 N] [--detail-number2 N]\n"
         "         [--capabilities N] [--identity HEX40] [--build N]\n"
         "         [--with-identity|--without-identity] [--with-build|--without-build]\n"
         "         [--cut-details N] [--seed-demo]\n";
}

COptions COptions::Parse(const std::vector<std::string>& args) {
  COptions o;
  // The profile decides the defaults the other detail options override, so
  // it is applied first wherever it stands.
  const auto profile = std::find(args.begin(), args.end(), "--profile");
  o.m_profile = CVersionProfile::kDefault;
  if (profile != args.end() && profile + 1 != args.end()) {
    o.m_profile = *(profile + 1);
  }
  o.details = CVersionProfile::Details(o.m_profile);
  for (std::size_t i = 0; i < args.size(); ++i) {
    o.Apply(args[i], args, i);
    if (o.helpRequested) {
      return o;
    }
  }
  if (o.dataDir.empty()) {
    throw EStartupError("--data DIR is required");
  }
  return o;
}

void COptions::Apply(const std::string& name, const std::vector<std::string>& args, std::size_t& i) {
  if (name == "--help" || name == "-h") {
    helpRequested = true;
    return;
  }
  for (const char* later : kNotYet) {
    if (name == later) {
      throw EStartupError(name + " is not supported yet by this server");
    }
  }
  if (ApplySwitch(name)) {
    return;
  }
  if (name.rfind("--", 0) != 0) {
    throw EStartupError("unexpected argument '" + name + "'");
  }
  if (i + 1 >= args.size()) {
    throw EStartupError(name + " needs a value");
  }
  const std::string& value = args[++i];
  if (name == "--data") {
    dataDir = value;
  } else if (name == "--port") {
    port = static_cast<std::uint16_t>(Number(name, value, 65535));
  } else if (name == "--log") {
    logFile = value;
  } else if (name == "--script") {
    scriptFile = value;
  } else if (name == "--keepalive") {
    keepAliveMs = static_cast<unsigned>(Number(name, value, 86400000));
  } else if (name == "--keepalive-start") {
    keepAliveStart = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--profile") {
    // Applied before the loop.
  } else if (!ApplyDetail(name, value)) {
    throw EStartupError("unknown option " + name);
  }
}

bool COptions::ApplySwitch(const std::string& name) {
  if (name == "--seed-demo") {
    seedDemo = true;
  } else if (name == "--with-identity" || name == "--without-identity") {
    details.withIdentity = name == "--with-identity";
  } else if (name == "--with-build" || name == "--without-build") {
    details.withBuild = name == "--with-build";
  } else {
    return false;
  }
  return true;
}

bool COptions::ApplyDetail(const std::string& name, const std::string& value) {
  if (name == "--platform") {
    details.platform = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--detail-text") {
    details.text = value;
  } else if (name == "--detail-number1") {
    details.number1 = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--detail-number2") {
    details.number2 = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--capabilities") {
    details.capabilities = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--build") {
    details.build = static_cast<std::uint32_t>(Number(name, value, 0xFFFFFFFFu));
  } else if (name == "--cut-details") {
    details.cutBytes = static_cast<std::size_t>(Number(name, value, 0xFFFF));
  } else if (name == "--identity") {
    const std::vector<std::uint8_t> id = CHex::Parse(value);
    if (id.size() != details.identity.size()) {
      throw EStartupError("--identity needs 20 bytes as 40 hex digits");
    }
    std::copy(id.begin(), id.end(), details.identity.begin());
  } else {
    return false;
  }
  return true;
}

// Decimal, or hex with 0x; nothing else, and nothing above max.
std::uint64_t COptions::Number(const std::string& name, const std::string& text, std::uint64_t max) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  const std::string allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
  if (digits.empty() || digits.size() > 16 || digits.find_first_not_of(allowed) != std::string::npos) {
    throw EStartupError(name + " needs a number, not '" + text + "'");
  }
  const std::uint64_t value = std::stoull(digits, nullptr, hex ? 16 : 10);
  if (value > max) {
    throw EStartupError(name + " must be at most " + std::to_string(max));
  }
  return value;
}

}  // namespace KOLVEX::SRV
