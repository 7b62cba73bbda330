// The stream the engine reads a relayed answer from: its mapped blocks in order, each given back
// to the system as soon as the engine has read past it, so the program never holds the answer
// twice while the engine copies it on to the page.
#pragma once

#include <gio/gio.h>

#include <vector>

#include "net/answer_buffer.h"
#include "shell/gtk/gobject_ptr.h"

namespace vesk::shell::gtk {

GObjectPtr<GInputStream> answer_stream(std::vector<net::MappedBlock> blocks);

}  // namespace vesk::shell::gtk
