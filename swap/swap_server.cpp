// The swapper's answers to the multiplex calls, popup and remove requests.
#include "swap/swap_server.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "swaplink/swap_link.h"
#include "platform/dos_path.h"
#include "swaplink/swap_socket.h"
#include "swap/tmux_host.h"
#include "swap/tmux_key.h"
#include "text/codepage.h"

namespace quilmar::swap {

namespace {

using swaplink::WireKind;
using swaplink::WireReply;
using swaplink::WireRequest;
using swaplink::WireStatus;

// Turns one request into one reply: answer picks the handler by kind, and the handlers check their
// input before they ask the host for anything. A failed check goes through refuse, which logs the
// reason and hands back the request's registers. The bound key, the settings and the removal flag
// last from one request to the next: start sets the key, take_settings replaces key and settings
// together, and stop clears the key.
bool is_identification(const std::vector<std::uint8_t>& ds_si) {
  const std::string_view id = swaplink::SWAP_IDENTIFICATION;
  return ds_si.size() > id.size() && std::equal(id.begin(), id.end(), ds_si.begin()) && ds_si[id.size()] == 0;
}

// Takes an unsigned byte because CP437 codes from 80h up would be negative in a signed char and
// fail both tests.
bool typable(std::uint8_t c) { return (c >= 0x20 && c < 0x7F) || c >= 0x80; }

std::string hex2(unsigned value) {
  constexpr char DIGITS[] = "0123456789ABCDEF";
  return {DIGITS[(value >> 4) & 0xF], DIGITS[value & 0xF]};
}

std::string hex4(std::uint16_t value) { return hex2(value >> 8) + hex2(value & 0xFF); }

}  // namespace

std::optional<std::string> find_lookup_program(std::string_view lookup_path, std::string_view program_dir) {
  namespace fs = std::filesystem;
  const auto found = platform::resolve_dos_path(lookup_path, program_dir);
  if (!found) return std::nullopt;
  struct stat st {};
  // stat follows symbolic links, so a link to a regular executable passes. A directory can have
  // execute permission too, hence the separate S_ISREG test.
  if (::stat(found->c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(found->c_str(), X_OK) != 0) {
    return std::nullopt;
  }
  std::error_code error;
  // start_lookup turns down a path that does not begin with '/', so a relative result is made
  // absolute here.
  const fs::path absolute = fs::absolute(*found, error);
  if (error) return std::nullopt;
  return absolute.lexically_normal().string();
}

bool is_client_name(std::string_view text) {
  if (text.empty() || text.size() > swaplink::WIRE_CLIENT_LIMIT) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

SwapServer::SwapServer(SwapHost& host, SwapLog& log, SwapSettings settings, std::string program_dir,
                       std::optional<EditorProfile> editor)
    : host_(host), log_(log), settings_(std::move(settings)), program_dir_(std::move(program_dir)), editor_(editor) {}

bool SwapServer::start(std::string& error) {
  const TmuxKey key = tmux_key(settings_.shift_mask, settings_.scan_code);
  if (!key.ok()) {
    error = key.problem;
    return false;
  }
  if (!host_.bind_hot_key(key.name)) {
    error = "tmux did not bind " + key.name;
    return false;
  }
  hot_key_ = key.name;
  log_.note("resident; hot key " + hot_key_);
  return true;
}

void SwapServer::stop() {
  // An empty name means nothing is bound, which makes a second stop harmless.
  if (hot_key_.empty()) return;
  host_.unbind_hot_key(hot_key_);
  log_.note("removed; hot key " + hot_key_ + " unbound");
  hot_key_.clear();
}

// For AX 5453h with BX 0022h and CX 0 the log line reads "refused: unknown call (AX 5453 BX 0022
// CX 0000)". The reply carries the registers as they came and an empty buffer.
WireReply SwapServer::refuse(const WireRequest& request, std::string_view why) {
  log_.note("refused: " + std::string(why) + " (AX " + hex4(request.regs.ax) + " BX " + hex4(request.regs.bx) +
            " CX " + hex4(request.regs.cx) + ")");
  return {WireStatus::REFUSED, request.regs, {}};
}

WireReply SwapServer::answer(const WireRequest& request) {
  switch (request.kind) {
    case WireKind::CALL:
      return answer_call(request);
    case WireKind::POPUP:
      return answer_popup(request);
    case WireKind::REMOVE:
      // Only marks the request; the key stays bound until stop is called.
      removal_requested_ = true;
      return {WireStatus::ANSWERED, request.regs, request.es_di};
    case WireKind::CURSOR_WORD:
      return answer_cursor_word(request);
  }
  // Reached when kind holds a value outside the four cases, since the switch has no default.
  return refuse(request, "unknown request kind");
}

WireReply SwapServer::answer_call(const WireRequest& request) {
  if (request.regs.ax != swaplink::SWAP_FUNCTION) return refuse(request, "not the swapper's function");
  switch (request.regs.bx) {
    case swaplink::SWAP_CHECK: {
      if (!is_identification(request.ds_si)) return refuse(request, "installation check without SWAPXXXX");
      WireReply reply{WireStatus::ANSWERED, request.regs, request.es_di};
      reply.regs.ax = swaplink::SWAP_RESIDENT;
      reply.regs.cx = SWAP_HANDLE;
      return reply;
    }
    case swaplink::SWAP_COMMAND:
      return answer_command(request);
    case swaplink::SWAP_TYPE_TEXT:
      return answer_type_text(request);
    default:
      return refuse(request, "unknown call");
  }
}

WireReply SwapServer::answer_command(const WireRequest& request) {
  if (request.regs.cx != SWAP_HANDLE) return refuse(request, "command with a wrong handle");
  if (request.es_di.size() < 2) return refuse(request, "command buffer shorter than 2 bytes");
  WireReply reply{WireStatus::ANSWERED, request.regs, request.es_di};
  switch (request.es_di[0]) {
    case swaplink::SWAP_STATUS_QUERY:
      reply.es_di[0] = swaplink::is_pane_id(request.origin) ? STATUS_HOST_PLAIN : STATUS_NO_HOST;
      reply.es_di[1] = settings_.word_processor;
      return reply;
    case swaplink::SWAP_HOST_CLAIM:
    case swaplink::SWAP_STARTED:
    case swaplink::SWAP_END:
      return reply;
    case swaplink::SWAP_SETTINGS: {
      SwapSettings settings = settings_;
      const SettingsOutcome parsed = parse_settings_record(request.es_di, settings);
      if (parsed.code != SETTINGS_OK) return refuse(request, "settings record: " + std::string(parsed.problem));
      if (!take_settings(settings)) return refuse(request, "settings record: the hot key cannot be bound");
      return reply;
    }
    default:
      return refuse(request, "unknown command " + hex2(request.es_di[0]) + "h");
  }
}

bool SwapServer::take_settings(const SwapSettings& settings) {
  const TmuxKey key = tmux_key(settings.shift_mask, settings.scan_code);
  if (!key.ok()) {
    log_.note("hot key refused: " + std::string(key.problem));
    return false;
  }
  // The new key is bound before the old one goes, so that one of them always works.
  if (!host_.bind_hot_key(key.name)) return false;
  // When the key is unchanged, unbinding the old name would remove the binding just made. A failed
  // bind has already returned above, with the old key and settings still in force.
  if (!hot_key_.empty() && hot_key_ != key.name) host_.unbind_hot_key(hot_key_);
  hot_key_ = key.name;
  settings_ = settings;
  log_.note("new settings; hot key " + hot_key_);
  return true;
}

WireReply SwapServer::answer_type_text(const WireRequest& request) {
  if (request.regs.cx != SWAP_HANDLE) return refuse(request, "type text with a wrong handle");
  const std::size_t length = request.regs.si;
  if (length > swaplink::TEXT_LENGTH_LIMIT) return refuse(request, "text of 128 bytes or more");
  if (length >= request.es_di.size() || request.es_di[length] != 0) return refuse(request, "text without its zero byte");
  const std::string cp437(request.es_di.begin(), request.es_di.begin() + static_cast<std::ptrdiff_t>(length));
  if (!std::all_of(cp437.begin(), cp437.end(), [](char c) { return typable(static_cast<std::uint8_t>(c)); })) {
    return refuse(request, "text with a control character");
  }
  if (!swaplink::is_pane_id(request.origin)) return refuse(request, "text without a pane to type into");
  WireReply reply{WireStatus::ANSWERED, request.regs, request.es_di};
  if (cp437.empty()) return reply;
  type_into_pane(request.origin, text::cp437_to_utf8(cp437));
  return reply;
}

void SwapServer::type_into_pane(const std::string& pane, const std::string& utf8) {
  std::optional<CursorWord> looked_up;
  const auto kept = std::find_if(looked_up_.begin(), looked_up_.end(), [&](const auto& entry) { return entry.first == pane; });
  if (kept != looked_up_.end()) {
    looked_up = std::move(kept->second);
    looked_up_.erase(kept);
  }
  // A pane in a mode of tmux's own (copy mode) gets the text as it stands; so does a
  // pane tmux tells nothing of.
  const std::optional<PaneNow> now = host_.pane_now(pane);
  PaneEditor editor;
  if (now && now->mode.empty()) {
    editor.profile = editor_ ? *editor_ : profile_for_command(now->command);
    editor.insert_mode = editor.profile == EditorProfile::VIM && vim_line_says_insert(now->last_line);
    // A cursor on the last line of vim or Emacs is in its command line or minibuffer: the
    // keys that reach the text would leave it, so the text is typed where the cursor is.
    const bool command_line = now->cursor_y + 1 >= now->height;
    if (command_line && (editor.profile == EditorProfile::VIM || editor.profile == EditorProfile::EMACS)) {
      editor = PaneEditor{};
    }
  }
  // The word is replaced only where it was found: the cursor must not have moved.
  std::optional<WordPlace> place;
  if (looked_up && looked_up->place && now && now->cursor_x == looked_up->cursor_x &&
      now->cursor_y == looked_up->cursor_y) {
    place = looked_up->place;
  }
  log_.note("typing into " + pane + " as " + std::string(profile_name(editor.profile)) +
            (editor.insert_mode ? " (insert mode)" : "") +
            (place ? ", in place of " + std::to_string(place->length) + " characters" : ", at the cursor"));
  for (const KeyOrder& order : typing_orders(editor, place, utf8)) {
    if (!host_.send_keys(pane, order)) {
      log_.note("tmux did not type into " + pane);
      return;
    }
  }
}

WireReply SwapServer::answer_popup(const WireRequest& request) {
  if (!swaplink::is_pane_id(request.origin)) return refuse(request, "popup without a pane");
  if (!is_client_name(request.client)) return refuse(request, "popup without a client");
  const auto program = find_lookup_program(settings_.lookup_path, program_dir_);
  if (!program) {
    host_.tell(request.client, LOOKUP_MISSING_MESSAGE);
    return refuse(request, "popup: the look-up program " + settings_.lookup_path + " is not found");
  }
  PopupOrder order{request.origin, request.client, *program};
  if (const auto size = host_.client_size(request.client)) {
    if (size->width < POPUP_WIDTH || size->height < POPUP_LEAST_HEIGHT) {
      const std::string shown = std::to_string(size->width) + " x " + std::to_string(size->height);
      host_.tell(request.client, std::string(CLIENT_TOO_SMALL_1) + shown + std::string(CLIENT_TOO_SMALL_2));
      return refuse(request, "popup: the client is " + shown);
    }
    order.height = std::min(POPUP_HEIGHT, size->height);
  }
  if (!host_.open_popup(order)) return refuse(request, "popup: tmux did not open it");
  return {WireStatus::ANSWERED, request.regs, request.es_di};
}

WireReply SwapServer::answer_cursor_word(const WireRequest& request) {
  if (!swaplink::is_pane_id(request.origin)) return refuse(request, "cursor word without a pane");
  CursorWord found = host_.cursor_word(request.origin);
  std::string word = text::utf8_to_cp437_printable(found.word);
  std::erase_if(looked_up_, [&](const auto& entry) { return entry.first == request.origin; });
  if (looked_up_.size() >= LOOKED_UP_LIMIT) looked_up_.erase(looked_up_.begin());
  looked_up_.emplace_back(request.origin, std::move(found));
  if (word.size() > swaplink::WIRE_BUFFER_LIMIT) word.resize(swaplink::WIRE_BUFFER_LIMIT);
  return {WireStatus::ANSWERED, request.regs, std::vector<std::uint8_t>(word.begin(), word.end())};
}

}  // namespace quilmar::swap
