// The store's "rate this game" prompt.
#pragma once

namespace rl {

class StoreReview {
 public:
  virtual ~StoreReview() = default;
  virtual void RequestReview() = 0;
  /// Requests made so far.
  virtual int requestCount() const = 0;
};

/// The desktop has no store to rate in: requests are counted (shown in the automation state).
class DesktopStoreReview : public StoreReview {
 public:
  void RequestReview() override { ++requests_; }
  int requestCount() const override { return requests_; }

 private:
  int requests_ = 0;
};

/// Test fake: counts requests; can be reset between steps of a test.
class RecordingStoreReview : public StoreReview {
 public:
  void RequestReview() override { ++requests_; }
  int requestCount() const override { return requests_; }
  void Reset() { requests_ = 0; }

 private:
  int requests_ = 0;
};

}  // namespace rl
