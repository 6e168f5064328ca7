// Huffman codes over symbol classes and their layout as code nodes.
//
// Each inner node of the code tree becomes a compare node that reads one bit. A child
// that is a class is produced by the compare node directly when the bit matches; the
// other child follows as the next node (0xFE on a mismatch) or through a jump. When both
// children are classes, the second is a node that reads no bit and compares the bit read
// before.
#include "builder/prefix_code.h"

#include <queue>
#include <stdexcept>
#include <tuple>

namespace quilmar::builder {
namespace {

namespace format = dictionary::format;

struct TreeNode {
  int child[2] = {-1, -1};  // -1 for a leaf
  int class_index = -1;     // for a leaf
};

bool is_leaf(const TreeNode& n) { return n.child[0] < 0; }

std::vector<TreeNode> huffman_tree(std::span<const SymbolClass> classes) {
  std::vector<TreeNode> tree(classes.size());
  using Item = std::tuple<std::uint64_t, std::size_t>;  // weight, node: smaller first
  std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    tree[i].class_index = static_cast<int>(i);
    queue.emplace(classes[i].weight, i);
  }
  while (queue.size() > 1) {
    const auto [w0, a] = queue.top();
    queue.pop();
    const auto [w1, b] = queue.top();
    queue.pop();
    TreeNode inner;
    inner.child[0] = static_cast<int>(a);
    inner.child[1] = static_cast<int>(b);
    tree.push_back(inner);
    queue.emplace(w0 + w1, tree.size() - 1);
  }
  return tree;
}

class NodeLayout {
 public:
  NodeLayout(const std::vector<TreeNode>& tree, std::span<const SymbolClass> classes, PrefixCode& code)
      : tree_(tree), classes_(classes), code_(code) {}

  // Lays out the inner node t at the end of the node list; returns its number.
  std::size_t place(int t) {
    const std::size_t k = add_node(1);
    const TreeNode& node = tree_[static_cast<std::size_t>(t)];
    const TreeNode& c0 = tree_[static_cast<std::size_t>(node.child[0])];
    const TreeNode& c1 = tree_[static_cast<std::size_t>(node.child[1])];
    if (is_leaf(c0) && is_leaf(c1)) {
      produce(k, 0, c0.class_index);
      code_.nodes[k][format::NODE_MISS] = format::MISS_NEXT;
      const std::size_t second = add_node(0);
      produce(second, 1, c1.class_index);
      code_.nodes[second][format::NODE_MISS] = format::MISS_INVALID;
    } else if (is_leaf(c0) || is_leaf(c1)) {
      const int leaf_bit = is_leaf(c0) ? 0 : 1;
      produce(k, leaf_bit, tree_[static_cast<std::size_t>(node.child[leaf_bit])].class_index);
      code_.nodes[k][format::NODE_MISS] = format::MISS_NEXT;
      place(node.child[1 - leaf_bit]);
    } else {
      code_.nodes[k][format::NODE_VALUE] = 0;  // a match goes on with the next node
      place(node.child[0]);
      code_.nodes[k][format::NODE_MISS] = jump_to(place(node.child[1]));
    }
    return k;
  }

  // The single class of a one-class code: the bit 0.
  void place_single(int class_index) {
    const std::size_t k = add_node(1);
    produce(k, 0, class_index);
    code_.nodes[k][format::NODE_MISS] = format::MISS_INVALID;
  }

 private:
  std::size_t add_node(int bits) {
    CodeNode node{};
    node[format::NODE_BITS] = static_cast<std::uint8_t>(bits);
    node[format::NODE_KIND] = format::KIND_COMPARE;
    code_.nodes.push_back(node);
    return code_.nodes.size() - 1;
  }

  void produce(std::size_t k, int value, int class_index) {
    const SymbolClass& c = classes_[static_cast<std::size_t>(class_index)];
    code_.nodes[k][format::NODE_VALUE] = static_cast<std::uint8_t>(value);
    code_.nodes[k][format::NODE_ROW] = static_cast<std::uint8_t>(c.row);
    code_.nodes[k][format::NODE_LENGTH] = static_cast<std::uint8_t>(c.length);
  }

  static std::uint8_t jump_to(std::size_t node) {
    if (node > static_cast<std::size_t>(format::MAX_JUMP_NODE)) throw std::logic_error("code node out of jump range");
    return static_cast<std::uint8_t>(node);
  }

  const std::vector<TreeNode>& tree_;
  std::span<const SymbolClass> classes_;
  PrefixCode& code_;
};

void assign_codes(const std::vector<TreeNode>& tree, int t, std::uint64_t bits, int length,
                  std::span<const SymbolClass> classes, PrefixCode& code) {
  const TreeNode& node = tree[static_cast<std::size_t>(t)];
  if (is_leaf(node)) {
    const SymbolClass& c = classes[static_cast<std::size_t>(node.class_index)];
    code.codes[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.length)] =
        ClassCode{bits, length == 0 ? 1 : length};
    return;
  }
  assign_codes(tree, node.child[0], bits << 1, length + 1, classes, code);
  assign_codes(tree, node.child[1], (bits << 1) | 1u, length + 1, classes, code);
}

}  // namespace

PrefixCode build_prefix_code(std::span<const SymbolClass> classes) {
  if (classes.empty()) throw std::logic_error("a prefix code needs a class");
  PrefixCode code;
  const std::vector<TreeNode> tree = huffman_tree(classes);
  const int root = static_cast<int>(tree.size() - 1);
  NodeLayout layout(tree, classes, code);
  if (classes.size() == 1) {
    layout.place_single(0);
  } else {
    layout.place(root);
  }
  assign_codes(tree, root, 0, 0, classes, code);
  return code;
}

}  // namespace quilmar::builder
