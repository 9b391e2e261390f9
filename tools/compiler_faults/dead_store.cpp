// A compiler fault kept as a program: exit 0 when the compiler builds it
// right, 1 when it has dropped the stores that fill a braced temporary
// before the temporary is copied (seen with GCC 12 on x86-64 at -O2 and
// -O3; -fno-dse keeps the stores). check.sh builds and runs it.
//
// Two records assigned from `{}` one after the other: the compiler builds
// each in one stack slot, fills it (zeros, a loop for the array, then the
// two fields after it) and copies it out with `rep movsq`. The two fields'
// stores are lost, so `field` takes zeros where its defaults should be.
// The weak definitions keep the compiler from knowing where the records
// lie, as when they are defined in another file.
struct Star {
  short a = 1790, b = 1819;
};
struct Field {
  Star stars[120];
  short warmup = 700;
  bool off = true;
  char pad[100] = {};
};
struct Step {
  int v[400];
  short outcome = -1;
};
extern Field field;
extern Step step;

void reset() {
  field = {};
  step = {};
}

__attribute__((weak)) Field field;
__attribute__((weak)) Step step;

int main() {
  field.warmup = 0;
  field.off = false;
  reset();
  return field.warmup == 700 && field.off ? 0 : 1;
}
