// Fuzz target: the language server reading what a client sends. The input is a stream
// of bytes for the framing reader, fed in pieces whose sizes its first byte sets, after
// an initialize and a didOpen so that hover, code actions and edits are reached; every
// frame is handled by one server (a fresh one per input) on a small dictionary. Each reply must be JSON with
// either a result or an error, and each error one of the protocol's codes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "builder/builder.h"
#include "memory_file.h"
#include "lsp/content_framing.h"
#include "lsp/language_server.h"

namespace {

using quilmar::lsp::Json;

// The dictionary, built once per run.
const quilmar::fuzz::MemoryFile& dictionary_file() {
  static const quilmar::fuzz::MemoryFile file("fuzz-lsp");
  static const bool written = [] {
    const auto built = quilmar::builder::build_dictionary(
        {"Ahouse\x13" "1", "Bmaison\x13" "1", "1\x13" "house+0\x13" "maison+2\x13" "casa+0\x13" "Haus+0\x13" "casa+0",
         "P2\x13" "noun", "Aold\x13" "2", "2\x13" "old+0\x13" "vieux+0"});
    if (!built.ok()) std::abort();
    file.write(built.bytes.data(), built.bytes.size());
    return true;
  }();
  (void)written;
  return file;
}

void check_reply(const std::string& body) {
  const Json reply = Json::parse(body, nullptr, false);
  if (reply.is_discarded() || !reply.is_object() || reply.value("jsonrpc", "") != "2.0") std::abort();
  if (reply.contains("method")) return;  // a notification to the client
  if (reply.contains("result") == reply.contains("error")) std::abort();
  if (reply.contains("error")) {
    const int code = reply["error"].value("code", 0);
    if (code != quilmar::lsp::PARSE_ERROR && code != quilmar::lsp::INVALID_REQUEST &&
        code != quilmar::lsp::METHOD_NOT_FOUND && code != quilmar::lsp::INVALID_PARAMS &&
        code != quilmar::lsp::SERVER_NOT_INITIALIZED && code != quilmar::lsp::REQUEST_FAILED)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // One engine serves every input, as it serves every request of a server's life.
  static quilmar::dictionary::DictionaryEngine engine;
  static const bool opened = engine.open_dictionary(dictionary_file().path()) == 0;
  if (!opened) std::abort();
  quilmar::lsp::LanguageServer server(engine, {});
  quilmar::lsp::MessageReader reader;
  const auto run = [&](std::string_view bytes) {
    reader.feed(bytes);
    while (const auto frame = reader.next())
      for (const std::string& body : server.handle(*frame)) check_reply(body);
  };
  run(quilmar::lsp::framed(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})"));
  run(quilmar::lsp::framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":)"
                           R"({"uri":"file:///f","version":1,"text":"The old house,\r\nl'é𝄞 maison"}}})"));
  const std::size_t piece = 1 + data[0] % 64u;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (std::size_t at = 0; at < input.size(); at += piece) run(input.substr(at, piece));
  return 0;
}
