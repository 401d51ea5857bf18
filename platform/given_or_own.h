// A part's handle on an object the system shares with it: the one it was
// given, or, when it was built alone (a test of that part), one of its own.
#pragma once

#include <memory>

namespace kelvo {

template <class T>
class GivenOrOwn {
 public:
  explicit GivenOrOwn(T* given) : own_(given ? nullptr : std::make_unique<T>()), ptr_(given ? given : own_.get()) {}
  GivenOrOwn(GivenOrOwn&&) noexcept = default;
  GivenOrOwn& operator=(GivenOrOwn&&) noexcept = default;

  T& operator*() const { return *ptr_; }
  T* operator->() const { return ptr_; }
  T* get() const { return ptr_; }

 private:
  std::unique_ptr<T> own_;  // empty when one was given
  T* ptr_;
};

}  // namespace kelvo
