// tessaro: the evolver's program entry.
int main() { return 0; }
