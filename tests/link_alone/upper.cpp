// Supplies the constant 42 that lower_asks in lower.cpp passes on.
int upper_answer() { return 42; }
