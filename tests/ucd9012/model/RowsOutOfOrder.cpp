// Must not compile: the rows of a list are walked and found by id, so the ids must rise. CTest
// compiles this file and expects the refusal's message (tests/CMakeLists.txt).

#include <facets/model/Schema.h>

struct Pair {
  struct Attr;
  int first_ = 0;
  int second_ = 0;
};

#define PAIR(X)                     \
  X(Argument, 3, first, First, int) \
  X(Argument, 2, second, Second, int)

FACET_VALUE_SCHEMA(Pair, PAIR);
