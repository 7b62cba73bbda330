// The process entry: the program over the UI bundle embedded in this executable.
#include "assets/embedded_blob.h"
#include "main/app_runner.h"

int main() { return vesk::run_vesk(vesk::assets::embedded_asset_blob()); }
