// The step size: the shared distance of the bombing shapes and of the near-mov rule.
// The divisor is drawn as 3 + 2 * randInt(2), so 3 and 5 are equally likely.
#include "construct/step_size.h"

#include "text/rounding.h"
#include "warrior/random_draws.h"

namespace tessaro {

int drawStepSize(RandomSource& random, int coreSize) {
    const int d = 3 + 2 * randInt(random, 2);
    return roundToInt32((static_cast<double>(coreSize) + 1.0) / d);
}

void drawStepSize(BlockContext& ctx) {
    ctx.stepSize = drawStepSize(ctx.random, ctx.coreSize);
}

}  // namespace tessaro
