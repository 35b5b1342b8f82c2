// The program's entry point.
#include "windows/PairingsAppl.h"

// Starts and runs the application, then shuts down.
int main(int argc, char** argv) {
    PairingsAppl* application = StartApplication(argc, argv);
    int status = application ? RunApplication(application) : 1;
    // Also reached when startup returned null.
    ShutDown();
    return status;
}
