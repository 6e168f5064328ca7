// Reading JSON-RPC messages and writing replies.
#include "lsp/json_rpc.h"

namespace quilmar::lsp {
namespace {

// The deepest nesting of arrays and objects in a text, strings passed over; counting
// stops once past the limit.
std::size_t nesting(std::string_view body) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < body.size() && deepest <= MAX_NESTING; ++i) {
    const char c = body[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

Incoming invalid(int code, std::string problem, Json id = nullptr) {
  Incoming message;
  message.error = code;
  message.problem = std::move(problem);
  message.id = std::move(id);
  return message;
}

std::string dumped(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

Incoming read_message(std::string_view body) {
  if (nesting(body) > MAX_NESTING)
    return invalid(PARSE_ERROR, "JSON nested deeper than " + std::to_string(MAX_NESTING) + " levels");
  Json value = Json::parse(body, nullptr, false);
  if (value.is_discarded()) return invalid(PARSE_ERROR, "the message is not valid JSON");
  if (value.is_array()) return invalid(INVALID_REQUEST, "batches of messages are not taken");
  if (!value.is_object()) return invalid(INVALID_REQUEST, "a message must be a JSON object");

  Json id = nullptr;
  const auto id_field = value.find("id");
  const bool has_id = id_field != value.end();
  if (has_id) {
    if (!id_field->is_string() && !id_field->is_number_integer() && !id_field->is_null())
      return invalid(INVALID_REQUEST, "an id must be a string or an integer");
    id = *id_field;
  }
  const auto version = value.find("jsonrpc");
  if (version == value.end() || *version != "2.0") return invalid(INVALID_REQUEST, "jsonrpc must be \"2.0\"", id);

  const auto method = value.find("method");
  if (method == value.end()) {
    if (has_id && (value.contains("result") || value.contains("error"))) {
      Incoming reply;
      reply.kind = Incoming::Kind::reply;
      reply.id = std::move(id);
      return reply;
    }
    return invalid(INVALID_REQUEST, "a message without a method", id);
  }
  if (!method->is_string()) return invalid(INVALID_REQUEST, "the method must be a string", id);

  Incoming message;
  message.kind = has_id ? Incoming::Kind::request : Incoming::Kind::notification;
  message.id = std::move(id);
  message.method = method->get<std::string>();
  // A null params is taken as none, as some clients send it.
  if (const auto params = value.find("params"); params != value.end() && !params->is_null()) {
    if (!params->is_object() && !params->is_array()) {
      if (!has_id) return invalid(INVALID_REQUEST, "params must be an object or an array");
      return invalid(INVALID_PARAMS, "params must be an object or an array", message.id);
    }
    message.params = std::move(*params);
  }
  return message;
}

std::string result_body(const Json& id, const Json& result) {
  return dumped(Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

std::string error_body(const Json& id, int code, std::string_view message) {
  return dumped(Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", std::string(message)}}}});
}

std::string notification_body(std::string_view method, const Json& params) {
  return dumped(Json{{"jsonrpc", "2.0"}, {"method", std::string(method)}, {"params", params}});
}

}  // namespace quilmar::lsp
