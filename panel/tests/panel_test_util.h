// Fakes for the panel's machines: a console that records what it is sent, a
// click that records when it was started, and scripted message boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panel/console_port.h"
#include "platform/link/panel_link.h"

namespace kelvo::panel::testing {

struct Sent {
  std::uint32_t message;
  std::uint64_t wparam;
  std::int64_t lparam;
  std::vector<std::uint8_t> data;
};

class RecordingConsole final : public ConsolePort {
 public:
  void Send(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam,
            std::span<const std::uint8_t> data) override {
    sent.push_back({message, wparam, lparam, {data.begin(), data.end()}});
  }
  // "15p", "41r", "kd65", "ku16", "ch65" for keys, PC keys and characters.
  std::vector<std::string> Wire() const {
    std::vector<std::string> out;
    for (const Sent& s : sent) {
      if (s.message == link::panel_msg::PanelKey)
        out.push_back(std::to_string(link::PanelKeyCode(s.wparam)) +
                      (link::PanelKeyState(s.wparam) ? "p" : "r"));
      else if (s.message == link::wm::KeyDown)
        out.push_back("kd" + std::to_string(s.wparam));
      else if (s.message == link::wm::KeyUp)
        out.push_back("ku" + std::to_string(s.wparam));
      else if (s.message == link::wm::Char)
        out.push_back("ch" + std::to_string(s.wparam));
    }
    return out;
  }
  std::vector<Sent> sent;
};

class RecordingClick final : public ClickSound {
 public:
  explicit RecordingClick(const RecordingConsole* console = nullptr) : console_(console) {}
  // Where in the console's log each click started.
  void Play() override { startedAt.push_back(console_ ? console_->sent.size() : 0); }
  std::vector<std::size_t> startedAt;

 private:
  const RecordingConsole* console_;
};

class ScriptedDialogs final : public PanelDialogs {
 public:
  void Inform(const std::string& title, const std::string& text, bool critical) override {
    informed.push_back({title, text, critical});
  }
  bool AskQuit() override {
    ++questions;
    return answerYes;
  }
  bool AskStartConsole() override {
    ++startQuestions;
    return startYes;
  }
  struct Box {
    std::string title, text;
    bool critical;
  };
  std::vector<Box> informed;
  int questions = 0;
  bool answerYes = true;
  int startQuestions = 0;
  bool startYes = false;
};

}  // namespace kelvo::panel::testing
