// Another layer's namespace reopened to declare its function.
namespace platform {
void idle();
}

void sim_waits() { platform::idle(); }
