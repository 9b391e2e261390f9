// Linked with every object of one layer and only the layers below it: that
// it links at all is the test.
int main() { return 0; }
