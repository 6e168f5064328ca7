// Test doubles for the swapper: a host that records its orders, a tmux that records its
// commands, a log kept in memory,
// a multiplex transport that hands each call to a SwapServer through the real frames,
// and a private temporary directory.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/multiplex.h"
#include "swaplink/multiplex_wire.h"
#include "swap/swap_host.h"
#include "swap/swap_server.h"
#include "swap/tmux_host.h"
#include "support/temp_dir.h"

namespace quilmar::swap::testing {

class FakeHost final : public SwapHost {
 public:
  bool bind_hot_key(const std::string& key) override {
    orders.push_back("bind " + key);
    return bind_works;
  }
  bool unbind_hot_key(const std::string& key) override {
    orders.push_back("unbind " + key);
    return true;
  }
  bool type_text(const std::string& pane, const std::string& utf8) override {
    orders.push_back("type " + pane + " " + utf8);
    return true;
  }
  // Literal text reads "type PANE TEXT" as type_text; keys "keys PANE K1 K2 xN".
  bool send_keys(const std::string& pane, const KeyOrder& order) override {
    if (order.literal) return type_text(pane, order.text);
    std::string line = "keys " + pane;
    for (const std::string& key : order.keys) line += " " + key;
    if (order.repeat != 1) line += " x" + std::to_string(order.repeat);
    orders.push_back(line);
    return true;
  }
  std::optional<PaneNow> pane_now(const std::string&) override { return pane_at_typing; }
  std::optional<ClientSize> client_size(const std::string&) override { return client_terminal; }
  bool open_popup(const PopupOrder& order) override {
    orders.push_back("popup " + order.pane + " " + order.client + " " + order.program);
    popup_size = std::to_string(order.width) + "x" + std::to_string(order.height);
    return true;
  }
  void tell(const std::string& client, std::string_view message) override {
    orders.push_back("tell " + client + " " + std::string(message));
  }
  CursorWord cursor_word(const std::string& pane) override {
    orders.push_back("word " + pane);
    return word;
  }

  std::vector<std::string> orders;
  CursorWord word;  // what cursor_word gives
  // The pane at typing (a program of no profile by default) and the client's size.
  std::optional<PaneNow> pane_at_typing = PaneNow{0, 0, 25, "", "cat", ""};
  std::optional<ClientSize> client_terminal = ClientSize{80, 25};
  std::string popup_size;  // of the last popup, "80x25"
  bool bind_works = true;
};

// A tmux that records the commands and answers output() from a script, one answer per
// command in order (none left: the command failed).
class RecordingRunner final : public TmuxRunner {
 public:
  using Command = std::vector<std::string>;
  bool run(const Command& command) override {
    ran.push_back(command);
    return true;
  }
  bool spawn(const Command& command) override {
    spawned.push_back(command);
    return true;
  }
  std::optional<std::string> output(const Command& command) override {
    asked.push_back(command);
    if (answers.empty()) return std::nullopt;
    std::string answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  std::vector<Command> ran;
  std::vector<Command> spawned;
  std::vector<Command> asked;
  std::vector<std::string> answers;
};

class MemoryLog final : public SwapLog {
 public:
  void note(std::string_view line) override { lines.emplace_back(line); }
  bool mentions(std::string_view text) const {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// The calls of a program, answered by a server in the same process through the frames
// the socket carries.
class ServerMultiplex final : public platform::Multiplex {
 public:
  ServerMultiplex(SwapServer& server, std::string origin) : server_(server), origin_(std::move(origin)) {}
  void call(platform::Registers& regs, std::span<std::uint8_t> ds_si, std::span<std::uint8_t> es_di) override {
    const auto request_frame = swaplink::encode_request(swaplink::call_request(regs, ds_si, es_di, origin_));
    ASSERT_TRUE(request_frame);
    swaplink::WireRequest request;
    ASSERT_EQ(swaplink::decode_request(*request_frame, request), swaplink::WIRE_OK);
    const auto reply_frame = swaplink::encode_reply(server_.answer(request));
    ASSERT_TRUE(reply_frame);
    swaplink::WireReply reply;
    ASSERT_EQ(swaplink::decode_reply(*reply_frame, reply), swaplink::WIRE_OK);
    last_status = reply.status;
    swaplink::apply_reply(reply, regs, es_di);
  }
  swaplink::WireStatus last_status = swaplink::WireStatus::REFUSED;

 private:
  SwapServer& server_;
  std::string origin_;
};

// A fresh directory with mode 0700, removed at the end; dir() ends with '/'.
class TempDir : public test_support::TempDir {
 public:
  TempDir() : test_support::TempDir("swap-test") {}

  // An executable file of that name.
  std::filesystem::path program(const std::string& name) const {
    const auto program_file = file(name);
    write(name, std::string_view("#!/bin/sh\n"));
    ::chmod(program_file.c_str(), 0700);
    return program_file;
  }
};

// A directory as the settings hold it: upper case, '\' separators.
inline std::string dos_form(const std::string& path) {
  std::string out;
  for (char c : path) out += c == '/' ? '\\' : static_cast<char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
  return out;
}

}  // namespace quilmar::swap::testing
