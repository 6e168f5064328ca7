// Message bodies read as requests, notifications, replies or the error each deserves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/json_rpc.h"

namespace quilmar::lsp {
namespace {

struct MessageCase {
  std::string body;
  Incoming::Kind kind;
  int error;  // for Kind::invalid
  Json id;
};

TEST(JsonRpc, ReadsMessagesAndNamesTheErrorOfBadOnes) {
  const std::string deep = std::string(MAX_NESTING + 1, '[') + std::string(MAX_NESTING + 1, ']');
  const std::string deep_in_string = R"({"jsonrpc":"2.0","method":"m","params":{"a":")" +
                                     std::string(500, '[') + R"("}})";
  const std::vector<MessageCase> cases = {
      {R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})", Incoming::Kind::request, 0, 1},
      {R"({"jsonrpc":"2.0","id":"a7","method":"shutdown"})", Incoming::Kind::request, 0, "a7"},
      {R"({"jsonrpc":"2.0","method":"exit"})", Incoming::Kind::notification, 0, nullptr},
      {R"({"jsonrpc":"2.0","id":9,"method":"shutdown","params":null})", Incoming::Kind::request, 0, 9},
      {R"({"jsonrpc":"2.0","id":3,"result":null})", Incoming::Kind::reply, 0, 3},
      {deep_in_string, Incoming::Kind::notification, 0, nullptr},
      {"", Incoming::Kind::invalid, PARSE_ERROR, nullptr},
      {"{\"jsonrpc\":", Incoming::Kind::invalid, PARSE_ERROR, nullptr},
      {"{\"jsonrpc\":\"2.0\",\"method\":\"\xff\"}", Incoming::Kind::invalid, PARSE_ERROR, nullptr},
      {deep, Incoming::Kind::invalid, PARSE_ERROR, nullptr},
      {"[]", Incoming::Kind::invalid, INVALID_REQUEST, nullptr},
      {"42", Incoming::Kind::invalid, INVALID_REQUEST, nullptr},
      {R"({"id":1,"method":"initialize"})", Incoming::Kind::invalid, INVALID_REQUEST, 1},
      {R"({"jsonrpc":"1.0","id":1,"method":"initialize"})", Incoming::Kind::invalid, INVALID_REQUEST, 1},
      {R"({"jsonrpc":"2.0","id":{"x":1},"method":"m"})", Incoming::Kind::invalid, INVALID_REQUEST, nullptr},
      {R"({"jsonrpc":"2.0","id":1.5,"method":"m"})", Incoming::Kind::invalid, INVALID_REQUEST, nullptr},
      {R"({"jsonrpc":"2.0","id":2})", Incoming::Kind::invalid, INVALID_REQUEST, 2},
      {R"({"jsonrpc":"2.0","id":2,"method":7})", Incoming::Kind::invalid, INVALID_REQUEST, 2},
      {R"({"jsonrpc":"2.0","id":2,"method":"m","params":"x"})", Incoming::Kind::invalid, INVALID_PARAMS, 2},
      {R"({"jsonrpc":"2.0","method":"m","params":3})", Incoming::Kind::invalid, INVALID_REQUEST, nullptr},
  };
  for (const MessageCase& c : cases) {
    const Incoming message = read_message(c.body);
    EXPECT_EQ(message.kind, c.kind) << c.body.substr(0, 80);
    EXPECT_EQ(message.id, c.id) << c.body.substr(0, 80);
    if (c.kind == Incoming::Kind::invalid) {
      EXPECT_EQ(message.error, c.error) << c.body.substr(0, 80);
      EXPECT_FALSE(message.problem.empty());
    }
  }
}

TEST(JsonRpc, RepliesAreJsonEvenForBytesThatAreNotUtf8) {
  const Json reply = Json::parse(error_body(7, INVALID_PARAMS, "bad \xff word"));
  EXPECT_EQ(reply["id"], 7);
  EXPECT_EQ(reply["error"]["code"], INVALID_PARAMS);
  EXPECT_EQ(reply["error"]["message"], "bad \xEF\xBF\xBD word");
  EXPECT_EQ(Json::parse(result_body("x", nullptr)), (Json{{"jsonrpc", "2.0"}, {"id", "x"}, {"result", nullptr}}));
}

}  // namespace
}  // namespace quilmar::lsp
