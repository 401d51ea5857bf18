/*
 * Keeps at most one descriptor on the script file, open for reading or for writing, and switches
 * between the two by closing and reopening it. m_ guards the descriptor and its flags across the
 * engine and timer threads, while mode_ is read without it.
 */
#include "engine/keystroke_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/settings.h"

namespace kelvo {

CKeystrokeScript::CKeystrokeScript(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path CKeystrokeScript::File() const {
  return (folder_.empty() ? RootFolder() : folder_) / kFileName;
}

bool CKeystrokeScript::SetMode(std::uint32_t mode) {
  if (mode > kDelete) return false;
  mode_ = mode;
  return true;
}

void CKeystrokeScript::Close() {
  std::lock_guard lock(m_);
  CloseLocked();
}

void CKeystrokeScript::CloseLocked() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  written_ = false;
}

// Closing first clears written_, and writing truncates, so every switch starts at the file's
// beginning.
bool CKeystrokeScript::Open(bool write) {
  CloseLocked();
  const int flags = write ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY;
  fd_ = ::open(File().c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
  writing_ = write;
  // A recording may hold access codes: the owner alone reads it, whatever
  // an older file allowed.
  if (write && fd_ >= 0 && ::fchmod(fd_, 0600) != 0) CloseLocked();
  return fd_ >= 0;
}

// Callers hold m_. Reads repeat until a whole record is in, and a short tail yields false just
// like the end.
bool CKeystrokeScript::Read(InputEvent& e) {
  if (fd_ < 0 && !Open(false)) return false;
  std::uint8_t record[InputEvent::kSize];
  std::size_t got = 0;
  while (got < sizeof record) {
    const ssize_t r = ::read(fd_, record + got, sizeof record - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;  // the end, or a record cut short
    got += static_cast<std::size_t>(r);
  }
  e = InputEvent::Decode(record);
  return true;
}

// A closed or reading file is reopened here, and so truncated; written_ is set only after a full
// record went out.
void CKeystrokeScript::Write(const InputEvent& e) {
  if ((fd_ < 0 || !writing_) && !Open(true)) return;
  const auto record = e.Encode();
  if (::write(fd_, record.data(), record.size()) == static_cast<ssize_t>(record.size()))
    written_ = true;
}

bool CKeystrokeScript::Delete() {
  std::lock_guard lock(m_);
  return DeleteLocked();
}

bool CKeystrokeScript::DeleteLocked() {
  CloseLocked();
  return ::unlink(File().c_str()) == 0;
}

void CKeystrokeScript::OnHandledEvent(const InputEvent& e) {
  std::lock_guard lock(m_);
  const std::uint32_t mode = mode_.load();
  if (mode == kRecord) {
    Write(e);
  } else if (mode == kDelete) {
    DeleteLocked();
    // Scripts turn off even when the unlink fails.
    mode_ = kOff;
  }
}

void CKeystrokeScript::PlayStep(const std::function<void(const InputEvent&)>& push) {
  if (mode_.load() != kPlay) return;
  std::lock_guard lock(m_);
  // Example with kPlayDelay 3: the next three ticks count down to 0 and the fourth reads, even
  // when the last read failed.
  if (play_delay_ != 0) {
    --play_delay_;
    return;
  }
  InputEvent e;
  // A file left open for recording is closed so reading starts at its first record.
  if (writing_) CloseLocked();
  if (Read(e)) {
    push(e);
  } else {
    // The next step opens the file again at its start.
    CloseLocked();
  }
  play_delay_ = kPlayDelay;
}

void CKeystrokeScript::EndRecording() {
  std::lock_guard lock(m_);
  if (written_ && mode_.load() != kRecord && fd_ >= 0) CloseLocked();
}

}  // namespace kelvo
