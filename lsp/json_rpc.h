// JSON-RPC 2.0 as the language server protocol uses it: a message body read into a
// request, a notification or a reply from the client, or the error it deserves; and the
// bodies of the server's replies and notifications.
//
// A body that is not JSON (malformed, invalid UTF-8, or nested deeper than MAX_NESTING,
// which the parser would otherwise follow with its own stack) is a parse error; JSON
// that is not a message is an invalid request.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quilmar::lsp {

using Json = nlohmann::json;

inline constexpr int PARSE_ERROR = -32700;
inline constexpr int INVALID_REQUEST = -32600;
inline constexpr int METHOD_NOT_FOUND = -32601;
inline constexpr int INVALID_PARAMS = -32602;
inline constexpr int INTERNAL_ERROR = -32603;
inline constexpr int SERVER_NOT_INITIALIZED = -32002;
inline constexpr int REQUEST_FAILED = -32803;

inline constexpr std::size_t MAX_NESTING = 64;

struct Incoming {
  enum class Kind { request, notification, reply, invalid };
  Kind kind = Kind::invalid;
  Json id;  // a request's id (number or string); null when it has none or it is unusable
  std::string method;
  Json params;  // an object or an array; null when absent
  int error = 0;  // Kind::invalid: the code to answer with
  std::string problem;
};

Incoming read_message(std::string_view body);

// Reply and notification bodies. Strings that are not valid UTF-8 are written with
// U+FFFD in place of the bad bytes.
std::string result_body(const Json& id, const Json& result);
std::string error_body(const Json& id, int code, std::string_view message);
std::string notification_body(std::string_view method, const Json& params);

}  // namespace quilmar::lsp
