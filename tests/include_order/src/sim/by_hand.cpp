// Another folder's name declared by hand.
extern int shell_state;

int sim_reads() { return shell_state; }
