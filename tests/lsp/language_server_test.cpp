// The server object driven message by message on a dictionary of a few meanings: the
// life cycle, document sync, hover, code actions, the look-up command, settings and the
// errors of bad requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "builder/builder.h"
#include "lsp/language_server.h"
#include "support/temp_dir.h"

namespace quilmar::lsp {
namespace {

// house/maison/casa/Haus/casa with English and French notes; "casa" is Spanish and
// Italian; "main" is English and French (a hand) for the language order.
const std::vector<std::string> ENTRIES = {
    "Ahouse\x13" "1", "Bmaison\x13" "1", "Ccasa\x13" "1", "Dhaus\x13" "1", "Ecasa\x13" "1",
    "1\x13" "house+0\x13" "maison+3\x13" "casa+0\x13" "Haus+4\x13" "casa+0",
    "P3\x13" "noun, feminine", "Q3\x13" "nom f\x82minin", "P4\x13" "noun, neuter",
    "Amain\x13" "2", "Bmain\x13" "3",
    "2\x13" "main+0\x13" "principal+0\x13" "principal+0\x13" "Haupt+0\x13" "principale+0",
    "3\x13" "hand+0\x13" "main+0\x13" "mano+0\x13" "Hand+0\x13" "mano+0",
    "Astar\x13" "4", "4\x13" "*star*+0\x13" "[\x82toile](x)+0",
};

constexpr const char* URI = "file:///tmp/letter.md";

class Server : public ::testing::Test {
 protected:
  void SetUp() override {
    const builder::BuildResult result = builder::build_dictionary(ENTRIES);
    ASSERT_TRUE(result.ok()) << result.error;
    file_ = std::make_unique<test_support::TempFile>(result.bytes);
    ASSERT_EQ(engine_.open_dictionary(file_->path()), 0);
    server_ = std::make_unique<LanguageServer>(engine_, ServerSettings{});
  }

  // Every message the server sends for one body, parsed.
  std::vector<Json> send_body(const std::string& body) {
    Frame frame;
    frame.body = body;
    std::vector<Json> out;
    for (const std::string& reply : server_->handle(frame)) out.push_back(Json::parse(reply));
    return out;
  }
  std::vector<Json> send(const Json& message) { return send_body(message.dump()); }

  Json request(const std::string& method, const Json& params) {
    const auto out = send({{"jsonrpc", "2.0"}, {"id", ++id_}, {"method", method}, {"params", params}});
    EXPECT_FALSE(out.empty());
    return out.empty() ? Json() : out.front();
  }
  void notify(const std::string& method, const Json& params) {
    EXPECT_TRUE(send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}).empty()) << method;
  }

  void start(const Json& options = nullptr, const Json& capabilities = Json::object()) {
    Json params = {{"processId", nullptr}, {"capabilities", capabilities}};
    if (!options.is_null()) params["initializationOptions"] = options;
    const Json reply = request("initialize", params);
    ASSERT_TRUE(reply.contains("result")) << reply.dump();
    notify("initialized", Json::object());
  }
  void open(const std::string& text) {
    notify("textDocument/didOpen",
           {{"textDocument", {{"uri", URI}, {"languageId", "markdown"}, {"version", 1}, {"text", text}}}});
  }
  static Json at(std::uint32_t line, std::uint32_t character) {
    return {{"textDocument", {{"uri", URI}}}, {"position", {{"line", line}, {"character", character}}}};
  }
  static Json range_at(std::uint32_t line, std::uint32_t character) {
    const Json p = {{"line", line}, {"character", character}};
    return {{"textDocument", {{"uri", URI}}}, {"range", {{"start", p}, {"end", p}}}, {"context", {{"diagnostics", Json::array()}}}};
  }
  std::vector<std::string> action_titles(const Json& reply) {
    std::vector<std::string> titles;
    for (const Json& action : reply["result"]) titles.push_back(action["title"]);
    return titles;
  }

  std::unique_ptr<test_support::TempFile> file_;
  dictionary::DictionaryEngine engine_;
  std::unique_ptr<LanguageServer> server_;
  int id_ = 0;
};

TEST_F(Server, InitializeNamesWhatTheServerOffers) {
  const Json reply = request("initialize", {{"capabilities", Json::object()}});
  const Json& capabilities = reply["result"]["capabilities"];
  EXPECT_EQ(capabilities["positionEncoding"], "utf-16");
  EXPECT_EQ(capabilities["hoverProvider"], true);
  EXPECT_EQ(capabilities["textDocumentSync"]["change"], 2);
  EXPECT_EQ(capabilities["executeCommandProvider"]["commands"], Json::array({"quilmar.lookup"}));
  EXPECT_EQ(reply["result"]["serverInfo"]["name"], "quilmar-lsp");
}

