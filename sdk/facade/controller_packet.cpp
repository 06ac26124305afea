/*
 * Lists the fields of the packet, so that the engine knows them by name.
 */
#include "sdk/facade/controller_packet.h"

namespace sdk {

REGISTER(ControllerPacket) {
    FIELDS(leftStickX, leftStickY, rightStickX, rightStickY, leftAsDown, rightAsDown, butX, butY, butA, butB, up, down,
           left, right, leftTop, leftTrigger, rightTop, rightTrigger, pause);
}

}  // namespace sdk
