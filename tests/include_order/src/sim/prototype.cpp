// Another layer's function declared by hand instead of included.
void draw_line(int x0, int y0);

void sim_draws() { draw_line(0, 0); }
