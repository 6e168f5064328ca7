// Dispatching the client's messages: the life cycle, document sync, hover, code actions
// and the look-up command.
#include "lsp/language_server.h"

#include <algorithm>
#include <optional>

#include "lsp/word_answer.h"
#include "lsp/word_at.h"
#include "platform/program_version.h"

namespace quilmar::lsp {

struct LanguageServer::Outcome {
  Json result;
  int error = 0;  // a JSON-RPC error code, 0 for a result
  std::string message;
  static Outcome answered(Json result) { return {std::move(result), 0, {}}; }
  static Outcome failed(int code, std::string text) { return {nullptr, code, std::move(text)}; }
};

namespace {

constexpr int MESSAGE_WARNING = 2;
constexpr int MESSAGE_LOG = 4;
constexpr int SYNC_INCREMENTAL = 2;

const Json* member(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> string_member(const Json& object, std::string_view name) {
  const Json* value = member(object, name);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::uint32_t> count_member(const Json& object, std::string_view name) {
  const Json* value = member(object, name);
  if (value == nullptr || !value->is_number_integer()) return std::nullopt;
  if (value->is_number_unsigned()) {
    const auto n = value->get<std::uint64_t>();
    if (n <= UINT32_MAX) return static_cast<std::uint32_t>(n);
    return std::nullopt;
  }
  const auto n = value->get<std::int64_t>();
  if (n < 0 || n > static_cast<std::int64_t>(UINT32_MAX)) return std::nullopt;
  return static_cast<std::uint32_t>(n);
}

std::optional<Position> position_value(const Json* value) {
  if (value == nullptr) return std::nullopt;
  const auto line = count_member(*value, "line");
  const auto character = count_member(*value, "character");
  if (!line || !character) return std::nullopt;
  return Position{*line, *character};
}

std::optional<std::string> document_uri(const Json& params) {
  const Json* document = member(params, "textDocument");
  return document == nullptr ? std::nullopt : string_member(*document, "uri");
}

Json position_json(Position p) { return {{"line", p.line}, {"character", p.character}}; }

// The word at a place of a document, looked up: the first of its candidates that the
// dictionary has, else the whole word, not found.
struct DocumentWord {
  WordSpan span;  // offsets in the document
  WordAnswer answer;
};

std::optional<DocumentWord> look_up_at(dictionary::DictionaryEngine& engine, const TextDocument& document,
                                       std::size_t offset, const ServerSettings& settings) {
  const std::size_t start = document.line_start(offset);
  const std::string_view line =
      std::string_view(document.text()).substr(start, document.line_end(start) - start);
  const std::optional<WordSpan> span = word_at(line, offset - start);
  if (!span) return std::nullopt;
  std::optional<DocumentWord> first;
  for (const WordSpan& candidate : word_candidates(line, *span, offset - start)) {
    DocumentWord word{{start + candidate.begin, start + candidate.end},
                      answer_word(engine, line.substr(candidate.begin, candidate.end - candidate.begin),
                                  settings.source, settings.prompt)};
    if (word.answer.found()) return word;
    if (!first) first = std::move(word);
  }
  return first;
}

}  // namespace

LanguageServer::LanguageServer(dictionary::DictionaryEngine& engine, ServerSettings settings)
    : engine_(engine), settings_(settings) {}

std::vector<std::string> LanguageServer::handle(const Frame& frame) {
  switch (frame.kind) {
    case Frame::Kind::message:
      return handle_message(frame.body);
    case Frame::Kind::too_large:
      return {error_body(nullptr, INVALID_REQUEST, frame.problem)};
    case Frame::Kind::bad_header:
      return {error_body(nullptr, PARSE_ERROR, frame.problem)};
  }
  return {};
}

std::vector<std::string> LanguageServer::handle_message(std::string_view body) {
  const Incoming message = read_message(body);
  pending_.clear();
  std::vector<std::string> out;
  switch (message.kind) {
    case Incoming::Kind::invalid:
      out.push_back(error_body(message.id, message.error, message.problem));
      break;
    case Incoming::Kind::reply:
      break;  // the server sends no requests, so no reply is awaited
    case Incoming::Kind::notification:
      dispatch_notification(message.method, message.params);
      break;
    case Incoming::Kind::request: {
      Outcome outcome;
      if (shut_down_) {
        outcome = Outcome::failed(INVALID_REQUEST, "the server is shut down");
      } else if (!initialized_ && message.method != "initialize") {
        outcome = Outcome::failed(SERVER_NOT_INITIALIZED, "initialize comes first");
      } else {
        outcome = dispatch_request(message.method, message.params);
      }
      out.push_back(outcome.error == 0 ? result_body(message.id, outcome.result)
                                       : error_body(message.id, outcome.error, outcome.message));
      break;
    }
  }
  // Notifications made while handling go after the reply.
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
  return out;
}

LanguageServer::Outcome LanguageServer::dispatch_request(const std::string& method, const Json& params) {
  if (method == "initialize") {
    if (initialized_) return Outcome::failed(INVALID_REQUEST, "initialize was sent twice");
    return initialize(params);
  }
  if (method == "shutdown") {
    shut_down_ = true;
    return Outcome::answered(nullptr);
  }
  if (method == "textDocument/hover") return hover(params);
  if (method == "textDocument/codeAction") return code_action(params);
  if (method == "workspace/executeCommand") return execute_command(params);
  return Outcome::failed(METHOD_NOT_FOUND, "no method " + method);
}

void LanguageServer::dispatch_notification(const std::string& method, const Json& params) {
  if (method == "exit") {
    exit_requested_ = true;
    return;
  }
  // Before initialisation, and after shutdown, notifications other than exit are dropped.
  if (!initialized_ || shut_down_) return;
  if (method == "textDocument/didOpen") {
    did_open(params);
  } else if (method == "textDocument/didChange") {
    did_change(params);
  } else if (method == "textDocument/didClose") {
    did_close(params);
  } else if (method == "workspace/didChangeConfiguration") {
    if (const Json* settings = member(params, "settings")) take_settings(*settings);
  }
  // Every other notification ($/cancelRequest, initialized, didSave, ...) needs nothing.
}

LanguageServer::Outcome LanguageServer::initialize(const Json& params) {
  if (!params.is_object()) return Outcome::failed(INVALID_PARAMS, "initialize takes an object");
  const Json* general = member(params, "capabilities");
  general = general == nullptr ? nullptr : member(*general, "general");
  if (const Json* encodings = general == nullptr ? nullptr : member(*general, "positionEncodings");
      encodings != nullptr && encodings->is_array() &&
      std::find(encodings->begin(), encodings->end(), Json("utf-8")) != encodings->end())
    encoding_ = PositionEncoding::utf8;
  if (const Json* options = member(params, "initializationOptions")) take_settings(*options);
  initialized_ = true;
  Json capabilities = {
      {"positionEncoding", encoding_ == PositionEncoding::utf8 ? "utf-8" : "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", SYNC_INCREMENTAL}}},
      {"hoverProvider", true},
      {"codeActionProvider", {{"codeActionKinds", Json::array({"refactor.rewrite"})}}},
      {"executeCommandProvider", {{"commands", Json::array({std::string(LOOKUP_COMMAND)})}}},
  };
  return Outcome::answered({{"capabilities", std::move(capabilities)},
                           {"serverInfo", {{"name", "quilmar-lsp"}, {"version", std::string(platform::QUILMAR_VERSION)}}}});
}

void LanguageServer::take_settings(const Json& options) {
  for (const std::string& problem : apply_settings(options, settings_)) log(problem, MESSAGE_WARNING);
}

void LanguageServer::log(std::string_view text, int type) {
  pending_.push_back(notification_body(type == MESSAGE_WARNING ? "window/showMessage" : "window/logMessage",
                                       {{"type", type}, {"message", std::string(text)}}));
}

void LanguageServer::did_open(const Json& params) {
  const Json* document = member(params, "textDocument");
  const auto uri = document == nullptr ? std::nullopt : string_member(*document, "uri");
  const auto text = document == nullptr ? std::nullopt : string_member(*document, "text");
  if (!uri || !text) return log("didOpen without textDocument.uri and text", MESSAGE_LOG);
  const Json* version = member(*document, "version");
  const std::int64_t v = version != nullptr && version->is_number_integer() ? version->get<std::int64_t>() : 0;
  documents_.insert_or_assign(*uri, TextDocument(*text, v));
}

void LanguageServer::did_close(const Json& params) {
  if (const auto uri = document_uri(params)) documents_.erase(*uri);
}

void LanguageServer::did_change(const Json& params) {
  const auto uri = document_uri(params);
  const auto found = uri ? documents_.find(*uri) : documents_.end();
  const Json* changes = member(params, "contentChanges");
  if (found == documents_.end() || changes == nullptr || !changes->is_array())
    return log("didChange for a document that is not open, or without contentChanges", MESSAGE_LOG);
  TextDocument& document = found->second;
  const Json* version_field = member(*member(params, "textDocument"), "version");
  const std::int64_t version = version_field != nullptr && version_field->is_number_integer()
                                   ? version_field->get<std::int64_t>()
                                   : document.version();
  for (const Json& change : *changes) {
    const auto text = string_member(change, "text");
    if (!text) return log("a content change without text", MESSAGE_LOG);
    const Json* range = member(change, "range");
    if (range == nullptr) {
      document.replace_all(*text, version);
      continue;
    }
    const auto start = position_value(member(*range, "start"));
    const auto end = position_value(member(*range, "end"));
    if (!start || !end) return log("a content change with a malformed range", MESSAGE_LOG);
    const std::size_t from = document.offset_of(*start, encoding_);
    const std::size_t to = document.offset_of(*end, encoding_);
    document.replace(std::min(from, to), std::max(from, to), *text, version);
  }
}

LanguageServer::Outcome LanguageServer::hover(const Json& params) {
  const auto uri = document_uri(params);
  const auto position = position_value(member(params, "position"));
  if (!uri || !position) return Outcome::failed(INVALID_PARAMS, "hover needs textDocument.uri and position");
  const auto found = documents_.find(*uri);
  if (found == documents_.end()) return Outcome::failed(INVALID_PARAMS, "the document is not open: " + *uri);
  const TextDocument& document = found->second;
  const auto word = look_up_at(engine_, document, document.offset_of(*position, encoding_), settings_);
  if (engine_.damage() != dictionary::Damage::none)
    return Outcome::failed(REQUEST_FAILED, "the dictionary is damaged: " + std::string(dictionary::damage_text(engine_.damage())));
  if (!word || !word->answer.found()) return Outcome::answered(nullptr);
  return Outcome::answered({{"contents", {{"kind", "markdown"}, {"value", hover_markdown(word->answer, settings_.prompt)}}},
                           {"range",
                            {{"start", position_json(document.position_of(word->span.begin, encoding_))},
                             {"end", position_json(document.position_of(word->span.end, encoding_))}}}});
}

LanguageServer::Outcome LanguageServer::code_action(const Json& params) {
  const auto uri = document_uri(params);
  const Json* range = member(params, "range");
  const auto start = position_value(range == nullptr ? nullptr : member(*range, "start"));
  if (!uri || !start) return Outcome::failed(INVALID_PARAMS, "codeAction needs textDocument.uri and range");
  const auto found = documents_.find(*uri);
  if (found == documents_.end()) return Outcome::failed(INVALID_PARAMS, "the document is not open: " + *uri);
  const TextDocument& document = found->second;
  const auto word = look_up_at(engine_, document, document.offset_of(*start, encoding_), settings_);
  if (engine_.damage() != dictionary::Damage::none)
    return Outcome::failed(REQUEST_FAILED, "the dictionary is damaged: " + std::string(dictionary::damage_text(engine_.damage())));
  Json actions = Json::array();
  if (!word) return Outcome::answered(std::move(actions));
  const std::string original = document.text().substr(word->span.begin, word->span.end - word->span.begin);
  const Json edit_range = {{"start", position_json(document.position_of(word->span.begin, encoding_))},
                           {"end", position_json(document.position_of(word->span.end, encoding_))}};
  for (const Replacement& replacement : replacements(word->answer, original, settings_.prompt)) {
    Json edits = Json::array({{{"range", edit_range}, {"newText", replacement.text}}});
    actions.push_back({{"title", replacement.title},
                       {"kind", "refactor.rewrite"},
                       {"edit", {{"changes", {{*uri, std::move(edits)}}}}}});
  }
  return Outcome::answered(std::move(actions));
}

LanguageServer::Outcome LanguageServer::execute_command(const Json& params) {
  const auto command = string_member(params, "command");
  if (!command) return Outcome::failed(INVALID_PARAMS, "executeCommand needs a command");
  if (*command != LOOKUP_COMMAND) return Outcome::failed(INVALID_PARAMS, "no command " + *command);
  const Json* arguments = member(params, "arguments");
  if (arguments == nullptr || !arguments->is_array() || arguments->empty())
    return Outcome::failed(INVALID_PARAMS, "quilmar.lookup takes a word, or an object with a word or a place");
  // [word, source, prompt] or [{"word" | "textDocument" and "position", "source", "prompt"}]
  ServerSettings chosen = settings_;
  const Json& first = (*arguments)[0];
  const Json* source = arguments->size() > 1 ? &(*arguments)[1] : member(first, "source");
  const Json* prompt = arguments->size() > 2 ? &(*arguments)[2] : member(first, "prompt");
  if (source != nullptr && !source->is_null()) {
    const auto language = language_value(*source, true);
    if (!language) return Outcome::failed(INVALID_PARAMS, "the source names no language");
    chosen.source = *language;
  }
  if (prompt != nullptr && !prompt->is_null()) {
    const auto language = language_value(*prompt, false);
    if (!language) return Outcome::failed(INVALID_PARAMS, "the prompt names no language");
    chosen.prompt = *language;
  }
  WordAnswer answer;
  if (first.is_string()) {
    answer = answer_word(engine_, first.get<std::string>(), chosen.source, chosen.prompt);
  } else if (const auto word = string_member(first, "word")) {
    answer = answer_word(engine_, *word, chosen.source, chosen.prompt);
  } else {
    const auto uri = document_uri(first);
    const auto position = position_value(member(first, "position"));
    const auto found = uri ? documents_.find(*uri) : documents_.end();
    if (!position || found == documents_.end())
      return Outcome::failed(INVALID_PARAMS, "quilmar.lookup takes a word, or an open document and a position");
    const TextDocument& document = found->second;
    if (auto at = look_up_at(engine_, document, document.offset_of(*position, encoding_), chosen)) answer = std::move(at->answer);
  }
  if (engine_.damage() != dictionary::Damage::none)
    return Outcome::failed(REQUEST_FAILED, "the dictionary is damaged: " + std::string(dictionary::damage_text(engine_.damage())));
  return Outcome::answered(answer_json(answer, chosen.prompt));
}

}  // namespace quilmar::lsp
