/*
 * Binds the shared command-line options to the fields of a CommonOptions. CLI11 keeps references
 * to those fields and writes them while parsing, so the object must stay in place until parsing is
 * done.
 */
#include "app/common/CommonOptions.h"

#include <CLI/CLI.hpp>

void CommonOptions::AddTo(CLI::App& app) {
  app.add_option("--data-dir", dataDir,
                 "Folder of the saved game and of an optional settings.toml "
                 "(default: $XDG_DATA_HOME/commando, else ~/.local/share/commando)");
  app.add_option("--content", contentDir,
                 "The game's content folder (default: $COMMANDO_CONTENT_DIR, else content/ beside the program)");
  // An option that is not given leaves its field alone: the seed stays 0 and the two folders stay
  // empty optionals.
  app.add_option("--seed", seed, "The engine's first random seed (default 0)");
}
