// A registered thread: the owner of one temporary-memory arena. The application
// keeps its registered threads in a list headed by the main thread.
#pragma once

#include "base/EObject.h"
#include "base/ETempManager.h"

class EThread : public ELockedObject {
  public:
    explicit EThread(void* platformThread);
    ~EThread() override = default;

    // Inserts t directly after this thread in the list.
    void LinkTo(EThread* t);
    // Sleeps the calling thread for 0.1 seconds.
    void Wait();
    void MakeIdle() {}
    void MakePrimary() {}
    void Close() {}

    ETempManager& Arena() { return arena; }
    void* PlatformThread() const { return platformThread; }
    EThread* Next() const { return next; }

  private:
    ETempManager arena;
    void* platformThread;
    EThread* next = nullptr;
};
