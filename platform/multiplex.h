// The multiplex interrupt (INT 2Fh) as a register call handed to a transport.
//
// A call carries the six registers and the two buffers that DS:SI and ES:DI address.
// The transport may change the registers and write into the buffers, as a resident
// program does. The default transport answers as if nobody were resident: it leaves
// registers and buffers as they are, so AX keeps the function number.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quilmar::platform {

struct Registers {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
  std::uint16_t si = 0;
  std::uint16_t di = 0;
  friend bool operator==(const Registers&, const Registers&) = default;
};

class Multiplex {
 public:
  virtual ~Multiplex() = default;
  // ds_si and es_di are the caller's buffers (either may be empty).
  virtual void call(Registers& regs, std::span<std::uint8_t> ds_si, std::span<std::uint8_t> es_di) = 0;
};

// Nobody resident: every call returns with registers and buffers unchanged.
class NobodyResident final : public Multiplex {
 public:
  void call(Registers&, std::span<std::uint8_t>, std::span<std::uint8_t>) override {}
};

// For tests: records every call (registers and buffers as the caller passed them) and
// answers from a script of replies, one per call, in order; calls beyond the script are
// answered as by nobody resident.
class RecordingMultiplex final : public Multiplex {
 public:
  struct Call {
    Registers regs;
    std::vector<std::uint8_t> ds_si;
    std::vector<std::uint8_t> es_di;
  };
  struct Reply {
    Registers regs;                      // registers as the resident program returns them
    std::vector<std::uint8_t> es_di;     // bytes written over the start of ES:DI (may be empty)
  };

  void add_reply(Reply reply) { replies_.push_back(std::move(reply)); }
  const std::vector<Call>& calls() const { return calls_; }

  void call(Registers& regs, std::span<std::uint8_t> ds_si, std::span<std::uint8_t> es_di) override {
    calls_.push_back({regs, {ds_si.begin(), ds_si.end()}, {es_di.begin(), es_di.end()}});
    if (next_ >= replies_.size()) return;
    const Reply& reply = replies_[next_++];
    regs = reply.regs;
    for (std::size_t i = 0; i < reply.es_di.size() && i < es_di.size(); ++i) es_di[i] = reply.es_di[i];
  }

 private:
  std::vector<Call> calls_;
  std::vector<Reply> replies_;
  std::size_t next_ = 0;
};

}  // namespace quilmar::platform
