#pragma once
// Where a pick-up point pays the fare of the passengers it gave up: the run controller, which the
// road need not know by its own type.
namespace rv {

class FareCollector {
 public:
  virtual ~FareCollector() = default;
  virtual void CollectFare(int fare) = 0;
};

}  // namespace rv