TEST_F(Server, HoverShowsEveryRowWithNotesInThePromptLanguage) {
  start({{"prompt", "fr"}});
  open("Une maison.\n");
  const Json reply = request("textDocument/hover", at(0, 6));
  const std::string markdown = reply["result"]["contents"]["value"];
  EXPECT_EQ(reply["result"]["contents"]["kind"], "markdown");
  EXPECT_EQ(markdown,
            "**maison** (Français) · Résultat 1 sur 1\n\n"
            "- Anglais: **house**\n"
            "- Français: **maison** *nom féminin*\n"
            "- Espagnol: **casa**\n"
            "- Allemand: **Haus**\n"
            "- Italien: **casa**\n");
  EXPECT_EQ(reply["result"]["range"], (Json{{"start", {{"line", 0}, {"character", 4}}},
                                             {"end", {{"line", 0}, {"character", 10}}}}));
}

// Markdown's punctuation in a translation shows as written, not as emphasis or a link.
TEST_F(Server, HoverEscapesMarkdownInTranslations) {
  start();
  open("star");
  const std::string markdown = request("textDocument/hover", at(0, 1))["result"]["contents"]["value"];
  EXPECT_NE(markdown.find("- English: **\\*star\\***\n"), std::string::npos) << markdown;
  EXPECT_NE(markdown.find("- French: **\\[étoile\\]\\(x\\)**\n"), std::string::npos) << markdown;
  EXPECT_NE(markdown.find("- Spanish: —\n"), std::string::npos) << markdown;  // no translation there
}

TEST_F(Server, TheSourceLanguageIsTheFirstThatHasTheWordUnlessOneIsSet) {
  start();
  open("main");
  std::string markdown = request("textDocument/hover", at(0, 1))["result"]["contents"]["value"];
  EXPECT_NE(markdown.find("**main** (English) · Result 1 of 1"), std::string::npos) << markdown;
  EXPECT_NE(markdown.find("German: **Haupt**"), std::string::npos) << markdown;

  notify("workspace/didChangeConfiguration", {{"settings", {{"quilmar", {{"source", "French"}}}}}});
  markdown = request("textDocument/hover", at(0, 1))["result"]["contents"]["value"];
  EXPECT_NE(markdown.find("German: **Hand**"), std::string::npos) << markdown;
  EXPECT_EQ(server_->settings().source, 1);

  // A word the set language lacks has no hover, though English has it.
  open("house");
  EXPECT_TRUE(request("textDocument/hover", at(0, 1))["result"].is_null());
}

TEST_F(Server, ABadSettingIsShownAndTheOldOneKept) {
  start({{"source", "Klingon"}});
  const auto out = send({{"jsonrpc", "2.0"}, {"method", "workspace/didChangeConfiguration"},
                         {"params", {{"settings", {{"prompt", 9}}}}}});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]["method"], "window/showMessage");
  EXPECT_EQ(server_->settings().source, ANY_SOURCE);
  EXPECT_EQ(server_->settings().prompt, 0);
}

TEST_F(Server, CodeActionsReplaceTheWordOncePerTargetLanguage) {
  start();
  open("# Title\nThe House, the house.\n");
  const Json reply = request("textDocument/codeAction", range_at(1, 6));
  EXPECT_EQ(action_titles(reply), (std::vector<std::string>{"Replace with French: Maison", "Replace with Spanish: Casa",
                                                            "Replace with German: Haus", "Replace with Italian: Casa"}));
  const Json& edit = reply["result"][0]["edit"]["changes"][URI][0];
  EXPECT_EQ(edit["newText"], "Maison");
  EXPECT_EQ(edit["range"], (Json{{"start", {{"line", 1}, {"character", 4}}}, {"end", {{"line", 1}, {"character", 9}}}}));
  EXPECT_EQ(request("textDocument/codeAction", range_at(1, 16))["result"][0]["title"], "Replace with French: maison");
  EXPECT_EQ(request("textDocument/codeAction", range_at(0, 0))["result"], Json::array());  // no word there
  open("HOUSE");
  EXPECT_EQ(request("textDocument/codeAction", range_at(0, 5))["result"][0]["title"], "Replace with French: MAISON");
}

TEST_F(Server, IncrementalChangesInUtf16UnitsAreFollowed) {
  start();
  open("𝄞 é word\n");
  // "word" (UTF-16 characters 5 to 9) becomes "maison".
  notify("textDocument/didChange",
         {{"textDocument", {{"uri", URI}, {"version", 2}}},
          {"contentChanges", Json::array({{{"range", {{"start", {{"line", 0}, {"character", 5}}},
                                                      {"end", {{"line", 0}, {"character", 9}}}}},
                                           {"text", "maison"}}})}});
  const Json reply = request("textDocument/hover", at(0, 7));
  EXPECT_EQ(reply["result"]["range"]["start"]["character"], 5);
  EXPECT_EQ(reply["result"]["range"]["end"]["character"], 11);
  // A whole-text change replaces it all.
  notify("textDocument/didChange", {{"textDocument", {{"uri", URI}, {"version", 3}}},
                                    {"contentChanges", Json::array({{{"text", "casa"}}})}});
  EXPECT_NE(request("textDocument/hover", at(0, 0))["result"]["contents"]["value"].get<std::string>().find("(Spanish)"),
            std::string::npos);
}

