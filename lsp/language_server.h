// The language server: one object that owns the open documents, the settings and the
// life cycle, and answers each message from the client with the messages to send back.
//
// It offers hover (the word's results), code actions (replace the word with its
// translation, one per target language) and the command "quilmar.lookup" (a word looked
// up in a chosen language). Documents sync incrementally; positions count UTF-16 code
// units unless the client offers "utf-8" in general.positionEncodings. The dictionary
// engine is opened once, by the caller, and serves every request.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "lsp/content_framing.h"
#include "lsp/json_rpc.h"
#include "lsp/server_settings.h"
#include "lsp/text_document.h"

namespace quilmar::lsp {

inline constexpr std::string_view LOOKUP_COMMAND = "quilmar.lookup";

class LanguageServer {
 public:
  // The settings given on the command line; initialisation options and the client's
  // configuration change them.
  LanguageServer(dictionary::DictionaryEngine& engine, ServerSettings settings);

  // The bodies of the messages that answer one frame (none for most notifications).
  std::vector<std::string> handle(const Frame& frame);

  // True once the client has sent "exit"; the process then ends with exit_code():
  // 0 after a shutdown request, 1 without one.
  bool exit_requested() const { return exit_requested_; }
  int exit_code() const { return shut_down_ ? 0 : 1; }

  const ServerSettings& settings() const { return settings_; }

 private:
  struct Outcome;
  std::vector<std::string> handle_message(std::string_view body);
  Outcome dispatch_request(const std::string& method, const Json& params);
  void dispatch_notification(const std::string& method, const Json& params);

  Outcome initialize(const Json& params);
  Outcome hover(const Json& params);
  Outcome code_action(const Json& params);
  Outcome execute_command(const Json& params);
  void did_open(const Json& params);
  void did_change(const Json& params);
  void did_close(const Json& params);
  void take_settings(const Json& options);
  void log(std::string_view text, int type);

  dictionary::DictionaryEngine& engine_;
  ServerSettings settings_;
  PositionEncoding encoding_ = PositionEncoding::utf16;
  std::map<std::string, TextDocument, std::less<>> documents_;
  std::vector<std::string> pending_;  // notifications made while a message is handled
  bool initialized_ = false;
  bool shut_down_ = false;
  bool exit_requested_ = false;
};

}  // namespace quilmar::lsp
