// The soup's neighbour relation for the ring and the grid.
// Wrapping adds or takes away the soup size once, so the grid's rows run on into each other.
#include "soup/neighbours.h"

#include "soup/soup.h"
#include "warrior/random_draws.h"

namespace tessaro {

std::int32_t randomCell(const Soup& soup, RandomSource& random) { return randInt(random, soup.size()) + 1; }

std::int32_t pickNeighbour(const Soup& soup, std::int32_t a, RandomSource& random) {
    const std::int32_t size = soup.size();
    std::int32_t b;
    if (soup.topology >= 1) {
        if (random.uniform() < 0.5) {
            b = a + 1 + randInt(random, soup.topology);
            if (b > size) b -= size;
        } else {
            b = a - 1 - randInt(random, soup.topology);
            if (b < 1) b += size;
        }
        return b;
    }
    const std::int32_t dx = randInt(random, 3) - 1;
    const std::int32_t dy = randInt(random, 3) - 1;
    b = a + dx + dy * soup.rowWidth;
    if (b < 1) b += size;
    if (b > size) b -= size;
    return b;
}

}  // namespace tessaro
