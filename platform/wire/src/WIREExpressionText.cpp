/*
 * Turns an expression tree into a one-line text and back, and picks the owner ids out of a tree
 * made only of owner tests. Read accepts just the spelling Write produces, down to single spaces
 * and digits without leading zeros, so an accepted text writes back the same. Nodes live in one
 * vector and refer to each other by index. The walks keep their own stacks instead of recursing,
 * so deep nesting does not use up the call stack.
 */
#include "kolvex/wire/WIREExpressionText.h"

#include "kolvex/wire/WIREUtf8.h"

namespace KOLVEX::WIRE {

namespace {

constexpr std::uint32_t kOwnerProperty = 0x40000;
constexpr std::uint32_t kOwnerType = 1;

// The text being read: each Take moves past what it matched, or fails and
// leaves the reader where it was.
class CCursor {
public:
  explicit CCursor(std::string_view text) : m_text(text) {}

  bool AtEnd() const { return m_pos == m_text.size(); }
  bool Peek(char c) const { return m_pos < m_text.size() && m_text[m_pos] == c; }
  bool Take(std::string_view word) {
    if (m_text.substr(m_pos, word.size()) != word) {
      return false;
    }
    m_pos += word.size();
    return true;
  }
  // Decimal digits up to the bound; at least one.
  bool Decimal(std::uint64_t bound, std::uint64_t& value) {
    const std::size_t start = m_pos;
    value = 0;
    while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
      value = value * 10 + static_cast<std::uint64_t>(m_text[m_pos] - '0');
      // Checked at each digit, so with the 32-bit bounds used here the multiplication cannot
      // overflow 64 bits. With a bound of 8, "12" gives 1, then 12, and fails.
      if (value > bound) {
        return false;
      }
      ++m_pos;
    }
    return Canonical(start);
  }
  // Upper-case hex digits, as the writer makes them.
  bool Hex(std::uint32_t& value) {
    const std::size_t start = m_pos;
    std::uint64_t v = 0;
    while (m_pos < m_text.size() && ((m_text[m_pos] >= '0' && m_text[m_pos] <= '9') ||
                                     (m_text[m_pos] >= 'A' && m_text[m_pos] <= 'F'))) {
      const char c = m_text[m_pos];
      v = v * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'A' + 10);
      if (v > 0xFFFFFFFFu) {
        return false;
      }
      ++m_pos;
    }
    value = static_cast<std::uint32_t>(v);
    return Canonical(start);
  }
  // A double-quoted text with \" and \\ the only escapes.
  bool Quoted(std::string& out) {
    if (!Take("\"")) {
      return false;
    }
    out.clear();
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos++];
      if (c == '"') {
        return CUtf8::IsValid(out.data(), out.size());
      }
      if (c == '\\') {
        if (m_pos == m_text.size() || (m_text[m_pos] != '"' && m_text[m_pos] != '\\')) {
          return false;
        }
        out += m_text[m_pos++];
      } else {
        out += c;
      }
    }
    return false;
  }

private:
  // Digits as the writer makes them: at least one, and no leading zero but
  // in 0 itself, so that what is read writes back the same.
  bool Canonical(std::size_t start) const {
    // "0" passes, "07" and an empty run do not; the length test comes first because start may be
    // the end of the text.
    return m_pos > start && (m_text[start] != '0' || m_pos == start + 1);
  }

  std::string_view m_text;
  std::size_t m_pos = 0;
};

bool ReadOperator(CCursor& in, std::uint8_t& op) {
  if (in.Take("=")) {
    op = TExpressionNode::kEquals;
    return true;
  }
  if (in.Take("OR")) {
    op = TExpressionNode::kOr;
    return true;
  }
  std::uint64_t code = 0;
  // The writer spells 0 and 8 by their words; only the others have a number.
  if (!in.Take("#") || !in.Decimal(8, code) || code == 0 || code == 8) {
    return false;
  }
  op = static_cast<std::uint8_t>(code);
  return true;
}

// Reads one operand, told apart by its first characters. On failure the cursor may have moved and
// the node be half filled, so the caller has to give up the whole text.
bool ReadAtom(CCursor& in, TExpressionNode& node) {
  if (in.Take("field:0x")) {
    std::uint64_t type = 0;
    node.kind = TExpressionNode::kField;
    if (!in.Hex(node.property) || !in.Take(":") || !in.Decimal(0xFFFFFFFFu, type)) {
      return false;
    }
    node.expressionType = static_cast<std::uint32_t>(type);
    return true;
  }
  if (in.Peek('"')) {
    node.kind = TExpressionNode::kString;
    return in.Quoted(node.text);
  }
  const bool negative = in.Take("-");
  std::uint64_t magnitude = 0;
  // A minus sign allows one more than the positive range, so "-2147483648" is read; "-0" is
  // refused because Write spells zero "0".
  if (!in.Decimal(negative ? 0x80000000u : 0x7FFFFFFFu, magnitude) || (negative && magnitude == 0)) {
    return false;
  }
  node.kind = TExpressionNode::kInteger;
  // Negated in 64 bits, since 2147483648 does not fit a signed 32-bit value.
  node.integer = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                          : static_cast<std::int32_t>(magnitude);
  return true;
}