TEST_F(Server, Utf8PositionsWhenTheClientOffersThem) {
  start(nullptr, {{"general", {{"positionEncodings", Json::array({"utf-8", "utf-16"})}}}});
  open("é maison");
  const Json reply = request("textDocument/hover", at(0, 3));
  EXPECT_EQ(reply["result"]["range"]["start"]["character"], 3);
  EXPECT_EQ(reply["result"]["range"]["end"]["character"], 9);
}

TEST_F(Server, TheLookupCommandTakesAWordAndALanguage) {
  start();
  open("main");
  const auto lookup = [&](const Json& arguments) {
    return request("workspace/executeCommand", {{"command", "quilmar.lookup"}, {"arguments", arguments}});
  };
  Json reply = lookup(Json::array({"main", "fr"}));
  EXPECT_EQ(reply["result"]["language"], "fr");
  EXPECT_EQ(reply["result"]["results"][0]["rows"][3]["translation"], "Hand");
  reply = lookup(Json::array({{{"word", "maison"}, {"prompt", "en"}}}));
  EXPECT_EQ(reply["result"]["results"][0]["rows"][1]["note"], "noun, feminine");
  reply = lookup(Json::array({{{"textDocument", {{"uri", URI}}}, {"position", {{"line", 0}, {"character", 2}}}}}));
  EXPECT_EQ(reply["result"]["language"], "en");
  reply = lookup(Json::array({"chien"}));
  EXPECT_EQ(reply["result"]["found"], false);
  EXPECT_EQ(reply["result"]["markdown"], "“chien” is not in the dictionary.");

  EXPECT_EQ(lookup(Json::array({"main", "Klingon"}))["error"]["code"], INVALID_PARAMS);
  EXPECT_EQ(lookup(Json::array())["error"]["code"], INVALID_PARAMS);
  EXPECT_EQ(request("workspace/executeCommand", {{"command", "other"}})["error"]["code"], INVALID_PARAMS);
}

struct ErrorCase {
  const char* method;
  Json params;
  int code;
};

TEST_F(Server, BadRequestsGetTheirErrorAndTheServerGoesOn) {
  EXPECT_EQ(request("textDocument/hover", at(0, 0))["error"]["code"], SERVER_NOT_INITIALIZED);
  start();
  open("house");
  const std::vector<ErrorCase> cases = {
      {"textDocument/hover", {{"position", {{"line", 0}, {"character", 0}}}}, INVALID_PARAMS},
      {"textDocument/hover", {{"textDocument", {{"uri", URI}}}, {"position", {{"line", -1}, {"character", 0}}}}, INVALID_PARAMS},
      {"textDocument/hover", {{"textDocument", {{"uri", URI}}}, {"position", {{"line", "0"}, {"character", 0}}}}, INVALID_PARAMS},
      {"textDocument/hover", {{"textDocument", {{"uri", "file:///not-open"}}}, {"position", {{"line", 0}, {"character", 0}}}}, INVALID_PARAMS},
      {"textDocument/codeAction", {{"textDocument", {{"uri", URI}}}}, INVALID_PARAMS},
      {"textDocument/hover", Json::array({1, 2}), INVALID_PARAMS},
      {"textDocument/definition", at(0, 0), METHOD_NOT_FOUND},
      {"initialize", {{"capabilities", Json::object()}}, INVALID_REQUEST},
  };
  for (const ErrorCase& c : cases) EXPECT_EQ(request(c.method, c.params)["error"]["code"], c.code) << c.params.dump();

  const auto parse_error = send_body("{\"jsonrpc\": \"2.0\", \"id\": 1, \"method\"");
  ASSERT_EQ(parse_error.size(), 1u);
  EXPECT_EQ(parse_error[0]["error"]["code"], PARSE_ERROR);
  EXPECT_TRUE(parse_error[0]["id"].is_null());
  // Malformed notifications change nothing.
  for (const Json& said : send({{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
                                {"params", {{"textDocument", {{"uri", URI}}}, {"contentChanges", 5}}}}))
    EXPECT_EQ(said["method"], "window/logMessage");
  EXPECT_FALSE(request("textDocument/hover", at(0, 1))["result"].is_null());
}

TEST_F(Server, ShutdownThenExit) {
  start();
  EXPECT_TRUE(request("shutdown", nullptr)["result"].is_null());
  EXPECT_EQ(request("textDocument/hover", at(0, 0))["error"]["code"], INVALID_REQUEST);
  EXPECT_FALSE(server_->exit_requested());
  notify("exit", nullptr);
  EXPECT_TRUE(server_->exit_requested());
  EXPECT_EQ(server_->exit_code(), 0);
}

TEST_F(Server, ExitWithoutShutdownEndsWithOne) {
  start();
  notify("exit", nullptr);
  EXPECT_TRUE(server_->exit_requested());
  EXPECT_EQ(server_->exit_code(), 1);
}

}  // namespace
}  // namespace quilmar::lsp
