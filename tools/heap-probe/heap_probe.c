/* A probe loaded into the sanitizer build during the soak run (LD_PRELOAD): every five
 * seconds it appends one line to the file named by QUORVEL_HEAP_PROBE,
 *     <unix time> <live heap bytes> <bytes the sanitizer's allocator has mapped>
 * taken from the sanitizer's own counts. Resident memory alone cannot tell memory the
 * program holds from memory the sanitizer's allocator keeps mapped for later; these two
 * figures can. In a process without the sanitizer the probe does nothing. The variables
 * are removed from the environment at once, so that no child process (the sanitizer's
 * symbolizer) loads the probe. */
#include <pthread.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

extern size_t __sanitizer_get_current_allocated_bytes(void) __attribute__((weak));
extern size_t __sanitizer_get_heap_size(void) __attribute__((weak));

static char probe_file[4096];

static void* sample(void* unused) {
    (void)unused;
    for (;;) {
        FILE* out = fopen(probe_file, "a");
        if (out != NULL) {
            fprintf(out, "%ld %zu %zu\n", (long)time(NULL), __sanitizer_get_current_allocated_bytes(),
                    __sanitizer_get_heap_size());
            fclose(out);
        }
        sleep(5);
    }
    return NULL;
}

__attribute__((constructor)) static void start_probe(void) {
    const char* file = getenv("QUORVEL_HEAP_PROBE");
    if (file == NULL || snprintf(probe_file, sizeof probe_file, "%s", file) >= (int)sizeof probe_file) return;
    unsetenv("QUORVEL_HEAP_PROBE");
    unsetenv("LD_PRELOAD");
    if (__sanitizer_get_current_allocated_bytes == NULL || __sanitizer_get_heap_size == NULL) return;
    pthread_t thread;
    if (pthread_create(&thread, NULL, sample, NULL) == 0) pthread_detach(thread);
}
