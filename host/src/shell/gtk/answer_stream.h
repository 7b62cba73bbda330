// The stream the engine reads a relayed answer from: the bytes of its flow (net/answer_flow.h) in
// order, each block given back to the system as soon as the engine has read past it. A read that
// finds nothing yet completes on the main loop once bytes are there; one past a failed end fails
// (but for an answer past its size bound: see answer_stream.cpp).
#pragma once

#include <gio/gio.h>

#include <memory>

#include "net/answer_flow.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/main_loop.h"

namespace vesk::shell::gtk {

// Closing the stream, or letting go of it, before the end stops the answer's transfer.
GObjectPtr<GInputStream> answer_stream(std::shared_ptr<net::AnswerFlow> flow, MainLoop& loop);

}  // namespace vesk::shell::gtk
