// How a relayed request ended without a usable answer, as the page is told.
#pragma once

namespace vesk::net {

enum class RelayFailure {
    Refused,   // not a request the relay carries; nothing was sent
    NotSent,   // no byte of the request left the host: sending it again is safe
    CutOff,    // the connection failed, or carried next to nothing, before the whole answer came
    TimedOut,  // sent, and no whole answer within the time bound
    TooLarge,  // the answer (decoded) is larger than the size bound
};

}  // namespace vesk::net
