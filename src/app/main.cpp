// The quorvel executable: the real platform around the program.
#include "app/Startup.h"
#include "platform/Platform.h"
#include "platform/PosixSerialPorts.h"
#include "platform/SystemClock.h"

int main() {
    quorvel::SystemClock clock;
    quorvel::PosixSerialPorts ports;
    auto window = quorvel::createMainWindow();
    auto clips = quorvel::createClipPlayer(clock);
    quorvel::App app(ports, *clips, *window, clock);
    return quorvel::runQuorvel(app);
}
