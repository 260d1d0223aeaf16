#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KOLVEX::WIRE {

// One node of an expression tree read from its text (docs/expression-text.md).
struct TExpressionNode {
  enum EKind : std::uint8_t { kCondition, kField, kInteger, kString };
  static constexpr std::uint8_t kEquals = 0;
  static constexpr std::uint8_t kOr = 8;

  EKind kind = kInteger;
  // A condition's operator code (0-8) and its operands' node indices.
  std::uint8_t op = kEquals;
  std::size_t left = 0;
  std::size_t right = 0;
  // A field's property number and expression type.
  std::uint32_t property = 0;
  std::uint32_t expressionType = 0;
  std::int32_t integer = 0;
  std::string text;  // a string constant, unescaped
};

// A tree as one vector of nodes and the index of its root.
struct TExpressionTree {
  std::vector<TExpressionNode> nodes;
  std::size_t root = 0;
};

// Reads and writes the expression text without recursion, so no input can
// exhaust the stack: at most 64 nested conditions and 64 KiB of text;
// anything outside the documented forms is refused.
class CExpressionText {
public:
  static constexpr std::size_t kMaxDepth = 64;
  static constexpr std::size_t kMaxBytes = 64 * 1024;

  static std::optional<TExpressionTree> Read(std::string_view text);
  static std::string Write(const TExpressionTree& tree);
  // The owners a "my issues" filter names: owner comparisons joined by OR,
  // each (field:0x40000:1 = ID); nothing for any other tree.
  static std::optional<std::vector<std::uint32_t>> Owners(const TExpressionTree& tree);
};

}  // namespace KOLVEX::WIRE
