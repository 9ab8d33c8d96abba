/*
 * Declares the precondition exception, the recoverable exception that carries a help context, a
 * helper that throws the former, and the fixed message texts passed to them.
 */
#pragma once
// The tree's two kinds of failure: a broken precondition (an assertion with a
// fixed English text) and a recoverable fault with a help context.
#include <stdexcept>
#include <string>

class EAssertionFailed : public std::logic_error {
 public:
  explicit EAssertionFailed(const std::string& msg) : std::logic_error(msg) {}
};

class ELazyTreeError : public std::runtime_error {
 public:
  // The help context is stored alongside the message, so a handler can read both from the caught
  // exception.
  ELazyTreeError(const std::string& msg, int helpContext)
      : std::runtime_error(msg), HelpContext(helpContext) {}
  int HelpContext;
};

// Throws EAssertionFailed carrying the message when the condition is false, and does nothing
// otherwise.
inline void TreeAssert(bool condition, const char* message) {
  if (!condition) throw EAssertionFailed(message);
}

inline constexpr const char* kErrNodeNil = "Node must not be nil.";
inline constexpr const char* kErrHiddenRoot = "Node must not be the hidden root node.";
inline constexpr const char* kErrNilOrRoot = "Node must neither be nil nor the root node.";
inline constexpr const char* kErrInvalidParameter = "Invalid parameter.";
inline constexpr const char* kErrInvalidParameters = "Invalid parameters.";
inline constexpr const char* kErrNodesNil = "Nodes must never be nil.";
inline constexpr const char* kErrBothNodes = "Both nodes must be Assigned.";
inline constexpr const char* kErrDeleteWhileIterating =
    "Deleting nodes during tree iteration leads to invalid pointers.";
inline constexpr const char* kErrInternalDataLate =
    "Internal data allocation must be done before any node is created.";
inline constexpr const char* kErrNodeDataSize = "NodeDataSize not initialized.";
inline constexpr const char* kErrSourceTree = "The source tree must contain the source node.";
inline constexpr const char* kErrUserDataSpace =
    ": Cannot set initial user data because there is not enough user data space allocated.";
inline constexpr const char* kErrMoveIntoChild =
    "Target node cannot be a child node of the node to be moved.";
// A help context number for an ELazyTreeError raised with one of the texts above.
inline constexpr int kHelpMoveIntoChild = 2001;
