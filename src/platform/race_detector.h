// What ThreadSanitizer is told about the scheduler.
//
// The scheduler's own lock orders everything that any two threads do, and would hide every race in the driver. So
// the sanitizer is shown only the ordering that a program may rely on: from setting an event to the wait it ends.
#pragma once

#ifdef __SANITIZE_THREAD__
#include <sanitizer/tsan_interface.h>

extern "C" {
void AnnotateIgnoreSyncBegin(const char* file, int line);
void AnnotateIgnoreSyncEnd(const char* file, int line);
void AnnotateIgnoreWritesBegin(const char* file, int line);
void AnnotateIgnoreWritesEnd(const char* file, int line);
}
#endif

namespace platform::race_detector {

#ifdef __SANITIZE_THREAD__

struct Unseen {
    Unseen() {
        AnnotateIgnoreSyncBegin(__FILE__, __LINE__);
        AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
    }
    ~Unseen() {
        AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
        AnnotateIgnoreSyncEnd(__FILE__, __LINE__);
    }
};

inline void HappensBefore(void* object) {
    __tsan_release(object);
}

inline void HappensAfter(void* object) {
    __tsan_acquire(object);
}

#else

struct [[maybe_unused]] Unseen {};
inline void HappensBefore(void*) {}
inline void HappensAfter(void*) {}

#endif

}  // namespace platform::race_detector
