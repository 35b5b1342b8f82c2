// The program's entry point.
#include "PairingsAppl.h"

int main(int argc, char** argv) {
    PairingsAppl* application = StartApplication(argc, argv);
    if (!application) return 1;
    return RunApplication(application);
}
