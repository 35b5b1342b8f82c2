// Registered threads.
#include "base/EThread.h"

#include <chrono>
#include <thread>

// Builds registered threads and chains them into a singly linked list.
EThread::EThread(void* platform) : platformThread(platform) {}

void EThread::LinkTo(EThread* t) {
    // Must come before next is overwritten, or the rest of the list is lost.
    t->next = next;
    next = t;
}

void EThread::Wait() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }
