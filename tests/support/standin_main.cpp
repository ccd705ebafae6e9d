// Placeholder; the stand-in program for claude, lpass and bw lands with the test kit.
int main() { return 0; }
