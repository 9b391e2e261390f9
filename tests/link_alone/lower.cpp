// A call from the lower layer up to the one above it.
int upper_answer();

int lower_asks() { return upper_answer(); }