void WriteAtom(const TExpressionNode& node, std::string& out) {
  static const char* const digits = "0123456789ABCDEF";
  switch (node.kind) {
    case TExpressionNode::kField: {
      std::string hex;
      std::uint32_t v = node.property;
      do {
        hex.insert(hex.begin(), digits[v % 16]);
        v /= 16;
      } while (v != 0);
      out += "field:0x" + hex + ":" + std::to_string(node.expressionType);
      break;
    }
    case TExpressionNode::kInteger: out += std::to_string(node.integer); break;
    default: {
      out += '"';
      for (char c : node.text) {
        if (c == '"' || c == '\\') {
          out += '\\';
        }
        out += c;
      }
      out += '"';
      break;
    }
  }
}

std::string OperatorWord(std::uint8_t op) {
  return op == TExpressionNode::kEquals ? "=" : op == TExpressionNode::kOr ? "OR" : "#" + std::to_string(op);
}

}  // namespace

// Conditions still open wait on a stack; an operand that completes one
// pops it, and the condition is then the operand of the one below.
std::optional<TExpressionTree> CExpressionText::Read(std::string_view text) {
  if (text.size() > kMaxBytes) {
    return std::nullopt;
  }
  // A condition still lacking an operand: its index in tree.nodes, and whether the left one is in
  // place. An index stays good when push_back moves the nodes, which a pointer would not.
  struct TOpen {
    std::size_t node;
    bool haveLeft;
  };
  TExpressionTree tree;
  std::vector<TOpen> open;
  CCursor in(text);
  // For "(field:0x40000:1 = 7)", the bracket makes node 0 and the field node 1, its left operand;
  // 7 becomes node 2, its right. The closing bracket pops node 0, and with nothing left open it is
  // the root.
  while (true) {
    if (in.Take("(")) {
      if (open.size() == kMaxDepth) {
        return std::nullopt;
      }
      TExpressionNode condition;
      condition.kind = TExpressionNode::kCondition;
      tree.nodes.push_back(condition);
      open.push_back({tree.nodes.size() - 1, false});
      continue;
    }
    TExpressionNode atom;
    if (!ReadAtom(in, atom)) {
      return std::nullopt;
    }
    tree.nodes.push_back(atom);
    std::size_t done = tree.nodes.size() - 1;
    // Close every condition this operand completes.
    while (!open.empty() && open.back().haveLeft) {
      if (!in.Take(")")) {
        return std::nullopt;
      }
      TExpressionNode& condition = tree.nodes[open.back().node];
      condition.right = done;
      done = open.back().node;
      open.pop_back();
    }
    if (open.empty()) {
      tree.root = done;
      break;
    }
    // The operand is a left one. No node is added before the operator is read, so this reference
    // stays valid.
    TExpressionNode& condition = tree.nodes[open.back().node];
    condition.left = done;
    open.back().haveLeft = true;
    if (!in.Take(" ") || !ReadOperator(in, condition.op) || !in.Take(" ")) {
      return std::nullopt;
    }
  }
  if (!in.AtEnd()) {
    return std::nullopt;
  }
  return tree;
}

// The indices must lie inside nodes and form no cycle, as in a tree from Read. An empty tree gives
// an empty text, which Read does not accept.
std::string CExpressionText::Write(const TExpressionTree& tree) {
  std::string out;
  if (tree.nodes.empty()) {
    return out;
  }
  // Each condition is met three times: before its left operand, between
  // its operands and after its right one.
  std::vector<std::pair<std::size_t, int>> pending{{tree.root, 0}};
  while (!pending.empty()) {
    const auto [index, stage] = pending.back();
    pending.pop_back();
    const TExpressionNode& node = tree.nodes[index];
    if (node.kind != TExpressionNode::kCondition) {
      WriteAtom(node, out);
    } else if (stage == 0) {
      out += '(';
      // The next stage goes under the operand, so the operand is written out in full before this
      // condition is met again.
      pending.push_back({index, 1});
      pending.push_back({node.left, 0});
    } else if (stage == 1) {
      out += " " + OperatorWord(node.op) + " ";
      pending.push_back({index, 2});
      pending.push_back({node.right, 0});
    } else {
      out += ')';
    }
  }
  return out;
}

// Gives the ids of owner tests joined by OR, in the text's order and with duplicates kept. A tree
// of another shape gives nullopt, never a partial list.
std::optional<std::vector<std::uint32_t>> CExpressionText::Owners(const TExpressionTree& tree) {
  if (tree.nodes.empty()) {
    return std::nullopt;
  }
  std::vector<std::uint32_t> owners;
  std::vector<std::size_t> pending{tree.root};
  while (!pending.empty()) {
    const TExpressionNode& node = tree.nodes[pending.back()];
    pending.pop_back();
    if (node.kind != TExpressionNode::kCondition) {
      return std::nullopt;
    }
    if (node.op == TExpressionNode::kOr) {
      // Right goes in first, so that left is popped first and the ids keep reading order.
      pending.push_back(node.right);
      pending.push_back(node.left);
      continue;
    }
    const TExpressionNode& field = tree.nodes[node.left];
    const TExpressionNode& value = tree.nodes[node.right];
    // The field has to stand on the left: "(7 = field:0x40000:1)" gives nullopt. A negative value
    // is refused because the ids are unsigned.
    if (node.op != TExpressionNode::kEquals || field.kind != TExpressionNode::kField ||
        field.property != kOwnerProperty || field.expressionType != kOwnerType ||
        value.kind != TExpressionNode::kInteger || value.integer < 0) {
      return std::nullopt;
    }
    owners.push_back(static_cast<std::uint32_t>(value.integer));
  }
  return owners;
}

}  // namespace KOLVEX::WIRE
