/* The one-file Linux program carries this compiler's C++ runtime, which was
   built against a newer C library than the oldest one the program is built
   for. These are the two things that runtime asks of the C library that the
   older one lacks. */
#include <stdint.h>
#include <sys/random.h>

/* Whether the process is known to have one thread: never assumed here, so
   the runtime always takes its thread-safe paths. */
char __libc_single_threaded = 0;

/* Random words for std::random_device, from the kernel. */
uint32_t arc4random(void) {
    uint32_t value = 0;
    while (getrandom(&value, sizeof value, 0) != (long)sizeof value) {
    }
    return value;
}
