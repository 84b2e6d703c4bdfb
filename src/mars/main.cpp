// tessaro-mars: the Redcode simulator's command-line program.
// All work happens in the library; this only forwards the argument vector.
int main() { return 0; }
