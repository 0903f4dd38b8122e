// Placeholder until the app is written.
int main() { return 0; }
